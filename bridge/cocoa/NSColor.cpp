/*
 * Creates, converts and serialises Cocoa colours by sending messages to the native classes. Native
 * results pass through wrap, which turns them into retained holders or nil, and the factories
 * reach it by way of sendToColorClass. Calibrated RGB is the common ground: text is read into it
 * and VelaColor takes its channels from it. The brace text that stringValue writes is parsed by
 * colorFromBraceText, so the two must change together. Native calls exchange doubles while the
 * class's own interface uses floats, so values widen on the way in and narrow on the way out.
 */
#include "bridge/cocoa/NSColor.h"

#include <cmath>

#include "bridge/cocoa/ColorChannel.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/coreimage/CIColor.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextEdits.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Registry.h"

using Mervane2015::channelByte;
using Mervane2015::TemporaryString;
using native::Value;

namespace {

// The space that the `calibratedRGB` flags convert to. VelaColor also compares against this exact
// name to end its recursion.
constexpr const char* kCalibratedRGB = "NSCalibratedRGBColorSpace";

// The message result is not owned here, so the holder is told to take its own retain.
NSColorPtr wrap(const Value& result) {
  native::Object* color = Mervane2015::objectOf(result);
  return color ? std::make_shared<NSColor>(color, true) : nullptr;
}

NSColorPtr sendToColorClass(const char* selector, const native::Arguments& args = {}) {
  return wrap(native::guardedSendToClass("NSColor", selector, args));
}

// The Core Image classes are looked up by name: make sure they are there.
void ensureCoreImageClasses() { coreimage::registerCoreImageClasses(); }

// Maps 0 to 255 onto 0 to 1: 255 gives exactly 1, and 51 gives 0.2. The division is done in double
// and rounded to float once.
float byteFraction(uint32_t byte) { return float(double(byte) / 255.0); }

// ------------------------------------------------------- the text forms

// Every pair of adjacent blanks becomes one, in one left-to-right pass.
std::string collapseBlankPairs(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // The skipped blank is not looked at again, so a run is halved rather than reduced to one:
    // three or four blanks leave two, which fieldsOf then reads as an empty field between them.
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

// k blanks give k + 1 fields.
std::vector<std::string> fieldsOf(const std::string& text) {
  // Starting with one field means the result is never empty and back() is valid from the first
  // character; empty text gives one empty field.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == ' ')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

[[noreturn]] void raiseUnsupported(const std::string& text, const char* reason) {
  throw framework::UnsupportedFormatException("\"" + text + "\"" + reason);
}

// Expects text that colorWithString has already checked: it starts with "{" or "NSColor{" and ends
// with "}". Without that the length computed for substr could wrap around.
NSColorPtr colorFromBraceText(const std::string& text) {
  const size_t prefix = framework::startsWithIgnoringCase(text, "NSColor{") ? 8 : 1;
  // Cuts off the opening (8 or 1 characters) and the closing brace. "{NSCalibratedRGBColorSpace 4
  // 1 0 0 1}" becomes six fields: the space name, the count 4 and four components, alpha last.
  const std::vector<std::string> fields = fieldsOf(collapseBlankPairs(text.substr(prefix, text.size() - prefix - 1)));
  if (fields.size() < 3) raiseUnsupported(text, " doesn't contain enough data.");
  const int32_t count =
      framework::truncateToInt32(framework::parseLeadingNumber(framework::trimmedASCIIWhitespace(fields[1])));
  // The count helps to choose the space when the name is not a known one, so it has to be parsed
  // before this call.
  NSColorSpacePtr space = NSColorSpace::createClosestMatch(framework::String(fields[0]), count);
  if (!space) return nullptr;
  // The sum is made in 64 bits because a count near the 32-bit limit would overflow when 2 is
  // added. A count of 4 needs at least six fields; surplus fields are ignored.
  if (count < 1 || int64_t(fields.size()) < int64_t(count) + 2)
    raiseUnsupported(text, " doesn't contain enough components.");
  std::vector<float> values;
  for (size_t i = 2; i < size_t(count) + 2; ++i)
    values.push_back(framework::parseLeadingSingle(framework::trimmedASCIIWhitespace(fields[i])));
  return NSColor::colorWithComponentValues(space, values, true);
}

// Core Image does the parsing. The classes must be registered before CIColor is looked up by name,
// and the temporary string must live until the message returns.
NSColorPtr colorFromCoreImageString(const std::string& text) {
  ensureCoreImageClasses();
  TemporaryString string{framework::String(text)};
  native::Object* ciColor =
      Mervane2015::objectOf(native::guardedSendToClass("CIColor", "colorWithString:", {string.get()}));
  return NSColor::colorWithCIColorRef(ciColor, true);
}

}  // namespace

// ------------------------------------------------------------ instance

framework::Color NSColor::VelaColor() const {
  if (colorSpaceName() != framework::String(kCalibratedRGB)) {
    NSColorPtr calibrated = colorUsingColorSpaceName(kCalibratedRGB);
    // The second test guards the recursion below: the converted colour must really report the
    // calibrated name, or VelaColor would call itself without end.
    if (!calibrated || calibrated->colorSpaceName() != framework::String(kCalibratedRGB)) return framework::Color(0);
    return calibrated->VelaColor();
  }
  // Starts as opaque black. The native method fills the four doubles through the pointers, so they
  // must be doubles, not floats.
  double c[4] = {0, 0, 0, 1};
  native::guardedSend(Handle, "getRed:green:blue:alpha:",
                      {Value::pointer(&c[0]), Value::pointer(&c[1]), Value::pointer(&c[2]), Value::pointer(&c[3])});
  const float r = float(c[0]), g = float(c[1]), b = float(c[2]), a = float(c[3]);
  // A framework colour stores transparency, the reverse of alpha: alpha 1 gives 0, and alpha 0
  // gives 255.
  return framework::Color::rgb(channelByte(double(r) * 255), channelByte(double(g) * 255), channelByte(double(b) * 255),
                               channelByte(255 - double(a) * 255));
}

// Wrap turns a failed conversion, such as that of a pattern colour, into nil, so callers must test
// the result before using it.
NSColorPtr NSColor::colorUsingColorSpaceName(const framework::String& spaceName) const {
  TemporaryString name(spaceName);
  return wrap(native::guardedSend(Handle, "colorUsingColorSpaceName:", {name.get()}));
}

framework::String NSColor::stringValue(int32_t representation) const {
  // A holder of no colour has no text: as written it would store "NSColor{ 0}",
  // which no reader takes back.
  if (!Handle) return {};
  switch (representation) {
    case kVelaColorString: return framework::Variant(VelaColor()).stringValue();
    case kCIColorString: {
      // CIColorRef hands over ownership; Owned releases the Core Image colour on every way out of
      // this case, including an exception from the message.
      native::Owned<native::Object> ciColor(CIColorRef());
      if (!ciColor) return {};
      return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(ciColor.get(), "stringRepresentation")));
    }
    case kNSColorString: {
      // The count is taken from the same vector as the values, so the two cannot disagree. Opaque
      // calibrated red has four components and is written as the space name, 4, then 1 0 0 1.
      // Colours without components raise in getComponents before any text is built.
      const std::vector<float> components = getComponents();
      std::string text = "NSColor{" + colorSpaceName().toUTF8() + " " + std::to_string(components.size());
      for (float c : components) text += " " + framework::formatSingle(c);
      return framework::String(text + "}");
    }
    default: return {};
  }
}

