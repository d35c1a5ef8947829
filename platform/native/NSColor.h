#pragma once
// AppKit's colour, as far as the bridge needs it: a colour space name and
// its components followed by alpha (CGFloat, double). The calibrated RGB
// space has red, green, blue; the calibrated white space has white. Class
// name "NSColor".
//
// Messages: +colorWithCalibratedRed:green:blue:alpha:,
// +colorWithCalibratedWhite:alpha:, -colorSpaceName,
// -colorUsingColorSpaceName: (the same space gives the colour itself, white
// gives RGB, anything else nil), -getRed:green:blue:alpha: (RGB colours
// only; others raise NSInvalidArgumentException), -alphaComponent, -set
// (fill and stroke colour of the current graphics context), -description.
#include <string>
#include <vector>

#include "platform/native/Registry.h"

namespace native {

inline constexpr const char* kNSCalibratedRGBColorSpace = "NSCalibratedRGBColorSpace";
inline constexpr const char* kNSCalibratedWhiteColorSpace = "NSCalibratedWhiteColorSpace";

class NSColor : public Object {
 public:
  NSColor(std::string colorSpaceName, std::vector<double> components);
  static ClassRecord& classRecord();

  const std::string& colorSpaceName() const { return colorSpaceName_; }
  const std::vector<double>& components() const { return components_; }
  double alpha() const { return components_.empty() ? 1.0 : components_.back(); }
  // Red, green, blue and alpha for RGB and white colours; false for others.
  bool rgba(double out[4]) const;

 private:
  std::string colorSpaceName_;
  std::vector<double> components_;
};

void registerColorClass();

}  // namespace native
