/*
 * Turns a Cocoa object into a framework value by asking for its class name and passing the object
 * to the converter for that name. The dictionary and array converters call VelaValue again for
 * what they hold, so nesting is kept, and one unsupported element ends the whole conversion with
 * an exception. Colours try up to three routes: reading the components, converting to calibrated
 * RGB first, or drawing a pixel and reading it back.
 */
#include "bridge/cocoa/Mervane2015VelaValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "bridge/cocoa/ColorChannel.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"
#include "platform/framework/ui/Picture.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

using framework::Variant;
using native::Value;

constexpr const char* kCalibratedRGB = "NSCalibratedRGBColorSpace";

std::string lowered(std::string text) {
  // tolower is defined for unsigned char values and EOF, so the cast keeps bytes above 127 in
  // range.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool sameText(const std::string& a, const std::string& b) { return lowered(a) == lowered(b); }

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return sameText(name, n); });
}

Value send(native::Object* receiver, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSend(receiver, selector, args);
}

std::string utf8Of(native::Object* string) { return native::stringText(string); }

std::string runtimeClassName(native::Object* object) { return utf8Of(objectOf(send(object, "className"))); }

Variant numberValue(native::Object* object) {
  // Double is the starting value and also the route for types other than the two tested below.
  // Whole numbers read that way are exact up to 2^53.
  corefoundation::CFNumberType type = corefoundation::kCFNumberDoubleType;
  native::guardedCall(
      [&] { type = corefoundation::CFNumberGetType(static_cast<corefoundation::CFNumberRef>(object)); });
  if (type == corefoundation::kCFNumberIntType) return Variant(send(object, "intValue").int32Value());
  if (type == corefoundation::kCFNumberFloat32Type) return Variant(send(object, "floatValue").floatValue());
  return Variant(send(object, "doubleValue").doubleValue());
}

Variant stringValue(native::Object* object) {
  native::Object* copy = objectOf(native::guardedSendToClass("NSString", "stringWithString:", {object}));
  // The bytes belong to the Cocoa side and last no longer than it keeps them, so they go into a
  // framework text at once. A null pointer gives an empty text.
  const char* bytes = static_cast<const char*>(send(copy, "UTF8String").pointerValue());
  return Variant(framework::String(bytes ? bytes : ""));
}

Variant urlValue(native::Object* object) {
  std::string text = utf8Of(objectOf(send(object, "absoluteString")));
  // File URLs become file items; other addresses, such as "https:" ones, stay texts.
  if (framework::startsWithIgnoringASCIICase(text, "file://")) return Variant(framework::FolderItem::fromURL(text));
  return Variant(framework::String(text));
}

framework::Color componentsOf(native::Object* color) {
  double r = 0, g = 0, b = 0, a = 0;
  // The message writes through the four pointers, so the variables must outlive the send.
  // Framework colours store transparency, the reverse of alpha: alpha 1 gives 0 and alpha 0 gives
  // 255.
  send(color,
       "getRed:green:blue:alpha:", {Value::pointer(&r), Value::pointer(&g), Value::pointer(&b), Value::pointer(&a)});
  return framework::Color::rgb(channelByte(r * 255), channelByte(g * 255), channelByte(b * 255),
                               channelByte(255 - a * 255));
}

// A colour with no calibrated RGB form: drawn into one pixel and read back.
// The graphics state is restored whatever happens while drawing.
framework::Color drawnColor(native::Object* color) {
  // Declared outside the block so that it outlives the context and can be read after the graphics
  // state is restored.
  framework::ui::Picture picture(1, 1);
  {
    // The graphics context draws into the picture's pixels: it has to go
    // before the picture does.
    native::AutoreleasePool pool;
    native::Object* context = tarnwell::NSGContextWithGraphics(picture.graphics(), false);
    tarnwell::NSGContextSetCurrent(context);
    // Declared after the pool, so its destructor runs before the pool drains, also when drawing
    // throws. It catches the exception itself because one leaving a destructor ends the program.
    struct Restore {
      ~Restore() {
        try {
          tarnwell::NSGContextRestoreGraphicsState();
        } catch (const std::exception& e) {
          framework::SystemLog::log(std::string("Mervane2015.VelaValue ") + e.what());
        }
      }
    } restore;
    // The set message acts on the current context, so this has to follow NSGContextSetCurrent and
    // precede the fill, which covers the whole one-pixel picture.
    setColor(color);
    NSRectFill(NSMakeRect(0, 0, 1, 1));
  }
  return picture.pixel(0, 0);
}

Variant colorValue(native::Object* object) {
  std::string space = utf8Of(objectOf(send(object, "colorSpaceName")));
  if (sameText(space, kCalibratedRGB)) return Variant(componentsOf(object));
  // Nil after the send means that the colour has no calibrated RGB form, as with a pattern colour;
  // then drawing is the last resort.
  native::Object* converted = nullptr;
  {
    TemporaryString spaceName(kCalibratedRGB);
    converted = objectOf(send(object, "colorUsingColorSpaceName:", {spaceName.get()}));
  }
  if (converted) return Variant(componentsOf(converted));
  return Variant(drawnColor(object));
}

