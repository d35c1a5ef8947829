/*
 * Makes, converts and reads Core Graphics colours. The factories for grey, YUV, hexadecimal text
 * and theme colours all lead to RGB, which settles the scale, checks the space and wraps the new
 * reference without another retain. The readers go the other way: rgba gets the checked handle
 * from color and fills four floats, from which a reader picks or weighs its values. The operation
 * name travels along that path so that an error can name the public method that was called.
 */
#include "graphics/CGColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/coregraphics/ThemeTextColor.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Variant.h"

namespace cg = coregraphics;

namespace {

// A component times 255, within 0 to 255, truncated.
uint8_t channel(float component) {
  // Truncation means that 0.5 becomes 127.5 and then 127, not 128.
  const double scaled = std::trunc(double(component) * 255.0);
  if (!(scaled > 0)) return 0;  // NaN too
  // Capped before the cast, since converting a double beyond the range of uint8_t is undefined;
  // infinity ends here as 255 too.
  return scaled >= 255 ? 255 : uint8_t(scaled);
}

float byteFraction(uint32_t byte) { return float(double(byte) / 255.0); }

// NaN is caught first because std::clamp would hand it back unchanged: both of its comparisons
// fail.
double clampedUnit(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }

bool isHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Up to two characters from `first` read as a hexadecimal number; 0 when
// none is there or one of them is no hexadecimal digit.
uint32_t hexPair(const std::u32string& text, size_t first) {
  if (first >= text.size()) return 0;
  // substr stops at the end of the text, so a single last character is read alone: "F" is 15, not
  // 240.
  const std::u32string pair = text.substr(first, 2);
  std::string digits;
  for (char32_t c : pair) {
    if (!isHexDigit(c)) return 0;
    // The narrowing loses nothing, as only ASCII digits and letters get this far.
    digits += char(c);
  }
  return uint32_t(framework::parseLeadingNumber("&h" + digits));
}

std::u32string trimmedWithoutPrefix(const framework::String& text) {
  // Trimming comes first so that the prefix is also found behind leading blanks: " &hFF0000"
  // leaves "FF0000".
  std::u32string chars = text.trimmed().codePoints();
  if (chars.size() >= 2 && chars[0] == U'&' && (chars[1] == U'h' || chars[1] == U'H')) chars.erase(0, 2);
  return chars;
}

cg::CGColorRef createRGB(float red, float green, float blue, float alpha, cg::CGColorSpaceRef space) {
  // CGColorCreate is given no count. It reads one float per component of the space plus alpha, so
  // these four values fit only a space with three components.
  const float components[] = {red, green, blue, alpha};
  return cg::CGColorCreate(space, components);
}

}  // namespace

CGColor::CGColor(framework::Color color, float alpha) {
  cg::CGColorSpaceRef space = cg::CGColorSpaceCreateDeviceRGB();
  setHandle(
      createRGB(byteFraction(color.red()), byteFraction(color.green()), byteFraction(color.blue()), alpha, space));
  // The colour holds its own reference to the space, so the one created here is given back.
  cg::CGColorSpaceRelease(space);
}

CGColor::CGColor(cg::CGColorSpaceRef space, const std::vector<float>& components) {
  if (!space) throw framework::NilObjectException("CGColor.Constructor: no colour space");
  // The added 1 is alpha: an RGB space needs 4 values, a grey one 2.
  const size_t needed = cg::CGColorSpaceGetNumberOfComponents(space) + 1;
  // Must be checked before the call below, which gets a bare pointer and would read past the end
  // of a shorter vector.
  if (components.size() < needed)
    throw framework::OutOfBoundsException("CGColor.Constructor: the colour space needs " + std::to_string(needed) +
                                          " components, " + std::to_string(components.size()) + " given");
  setHandle(cg::CGColorCreate(space, components.data()));
}

framework::String CGColor::StringValue() const {
  float values[4];
  rgba("CGColor.StringValue", values);
  // Eight digits and the closing zero; channel returns a byte, so no value can print wider than
  // two digits.
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channel(values[0]), channel(values[1]), channel(values[2]),
                channel(values[3]));
  return framework::String(std::string(text));
}

framework::Color CGColor::ColorValue() const {
  float values[4];
  rgba("CGColor.ColorValue", values);
  return framework::Color::rgb(channel(values[0]), channel(values[1]), channel(values[2]), 0);
}

float CGColor::Luminance() const {
  float v[4];
  rgba("CGColor.Luminance", v);
  // The weights add up to 1, so a grey colour gives back its own level.
  return float(0.299 * double(v[0]) + 0.587 * double(v[1]) + 0.114 * double(v[2]));
}

int32_t CGColor::ChromaU() const {
  float v[4];
  rgba("CGColor.ChromaU", v);
  return framework::truncateToInt32(-0.14 * double(v[0]) - 0.289 * double(v[1]) + 0.436 * double(v[2]));
}

int32_t CGColor::ChromaV() const {
  float v[4];
  rgba("CGColor.ChromaV", v);
  return framework::truncateToInt32(0.615 * double(v[0]) - 0.515 * double(v[1]) - 0.1 * double(v[2]));
}

