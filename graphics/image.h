#pragma once
// The drawing layer's image: one immutable Core Graphics image and the
// image-properties dictionary read with it from a file, or none. No
// operation changes the image it is called on.
#include <memory>

#include "bridge/cf/CFType.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/imageProperties.h"
#include "platform/coregraphics/CGImage.h"

namespace CoreGraphics {

class image;
using imagePtr = std::shared_ptr<image>;

class image : public CFType {
 public:
  // The root constructor (reference, retain); the toolkit passes retain
  // false, so the image takes the reference over. The reference may be nil.
  using CFType::CFType;

  // The metadata read with the image or set before it is saved, or nil.
  imagePropertiesPtr properties;

  // Pixel sizes; 0 for a nil handle.
  int32_t Width() const;
  int32_t Height() const;
  RAWCoreGraphics::CGImageAlphaInfo AlphaInfo() const;
  bool isMask() const;

  // Kept for its place in the operation table: always nil.
  virtual framework::ObjectPtr OLD_NSImage() const;
  // True for alpha info 1 to 4; false for none, the skipped alphas and
  // alpha only.
  virtual bool hasAlpha() const;
  // A copy of the image; its properties (when there are any) are a copy
  // of their own, nested dictionaries included. A nil handle gives an image
  // with a nil handle.
  virtual imagePtr Clone() const;
  // Outside the table: always nil.
  imagePtr createCopyAsCGImageMask_OLD() const;

  // The held image (borrowed); nil for none or a handle of another type.
  coregraphics::CGImageRef imageRef() const;

  std::string className() const override { return "CoreGraphics.image"; }
};

}  // namespace CoreGraphics