// Keys read as text: strings by their text, other keys by their
// description.
std::string keyText(native::Object* key) {
  if (native::isString(key)) return utf8Of(key);
  return utf8Of(objectOf(send(key, "description")));
}

Variant dictionaryValue(native::Object* object) {
  native::Object* keys = objectOf(send(object, "allKeys"));
  if (!keys) return Variant();
  int64_t n = send(keys, "count").int64Value();
  auto result = framework::Dictionary::create();
  for (int64_t i = 0; i < n; ++i) {
    native::Object* key = objectOf(send(keys, "objectAtIndex:", {Value::int64(i)}));
    std::string text = keyText(key);
    // String keys are looked up by their text; other keys need the original object, since their
    // description is not the key itself.
    native::Object* raw = native::isString(key) ? valueForKey(object, framework::String(text))
                                                : objectOf(send(object, "objectForKey:", {key}));
    Variant value = VelaValue(raw);
    // Entries whose value converts to null are left out, so the result can have fewer entries than
    // the source.
    if (!value.isNull()) result->setValue(Variant(framework::String(text)), value);
    framework::Thread::yieldNow();
  }
  return Variant(result);
}

Variant arrayValue(native::Object* object) {
  // The count is read once and other threads may run between elements, so the array must keep its
  // length until the loop ends.
  int64_t n = send(object, "count").int64Value();
  std::vector<Variant> items;
  // A negative count is raised to 0 first, because converted to size_t it would ask for a huge
  // reservation.
  items.reserve(size_t(std::max<int64_t>(n, 0)));
  for (int64_t i = 0; i < n; ++i) {
    // Unlike in dictionaryValue, a null result is kept, so each element stays at its index.
    items.push_back(VelaValue(objectOf(send(object, "objectAtIndex:", {Value::int64(i)}))));
    framework::Thread::yieldNow();
  }
  return Variant::array(kVariantElementType, std::move(items));
}

// The instant shown in the local zone with the offset in force at that
// instant (a summer date read in winter keeps its summer offset).
Variant dateValue(native::Object* object) {
  // The same interval serves as the instant and as the moment for which the zone offset is looked
  // up.
  double interval = send(object, "timeIntervalSince1970").doubleValue();
  return Variant(framework::Date::fromUnix(interval, framework::Date::systemOffsetAtUnix(interval)));
}

Variant dataValue(native::Object* object) {
  int64_t n = send(object, "length").int64Value();
  auto block = std::make_shared<framework::MemoryBlock>(size_t(std::max<int64_t>(n, 0)));
  // The block is allocated at the full length beforehand, as the message writes n bytes straight
  // into it. Empty data skips the copy and gives a block of size 0.
  if (n > 0) send(object, "getBytes:length:", {Value::pointer(block->data()), Value::int64(n)});
  return Variant(block);
}

// Marked noreturn so that VelaValue can end with this call and needs no return value after it.
[[noreturn]] void unsupported(const std::string& className) {
  framework::SystemLog::log("Mervane2015.VelaValue unable to obtain that dataType as it's not supported at this time:" +
                            className);
  throw framework::UnsupportedFormatException("");
}

}  // namespace

// Names are compared whole, ignoring case, so a subclass that is not listed ends in unsupported
// even if its parent is. A collection must not contain itself, directly or deeper down, or the
// recursion would not end.
Variant VelaValue(native::Object* object) {
  if (!object) return Variant();
  const std::string reported = runtimeClassName(object);
  // Private class names lose their leading underscores: "__NSCFString" is matched as "NSCFString".
  // The log keeps the reported form.
  const std::string name = reported.compare(0, 2, "__") == 0 ? reported.substr(2) : reported;
  if (isOneOf(name, {"NSNumber", "NSCFNumber"})) return numberValue(object);
  // Booleans have a class name of their own and are matched here so that they stay Booleans
  // instead of becoming numbers.
  if (isOneOf(name, {"NSCFBoolean", "NSBoolean"})) return Variant(send(object, "boolValue").boolValue());
  if (isOneOf(name, {"NSString", "NSCFString", "NSCFConstantString"})) return stringValue(object);
  if (isOneOf(name, {"NSURL"})) return urlValue(object);
  if (isOneOf(name, {"NSColor", "NSDynamicSystemColor"})) return colorValue(object);
  if (isOneOf(name, {"NSDictionary", "NSCFDictionary", "NSDictionaryM", "NSDictionaryI"}))
    return dictionaryValue(object);
  if (isOneOf(name, {"NSArray", "NSArrayM", "NSArrayI", "NSCFArray", "NSArray0"})) return arrayValue(object);
  if (isOneOf(name, {"NSDate"})) return dateValue(object);
  if (isOneOf(name, {"NSData", "NSCFData", "NSConcreteMutableData"})) return dataValue(object);
  unsupported(reported);
}

void setColor(native::Object* color) {
  if (color) native::guardedSend(color, "set");
}

}  // namespace Mervane2015
