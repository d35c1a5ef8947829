#pragma once
// The drawing layer's image: one immutable Core Graphics image and the
// image-properties dictionary read with it from a file, or none. No
// operation changes the image it is called on.
#include <memory>

#include "bridge/cf/CFType.h"
#include "graphics/Geometry.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/imageProperties.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/ui/Picture.h"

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

  // A framework picture of the pixels; nil for a nil handle.
  framework::ui::PicturePtr pictureValue() const;

  // Redrawn copies: none changes this image; each gives a new one.
  // Kept for its callers: always nil.
  virtual framework::ObjectPtr OLD_NSImage() const;
  // Redrawn to fill width × height (aspect not kept) in a 16-bit bitmap
  // with alpha when this image has alpha; carries a copy of the
  // properties. The third argument is not used. Nil when no bitmap can be
  // made.
  virtual imagePtr setSize(int32_t width, int32_t height, int32_t unused);
  // Turned about its centre, counter-clockwise for positive degrees (y up).
  // Angles congruent to 90 or 270 modulo 360 exchange width and height;
  // uncovered corners are transparent (black without alpha). No
  // properties; nil when no bitmap can be made.
  virtual imagePtr rotate(int32_t degrees);
  // True for alpha info 1 to 4; false for none, the skipped alphas and
  // alpha only.
  virtual bool hasAlpha() const;
  // An image mask of this image's own pixel data (same size, samples and
  // rows, no decode array, no interpolation); the flag is not used. Pixels
  // that make no mask (anything but 8-bit grey) give a nil handle.
  virtual imagePtr copyAsCGImageMask(bool unused);
  // Drawn upright as the EXIF orientation of the properties says (2 to 8),
  // with orientation 1 in a copy of the properties and of their "{TIFF}";
  // orientations of 9 and above are drawn untransformed, also marked 1.
  // Orientation 1 or less, or no properties: Clone. Nil when the bitmap
  // cannot be made; Clone when its image cannot be taken.
  virtual imagePtr ApplyOrientation();
  // A copy of the image; its properties (when there are any) are a copy
  // of their own, nested dictionaries included. A nil handle gives an image
  // with a nil handle.
  virtual imagePtr Clone() const;
  // A grey copy (8-bit device grey, no alpha) drawn over white, carrying a
  // copy of the properties; NilObjectException when no bitmap can be made.
  virtual imagePtr createGrayScaleCopy();
  // The pixels inside the rectangle (pixel space, origin at the top left),
  // with an immutable copy of the properties; a rectangle outside the image
  // gives an image with a nil handle.
  virtual imagePtr createWithImageInRect(const rect& r);
  // Mirrored top to bottom, no properties; nil when no bitmap can be made.
  virtual imagePtr flipVertically();
  // Outside the table: always nil.
  imagePtr createCopyAsCGImageMask_OLD() const;

  // The held image (borrowed); nil for none or a handle of another type.
  coregraphics::CGImageRef imageRef() const;

  std::string className() const override { return "CoreGraphics.image"; }
};

// A new image of the picture's pixels, without properties; nil for nil.
imagePtr createCGImageFromVelaPicture(const framework::ui::PicturePtr& picture);

}  // namespace CoreGraphics