int32_t NSColor::numberOfComponents() const {
  return framework::truncateToInt32(double(native::guardedSend(Handle, "numberOfComponents").int64Value()));
}

std::vector<float> NSColor::getComponents() const {
  const int32_t n = numberOfComponents();
  if (n <= 0) return {};
  // Cocoa writes one CGFloat (a double on 64-bit systems) per component and knows nothing of the
  // buffer's size, so the buffer must hold the full count, alpha included.
  std::vector<double> buffer(size_t(n), 0.0);
  native::guardedSend(Handle, "getComponents:", {Value::pointer(buffer.data())});
  return std::vector<float>(buffer.begin(), buffer.end());
}

coregraphics::CGColorRef NSColor::CGColorRef() const {
  // The cast gives nil when the answer is nil or is not a Core Graphics colour object.
  return dynamic_cast<coregraphics::ColorObject*>(Mervane2015::objectOf(native::guardedSend(Handle, "CGColor")));
}

native::Object* NSColor::CIColorRef() const {
  ensureCoreImageClasses();
  native::Object* allocated = Mervane2015::alloc(native::classNamed("CIColor"));
  if (!allocated) return nullptr;
  // The initialiser's result is returned, not `allocated`, since a Cocoa initialiser may answer a
  // different object or nil.
  return Mervane2015::objectOf(native::guardedSend(allocated, "initWithColor:", {Handle}));
}

void NSColor::set() const { native::guardedSend(Handle, "set"); }

void NSColor::setFill() const { native::guardedSend(Handle, "setFill"); }

float NSColor::red() const { return float(native::guardedSend(Handle, "redComponent").doubleValue()); }
float NSColor::green() const { return float(native::guardedSend(Handle, "greenComponent").doubleValue()); }
float NSColor::blue() const { return float(native::guardedSend(Handle, "blueComponent").doubleValue()); }
float NSColor::alpha() const { return float(native::guardedSend(Handle, "alphaComponent").doubleValue()); }

framework::String NSColor::colorSpaceName() const {
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(Handle, "colorSpaceName")));
}

// ------------------------------------------------------------ factories

