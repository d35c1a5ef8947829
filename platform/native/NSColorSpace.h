#pragma once
// AppKit's colour space over a Core Graphics colour space. Class name
// "NSColorSpace". Its model is the Core Graphics model (0 grey, 1 RGB,
// 2 CMYK, 3 L*a*b*, 4 DeviceN, 5 indexed, 6 pattern, -1 unknown).
//
// Messages: the nine factories +genericRGBColorSpace, +sRGBColorSpace,
// +genericGrayColorSpace, +deviceRGBColorSpace, +genericCMYKColorSpace,
// +deviceGrayColorSpace, +adobeRGB1998ColorSpace, +deviceCMYKColorSpace,
// +genericGamma22GrayColorSpace (each a new space), -initWithCGColorSpace:
// (nil for a nil space), -colorSpaceModel, -numberOfColorComponents,
// -localizedName, -CGColorSpace, -description.
#include <string>

#include "platform/coregraphics/CGColorSpace.h"
#include "platform/runtime/Registry.h"

namespace native {

class NSColorSpace : public Object {
 public:
  // Retains the Core Graphics space (which must not be NULL).
  explicit NSColorSpace(coregraphics::CGColorSpaceRef space);
  ~NSColorSpace() override;
  static ClassRecord& classRecord();

  coregraphics::CGColorSpaceRef cgColorSpace() const { return space_; }
  int64_t colorSpaceModel() const { return int64_t(space_->model()); }
  // A readable name in the user's language ("Generic RGB", "Device Gray").
  std::string localizedName() const;

 private:
  coregraphics::CGColorSpaceRef space_;
};

// The readable name of any Core Graphics space: the standard spaces by
// their name or, for device spaces, their model; another space's own name.
std::string localizedColorSpaceName(coregraphics::CGColorSpaceRef space);

void registerColorSpaceClass();

}  // namespace native
