#pragma once
// Core Graphics colour spaces: a model, a number of colour components
// (alpha not counted) and a name. Device spaces have no name; the named
// spaces are the ones CGColorSpaceCreateWithName knows. There is no colour
// management: spaces of one model convert into one another unchanged.
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace coregraphics {

enum CGColorSpaceModel : int32_t {
  kCGColorSpaceModelUnknown = -1,
  kCGColorSpaceModelMonochrome = 0,
  kCGColorSpaceModelRGB = 1,
  kCGColorSpaceModelCMYK = 2,
  kCGColorSpaceModelLab = 3,
  kCGColorSpaceModelDeviceN = 4,
  kCGColorSpaceModelIndexed = 5,
  kCGColorSpaceModelPattern = 6,
};

// The names of the named spaces (each constant's text is its own name).
inline constexpr const char kCGColorSpaceGenericGray[] = "kCGColorSpaceGenericGray";
inline constexpr const char kCGColorSpaceGenericRGB[] = "kCGColorSpaceGenericRGB";
inline constexpr const char kCGColorSpaceGenericCMYK[] = "kCGColorSpaceGenericCMYK";
inline constexpr const char kCGColorSpaceGenericRGBLinear[] = "kCGColorSpaceGenericRGBLinear";
inline constexpr const char kCGColorSpaceAdobeRGB1998[] = "kCGColorSpaceAdobeRGB1998";
inline constexpr const char kCGColorSpaceSRGB[] = "kCGColorSpaceSRGB";
inline constexpr const char kCGColorSpaceGenericGrayGamma2_2[] = "kCGColorSpaceGenericGrayGamma2_2";

class ColorSpaceObject : public corefoundation::CFObject {
 public:
  // Any model may be made this way (tests make spaces of unknown model).
  ColorSpaceObject(CGColorSpaceModel model, size_t componentCount, std::string name);
  CGColorSpaceModel model() const { return model_; }
  size_t componentCount() const { return componentCount_; }
  // "" for device spaces.
  const std::string& name() const { return name_; }

  bool isEqual(const corefoundation::CFObject& other) const override;
  corefoundation::CFHashCode hash() const override;
  std::string description() const override;

 private:
  CGColorSpaceModel model_;
  size_t componentCount_;
  std::string name_;
};
using CGColorSpaceRef = ColorSpaceObject*;

corefoundation::CFTypeID CGColorSpaceGetTypeID();
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceCreateDeviceGray();
CGColorSpaceRef CGColorSpaceCreateDeviceCMYK();
// The space of one of the kCGColorSpace names above (compared exactly);
// NULL for any other name. A NULL name raises the native exception.
CGColorSpaceRef CGColorSpaceCreateWithName(corefoundation::CFStringRef name);
CGColorSpaceRef CGColorSpaceCreateWithName(const char* name);
// The space of pattern colours (no components of its own); the base space
// is not kept.
CGColorSpaceRef CGColorSpaceCreatePattern(CGColorSpaceRef baseSpace);
// NULL-safe retain and release.
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
// The space's name as a new string (the caller's); NULL for device spaces.
corefoundation::CFStringRef CGColorSpaceCopyName(CGColorSpaceRef space);

}  // namespace coregraphics
