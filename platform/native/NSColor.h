#pragma once
// AppKit's colour. Class name "NSColor". Three kinds:
// - component colours: a Core Graphics colour space and its components
//   followed by alpha (CGFloat, double). The space name follows the Core
//   Graphics space: device RGB "NSDeviceRGBColorSpace", device grey
//   "NSDeviceWhiteColorSpace", generic RGB "NSCalibratedRGBColorSpace",
//   generic grey "NSCalibratedWhiteColorSpace", any CMYK space
//   "NSDeviceCMYKColorSpace", any other "NSCustomColorSpace";
// - pattern colours ("NSPatternColorSpace"): an image, tiled;
// - system colours ("NSNamedColorSpace", catalogue "System"), resolved from
//   the application palette at each use: the focus and selection colours
//   from Highlight, windowBackgroundColor from Window,
//   controlBackgroundColor from Base, controlAlternatingRowColor (the
//   second alternating row colour) from AlternateBase.
//
// Every conversion goes through the Core Graphics RGBA conversion.
// colorUsingColorSpaceName: gives the colour itself for its own space name;
// RGB ("NSCalibratedRGBColorSpace", "NSDeviceRGBColorSpace") from RGB,
// grey, CMYK and system colours; grey ("NSCalibratedWhiteColorSpace",
// "NSDeviceWhiteColorSpace") from grey and RGB (luminance 0.299 r + 0.587 g
// + 0.114 b); nil otherwise.
//
// Messages: +colorWithCalibratedRed:green:blue:alpha:,
// +colorWithDeviceRed:green:blue:alpha:, +colorWithCalibratedWhite:alpha:,
// +colorWithDeviceWhite:alpha:, +colorWithDeviceCyan:magenta:yellow:black:alpha:,
// +colorWithColorSpace:components:count: (nil when fewer values than the
// space's components plus alpha; extra values ignored), +colorWithCGColor:
// (nil for a pattern colour), +colorWithCIColor: (in sRGB),
// +colorWithPatternImage: (an image answering
// CGImageForProposedRect:context:hints:), the system colours
// +keyboardFocusIndicatorColor, +selectedControlColor,
// +alternateSelectedControlColor, +selectedMenuItemColor,
// +windowBackgroundColor, +controlBackgroundColor,
// +controlAlternatingRowBackgroundColors (an NSArray of controlBackgroundColor
// and controlAlternatingRowColor), and +clearColor
// (calibrated white 0, alpha 0); -colorSpaceName, -colorSpace,
// -colorUsingColorSpaceName:, -numberOfComponents, -getComponents:,
// -getRed:green:blue:alpha:, -redComponent, -greenComponent,
// -blueComponent, -whiteComponent, -alphaComponent, -CGColor, -patternImage,
// -catalogNameComponent, -colorNameComponent, -set, -setFill, -setStroke,
// -description. Components of pattern and system colours, and the RGB
// readers of colours that are not RGB, raise NSInvalidArgumentException.
#include <string>
#include <vector>

#include "platform/coregraphics/CGColor.h"
#include "platform/runtime/Registry.h"

namespace native {

inline constexpr const char* kNSCalibratedRGBColorSpace = "NSCalibratedRGBColorSpace";
inline constexpr const char* kNSDeviceRGBColorSpace = "NSDeviceRGBColorSpace";
inline constexpr const char* kNSCalibratedWhiteColorSpace = "NSCalibratedWhiteColorSpace";
inline constexpr const char* kNSDeviceWhiteColorSpace = "NSDeviceWhiteColorSpace";
inline constexpr const char* kNSDeviceCMYKColorSpace = "NSDeviceCMYKColorSpace";
inline constexpr const char* kNSCustomColorSpace = "NSCustomColorSpace";
inline constexpr const char* kNSPatternColorSpace = "NSPatternColorSpace";
inline constexpr const char* kNSNamedColorSpace = "NSNamedColorSpace";

class NSColor : public Object {
 public:
  enum class Kind { Components, Pattern, System };

  // A component colour; the space is retained. `components` holds the
  // space's components and alpha.
  NSColor(coregraphics::CGColorSpaceRef space, std::vector<double> components);
  // A pattern colour tiling `pattern`; both are retained (`image` may be
  // nil).
  NSColor(Object* image, coregraphics::CGImageRef pattern);
  // A system colour of that name.
  explicit NSColor(std::string systemColorName);
  ~NSColor() override;
  static ClassRecord& classRecord();

  Kind kind() const { return kind_; }
  std::string colorSpaceName() const;
  // Component colours only (NULL / empty otherwise).
  coregraphics::CGColorSpaceRef cgColorSpace() const { return space_; }
  const std::vector<double>& components() const { return components_; }
  const std::string& systemColorName() const { return systemName_; }
  Object* patternImage() const { return image_; }

  // The colour's Core Graphics colour, owned by the colour. A system
  // colour's is resolved at each call (the same one again while the
  // palette has not changed); each stays valid while the colour lives.
  coregraphics::CGColorRef cgColor() const;
  // Red, green, blue and alpha through the RGBA conversion; false for a
  // pattern.
  bool rgba(double out[4]) const;
  double alpha() const;
  // The colour in that space: this colour itself, a new autoreleased one,
  // or nil.
  NSColor* converted(const std::string& spaceName);

  // The AppKit space name of a component colour in that space.
  static std::string spaceNameFor(coregraphics::CGColorSpaceRef space);

 private:
  Kind kind_;
  coregraphics::CGColorSpaceRef space_ = nullptr;
  std::vector<double> components_;
  Object* image_ = nullptr;
  std::string systemName_;
  mutable coregraphics::CGColorRef color_ = nullptr;
  mutable std::vector<coregraphics::CGColorRef> resolved_;
};

// Registers NSColorSpace and NSColor.
void registerColorClass();

}  // namespace native
