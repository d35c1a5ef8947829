#pragma once
// The colour space holder of the drawing layer (bitmap contexts, images,
// gradients) and its two factories.
#include "bridge/cf/CFType.h"
#include "platform/coregraphics/CGColorSpace.h"

namespace CoreGraphics {

class colorSpace;
using colorSpacePtr = std::shared_ptr<colorSpace>;

class colorSpace : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;

  // The display name, as CGColorSpace.Name gives it.
  framework::String displayName() const;
  // The space's own name; "" when it has none.
  framework::String name() const;
  // Colour components without alpha (3 for RGB, 1 for grey).
  int32_t NumberOfComponents() const;

  std::string className() const override { return "CoreGraphics.colorSpace"; }

 private:
  coregraphics::CGColorSpaceRef space(const char* operation) const;
};

// New holders owning a newly created device RGB or device grey space.
colorSpacePtr createDeviceRGBColorSpace();
colorSpacePtr createDeviceGrayColorSpace();

}  // namespace CoreGraphics
