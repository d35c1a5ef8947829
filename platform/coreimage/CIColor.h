#pragma once
// Core Image's colour: red, green, blue and alpha as four floats. Class
// name "CIColor", registered by registerCoreImageClasses().
//
// Its text form (stringRepresentation, colorWithString:) is "r g b a", each
// component the shortest decimal text that reads back as the same float;
// reading accepts a sign and an exponent, ignores the C locale, reads a
// field that is no number by its leading number (else 0), and takes a
// missing colour component as 0 and a missing alpha as 1.
//
// Messages: +colorWithRed:green:blue:alpha:, +colorWithRed:green:blue:,
// +colorWithString:, +colorWithCGColor:, -initWithColor: (an AppKit colour,
// converted to calibrated RGB first; nil when it cannot be),
// -initWithRed:green:blue:alpha:, -red, -green, -blue, -alpha,
// -numberOfComponents, -stringRepresentation, -description.
#include <array>
#include <string>

#include "platform/runtime/Registry.h"

namespace coreimage {

class CIColor : public native::Object {
 public:
  CIColor(float red, float green, float blue, float alpha);
  static native::ClassRecord& classRecord();

  const std::array<float, 4>& components() const { return components_; }
  void setComponents(const std::array<float, 4>& components) { components_ = components; }

  std::string stringRepresentation() const;
  static std::array<float, 4> componentsFromString(const std::string& text);

 private:
  std::array<float, 4> components_;
};

// Registers the class (registerCoreImageClasses, CoreImageClasses.h, calls
// it once).
void registerColorClass();

}  // namespace coreimage
