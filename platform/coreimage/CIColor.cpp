/*
 * Holds a colour as four floats and exposes it to the native runtime as a class with factories,
 * initialisers and readers. The factories reduce their input (numbers, text or a Core Graphics
 * colour) to four floats and return a new autoreleased object. The initialisers instead overwrite
 * the components of an object that already exists. registerColorClass() attaches all these
 * messages to the one class record that the constructor also uses.
 */
#include "platform/coreimage/CIColor.h"

#include <sstream>

#include "platform/coregraphics/CGColor.h"
#include "platform/framework/Variant.h"
#include "platform/native/Foundation.h"

namespace coreimage {

using native::Arguments;
using native::ClassRecord;
using native::SEL;
using native::Value;

CIColor::CIColor(float red, float green, float blue, float alpha)
    : native::Object(&classRecord()), components_{red, green, blue, alpha} {}

// A function-local static is built on first use, so the constructor and registerColorClass() get
// the same record whatever the order of static initialisation.
ClassRecord& CIColor::classRecord() {
  static ClassRecord record{"CIColor"};
  return record;
}

std::string CIColor::stringRepresentation() const {
  std::string text;
  // The separator goes before every component but the first, so 1, 0.5, 0, 1 gives "1 0.5 0 1"
  // with no trailing space.
  for (size_t i = 0; i < components_.size(); ++i) text += (i ? " " : "") + framework::formatSingle(components_[i]);
  return text;
}

std::array<float, 4> CIColor::componentsFromString(const std::string& text) {
  // The starting values stand for fields the text lacks: "0.2 0.4" gives 0.2, 0.4, 0, 1, and an
  // empty text gives opaque black.
  std::array<float, 4> components{0, 0, 0, 1};
  std::istringstream fields(text);
  std::string field;
  // Fields are split at white space. The index is tested first, so reading stops after four fields
  // and further text is ignored.
  for (size_t i = 0; i < components.size() && fields >> field; ++i)
    components[i] = framework::parseLeadingSingle(field);
  return components;
}

namespace {

// Turns a missing argument into nil, so the handlers below need no separate length check.
Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

CIColor* newColor(float red, float green, float blue, float alpha) {
  return native::autoreleased(new CIColor(red, green, blue, alpha));
}

// The AppKit colour's calibrated RGB components; false when it has none.
bool calibratedComponentsOf(const Value& color, std::array<float, 4>& out) {
  if (color.isNil()) return false;
  // Conversion comes first because the components are then asked of the converted colour; a colour
  // that cannot be converted answers nil and ends here.
  const Value rgb =
      native::sendMessage(color, "colorUsingColorSpaceName:", {native::makeString("NSCalibratedRGBColorSpace")});
  if (rgb.isNil()) return false;
  // The message writes through pointers, so the targets are doubles, narrowed to float afterwards.
  // A component left unwritten keeps its value here, which is opaque black.
  double values[4] = {0, 0, 0, 1};
  native::sendMessage(
      rgb, "getRed:green:blue:alpha:",
      {Value::pointer(&values[0]), Value::pointer(&values[1]), Value::pointer(&values[2]), Value::pointer(&values[3])});
  for (size_t i = 0; i < 4; ++i) out[i] = float(values[i]);
  return true;
}

void addFactories(ClassRecord* cls) {
  native::addClassMethod(cls, "colorWithRed:green:blue:alpha:", "@#:dddd",
                         [](ClassRecord*, double red, double green, double blue, double alpha) {
                           return newColor(float(red), float(green), float(blue), float(alpha));
                         });
  native::addClassMethod(cls, "colorWithRed:green:blue:", "@#:ddd",
                         [](ClassRecord*, double red, double green, double blue) {
                           return newColor(float(red), float(green), float(blue), 1);
                         });
  native::addClassMethod(cls, "colorWithString:", "@#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    const std::array<float, 4> c = CIColor::componentsFromString(native::stringArgument(argument(args, 0), cmd));
    return newColor(c[0], c[1], c[2], c[3]);
  });
  native::addClassMethod(cls, "colorWithCGColor:", "@#:^v", [](const Value&, SEL, const Arguments& args) -> Value {
    // dynamic_cast gives null for a null pointer as well as for another class, so one test covers
    // both and the answer is nil.
    auto* color = dynamic_cast<coregraphics::ColorObject*>(argument(args, 0).object());
    if (!color) return Value();
    float rgba[4];
    coregraphics::CGColorGetRGBA(color, rgba);
    return newColor(rgba[0], rgba[1], rgba[2], rgba[3]);
  });
}

void addInitialisers(ClassRecord* cls) {
  native::addInstanceMethod(cls, "initWithColor:", "@@:@",
                            [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                              auto* color = self.objectAs<CIColor>();
                              if (!color) native::detail::raiseWrongReceiver(cmd, self);
                              std::array<float, 4> components;
                              if (!calibratedComponentsOf(argument(args, 0), components)) {
                                // A failed initialiser gives up the receiver and answers nil, so
                                // the caller must go on with the returned value and not with the
                                // object it sent the message to.
                                color->release();
                                return Value();
                              }
                              color->setComponents(components);
                              return self;
                            });
  native::addInstanceMethod(cls, "initWithRed:green:blue:alpha:", "@@:dddd",
                            [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                              auto* color = self.objectAs<CIColor>();
                              if (!color) native::detail::raiseWrongReceiver(cmd, self);
                              std::array<float, 4> components;
                              // A missing argument becomes a nil Value and is read through
                              // floatValue() like the others.
                              for (size_t i = 0; i < 4; ++i) components[i] = argument(args, i).floatValue();
                              color->setComponents(components);
                              return self;
                            });
}

void addReaders(ClassRecord* cls) {
  const char* names[] = {"red", "green", "blue", "alpha"};
  // `i` is captured by value because the readers run long after the loop has ended; "blue" keeps
  // index 2.
  for (size_t i = 0; i < 4; ++i)
    native::addInstanceMethod(cls, names[i], "d@:", [i](CIColor* self) { return double(self->components()[i]); });
  native::addInstanceMethod(cls, "numberOfComponents", "Q@:", [](CIColor*) { return int64_t(4); });
  native::addInstanceMethod(cls, "stringRepresentation",
                            "@@:", [](CIColor* self) { return native::makeString(self->stringRepresentation()); });
  native::addInstanceMethod(cls, "description", "@@:", [](CIColor* self) {
    return native::makeString("<CIColor (" + self->stringRepresentation() + ")>");
  });
}

}  // namespace

void registerColorClass() {
  // The maker supplies opaque black, which stands until an initialiser replaces the components.
  ClassRecord* cls = native::registerClass(CIColor::classRecord(), "NSObject", [] { return new CIColor(0, 0, 0, 1); });
  addFactories(cls);
  addInitialisers(cls);
  addReaders(cls);
}

}  // namespace coreimage