NSColorPtr NSColor::colorWithString(const framework::String& text) {
  const std::string utf8 = text.toUTF8();
  if (framework::startsWithIgnoringCase(utf8, "&h")) return colorWithVelaColor(framework::Variant(text).colorValue());
  // The size test comes first so that utf8[0] and back() are not reached for empty text.
  const bool braced = utf8.size() >= 2 && (utf8[0] == '{' || framework::startsWithIgnoringCase(utf8, "NSColor{"));
  if (braced && utf8.back() == '}') return colorFromBraceText(utf8);
  if (fieldsOf(utf8).size() == 4) return colorFromCoreImageString(utf8);
  raiseUnsupported(utf8, " not a recognized format color string format.");
}

NSColorPtr NSColor::colorWithCGColorRef(coregraphics::CGColorRef color) {
  return sendToColorClass("colorWithCGColor:", {color});
}

NSColorPtr NSColor::colorWithCIColorRef(native::Object* ciColor, bool calibratedRGB) {
  NSColorPtr color = sendToColorClass("colorWithCIColor:", {ciColor});
  // A nil colour is returned before the conversion, which would otherwise be called through a null
  // pointer.
  if (!color || !calibratedRGB) return color;
  return color->colorUsingColorSpaceName(kCalibratedRGB);
}

NSColorPtr NSColor::colorWithVelaColor(framework::Color color) {
  // Transparency is turned back into alpha before scaling: transparency 0 gives 255 / 255 = 1, and
  // 255 gives 0.
  return colorWithCalibratedRedGreenBlueAlpha(byteFraction(color.red()), byteFraction(color.green()),
                                              byteFraction(color.blue()), byteFraction(255u - color.transparency()));
}

NSColorPtr NSColor::colorWithCalibratedRedGreenBlueAlpha(float red, float green, float blue, float alpha) {
  return sendToColorClass("colorWithCalibratedRed:green:blue:alpha:",
                          {double(red), double(green), double(blue), double(alpha)});
}

NSColorPtr NSColor::colorWithCalibratedWhite(float white, float alpha) {
  return sendToColorClass("colorWithCalibratedWhite:alpha:", {double(white), double(alpha)});
}

NSColorPtr NSColor::colorWithComponentValues(const NSColorSpacePtr& space, const std::vector<float>& values,
                                             bool calibratedRGB) {
  const std::vector<float> buffer = values;
  return colorWithComponents(space, buffer.data(), int32_t(buffer.size()), calibratedRGB);
}

NSColorPtr NSColor::colorWithComponents(const NSColorSpacePtr& space, const float* components, int32_t count,
                                        bool calibratedRGB) {
  if (!space || !space->Handle) throw framework::NilObjectException("NSColor.colorWithComponents: no colour space");
  // A null buffer is accepted with a count of zero, which is what an empty vector may pass in from
  // colorWithComponentValues.
  if (!components && count > 0) throw framework::NilObjectException("NSColor.colorWithComponents: no components");
  // The floats are copied into doubles because Cocoa reads CGFloats from the pointer; the vector
  // must outlive the message below.
  std::vector<double> values(components, components + std::max(count, 0));
  NSColorPtr color = sendToColorClass("colorWithColorSpace:components:count:",
                                      {space->Handle, Value::pointer(values.data()), Value::int64(count)});
  // Failure to create the colour raises, but failure of the calibrated conversion on the next line
  // is returned as nil, so callers have to handle both.
  if (!color) throw framework::UnsupportedFormatException("Unspported Color Data, unable to create the color object.");
  return calibratedRGB ? color->colorUsingColorSpaceName(kCalibratedRGB) : color;
}

NSColorPtr NSColor::colorWithPatternImage(native::Object* image) {
  return sendToColorClass("colorWithPatternImage:", {image});
}

NSColorPtr NSColor::keyboardFocusIndicatorColor() { return sendToColorClass("keyboardFocusIndicatorColor"); }
NSColorPtr NSColor::selectedControlColor() { return sendToColorClass("selectedControlColor"); }
NSColorPtr NSColor::alternateSelectedControlColor() { return sendToColorClass("alternateSelectedControlColor"); }
NSColorPtr NSColor::selectedMenuItemColor() { return sendToColorClass("selectedMenuItemColor"); }
NSColorPtr NSColor::windowBackgroundColor() { return sendToColorClass("windowBackgroundColor"); }
NSColorPtr NSColor::clearColor() { return sendToColorClass("clearColor"); }
NSColorPtr NSColor::controlBackgroundColor() { return sendToColorClass("controlBackgroundColor"); }
// This and the next method send the same selector as controlBackgroundColor; each call makes a
// separate holder.
NSColorPtr NSColor::controlBackgroundColor1() { return sendToColorClass("controlBackgroundColor"); }
NSColorPtr NSColor::controlBackgroundColor2() { return sendToColorClass("controlBackgroundColor"); }