CGColorPtr CGColor::colorWithAdjustingAlpha(double alpha) const {
  // The copy arrives with a reference of its own, which the holder takes over; one more retain
  // would leak it.
  cg::CGColorRef copy = cg::CGColorCreateCopyWithAlpha(color("CGColor.colorWithAdjustingAlpha"), float(alpha));
  return copy ? std::make_shared<CGColor>(copy, false) : nullptr;
}

float CGColor::Alpha() const { return cg::CGColorGetAlpha(color("CGColor.Alpha")); }

float CGColor::Red() const {
  float v[4];
  rgba("CGColor.Red", v);
  return v[0];
}

float CGColor::Green() const {
  float v[4];
  rgba("CGColor.Green", v);
  return v[1];
}

float CGColor::Blue() const {
  float v[4];
  rgba("CGColor.Blue", v);
  return v[2];
}

CGColorSpacePtr CGColor::ColorSpace() const {
  // The getter only lends the space, so the new holder retains it and can outlive this colour.
  return CGColorSpace::Create(cg::CGColorGetColorSpace(color("CGColor.ColorSpace")), true);
}

CGColorPtr CGColor::RGB(float red, float green, float blue, float alpha, const CGColorSpacePtr& space) {
  // One value above 1 rescales all three: 255, 128, 0 becomes 1, 0.502, 0. The values 1, 1, 1 stay
  // as they are and mean full white, not 1 of 255.
  if (red > 1 || green > 1 || blue > 1) {
    red = float(double(red) / 255.0);
    green = float(double(green) / 255.0);
    blue = float(double(blue) / 255.0);
  }
  // rgbSpace has to live until the colour is made, because ref below is only borrowed from it.
  CGColorSpacePtr rgbSpace = space ? space : CGColorSpace::GenericRGB();
  auto* ref = corefoundation::cf_cast<cg::ColorSpaceObject>(CoreFoundation::requireWrapper(rgbSpace, "CGColor.RGB"));
  // The cast gives null for an object of another type, which is refused together with spaces of
  // another model. This check is what makes the four values of createRGB fit.
  if (!ref || ref->model() != cg::kCGColorSpaceModelRGB)
    throw framework::InvalidArgumentException("CGColor.RGB: the colour space is not an RGB space");
  return std::make_shared<CGColor>(createRGB(red, green, blue, alpha, ref), false);
}

// Goes through RGB, so the colour lies in an RGB space and the 0 to 255 scale applies here as
// well: 128 gives 0.502.
CGColorPtr CGColor::Grey(float grey, float alpha) { return RGB(grey, grey, grey, alpha); }

CGColorPtr CGColor::YUV(float y, float u, float v, float alpha) {
  const double red = double(y) + 1.14 * double(v);
  const double green = double(y) - 0.395 * double(u) - 0.581 * double(v);
  const double blue = double(y) + 2.032 * double(u);
  // Clamping has to come before RGB, which would take a sum above 1 for the 0 to 255 scale. With y
  // = 1 and v = 0.5 red is 1.57; unclamped, all three would be divided by 255 and come out nearly
  // black.
  return RGB(float(clampedUnit(red)), float(clampedUnit(green)), float(clampedUnit(blue)), alpha);
}

CGColorPtr CGColor::Create(const framework::String& text) {
  if (text.empty()) return RGB(0, 0, 0, 0);
  const std::u32string digits = trimmedWithoutPrefix(text);
  const uint32_t red = hexPair(digits, 0);
  const uint32_t green = hexPair(digits, 2);
  const uint32_t blue = hexPair(digits, 4);
  // Seven characters are enough for an alpha: in "FF00008" the last pair is "8", so alpha is 8 /
  // 255. With six or fewer the colour is opaque.
  const float alpha = digits.size() >= 7 ? byteFraction(hexPair(digits, 6)) : 1.0f;
  return RGB(byteFraction(red), byteFraction(green), byteFraction(blue), alpha);
}

CGColorPtr CGColor::TextColor(int32_t themeTextColor) {
  appearance::RGBColor rgb;
  // rgb is not initialised here, so it may be read only after the call reports success.
  if (appearance::GetThemeTextColor(themeTextColor, 32, true, &rgb) != appearance::noErr) return Black();
  return RGB(float(rgb.red / 65535.0), float(rgb.green / 65535.0), float(rgb.blue / 65535.0), 1);
}

int32_t CGColor::CGColorGetTypeID() { return int32_t(cg::CGColorGetTypeID()); }

const CGColorPtr& CGColor::Black() {
  // Built once at the first call, also when several threads arrive together; all callers share
  // this one holder.
  static const CGColorPtr black = RGB(0, 0, 0, 1);
  return black;
}

const CGColorPtr& CGColor::White() {
  static const CGColorPtr white = RGB(1, 1, 1, 1);
  return white;
}

cg::CGColorRef CGColor::color(const char* operation) const {
  // The root constructor accepts references of other Core Foundation types, so the type is checked
  // at each use.
  auto* color = corefoundation::cf_cast<cg::ColorObject>(requireHandle(operation));
  if (!color) throw framework::TypeMismatchException(std::string(operation) + ": the object is no colour");
  return color;
}

void CGColor::rgba(const char* operation, float out[4]) const { cg::CGColorGetRGBA(color(operation), out); }
