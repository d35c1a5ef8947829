/*
 * Serves typed reads and writes of the main bundle's preferences as messages of one shared object.
 * Reads fetch the stored object through storedValue and convert it with boolOf, integerOf or
 * realOf. Setters go through store, which puts the change into the preferences at once and lets a
 * delayed timer bring it to disk. The object itself holds no settings; the state lives in the Core
 * Foundation preferences, keyed by the bundle identifier.
 */
#include "platform/native/NSUserDefaults.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/framework/String.h"
#include "platform/framework/Timer.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/NativeException.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace cf = corefoundation;

namespace {

// How long a write may stay only in memory, in milliseconds.
constexpr int32_t kWriteDelay = 500;

// An argument left out reads as nil, so the handlers can index without checking the count.
Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

// The identifier is borrowed, as with other Core Foundation Get calls, so callers must not release
// it.
cf::CFStringRef domain() { return cf::CFBundleGetIdentifier(cf::CFBundleGetMainBundle()); }

// The key argument as a string object of its own (released by the holder).
Owned<Object> keyArgument(const Value& value, SEL cmd) {
  // The holder takes over the reference from the Create call; keep it in a variable for as long as
  // the raw key is in use.
  return Owned<Object>(cf::CFStringCreateWithUTF8(stringArgument(value, cmd)));
}

// The stored value of the key, owned by the holder; nil when absent.
Owned<Object> storedValue(const Value& key, SEL cmd) {
  Owned<Object> k = keyArgument(key, cmd);
  return Owned<Object>(cf::CFPreferencesCopyAppValue(static_cast<cf::CFStringRef>(k.get()), domain()));
}

// Writes the pending changes a little later, once for a burst of writes.
// The timer lives as long as the process (it is never destroyed, so no
// timer outlives the Qt application at the end of the program).
void scheduleWrite() {
  // The lambda runs on the first write, so no timer is made in a program that just reads its
  // defaults.
  static framework::Timer* const timer = [] {
    auto* made = new framework::Timer;
    made->setPeriod(kWriteDelay);
    made->setActionHandler([](framework::Timer&) { cf::CFPreferencesAppSynchronize(domain()); });
    return made;
  }();
  // A timer that is already running is left alone, not restarted. Writes at 0 ms and 400 ms share
  // the run due at 500 ms, so a steady stream of writes cannot keep putting it off.
  if (timer->mode() == framework::Timer::Mode::Off) timer->setMode(framework::Timer::Mode::Single);
}

// A null value removes the key. The key is converted first, so a bad key raises before anything is
// stored or scheduled.
void store(const Value& key, SEL cmd, Object* value) {
  Owned<Object> k = keyArgument(key, cmd);
  cf::CFPreferencesSetAppValue(static_cast<cf::CFStringRef>(k.get()), value, domain());
  scheduleWrite();
}

// The leading decimal number of a text (0 when it has none).
double leadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool isYes(const std::string& text) {
  const framework::String t(text);
  return t == framework::String("YES") || t == framework::String("true");  // ignoring case
}

// The value as a real: numbers and Booleans as they are, strings by their
// leading number; anything else 0.
double realOf(const Object* value) {
  // The const_cast merely satisfies cf_cast's signature; nothing is changed here. Unsigned numbers
  // are read on their own, since a value above the int64 range, such as 2^63, would come out wrong
  // as a signed one.
  if (auto* number = cf::cf_cast<cf::NumberObject>(const_cast<Object*>(value)))
    return number->isFloat()
               ? number->realValue()
               : (number->isUnsigned() ? double(number->unsignedValue()) : double(number->integerValue()));
  if (auto* boolean = cf::cf_cast<cf::BooleanObject>(const_cast<Object*>(value))) return boolean->value() ? 1 : 0;
  if (isString(value)) return leadingNumber(stringText(value));
  return 0;
}

// Whole numbers are returned directly, because a trip through double keeps 53 bits:
// 9007199254740993 would come back as 9007199254740992. Others pass through realOf, so 3.9 gives
// 3, -3.9 gives -3 and the text "42abc" gives 42.
int64_t integerOf(const Object* value) {
  if (auto* number = cf::cf_cast<cf::NumberObject>(const_cast<Object*>(value)))
    if (!number->isFloat()) return number->integerValue();
  const double r = realOf(value);
  // Converting NaN or an out-of-range double to an integer is undefined in C++, so these cases are
  // settled before the cast.
  if (std::isnan(r)) return 0;
  // The bound is 2^63, one more than the largest int64_t; hence the test is >=, and the next
  // double below it still fits.
  if (r >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return int64_t(r);
}

// Text is true for "yes", "1x" or "0.5", and false for "0", "no" or an empty string.
bool boolOf(const Object* value) {
  if (!value) return false;
  if (isString(value)) return isYes(stringText(value)) || leadingNumber(stringText(value)) != 0;
  return realOf(value) != 0;
}

// The pointer must lead to a variable of exactly the C type that the number type names, as its
// bytes are read by that type. The caller owns the result.
Object* makeNumber(cf::CFNumberType type, const void* value) { return cf::CFNumberCreate(nullptr, type, value); }

}  // namespace

ClassRecord* NSUserDefaults::classRecord() {
  static ClassRecord record{"NSUserDefaults"};
  return &record;
}

NSUserDefaults::NSUserDefaults() : Object(classRecord()) { makePermanent(); }

NSUserDefaults* NSUserDefaults::standardUserDefaults() {
  static NSUserDefaults* defaults = new NSUserDefaults;
  return defaults;
}

void registerUserDefaultsClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  ClassRecord* cls = registerClass(NSUserDefaults::classRecord());
  addClassMethod(cls, "standardUserDefaults",
                 "@#:", [](ClassRecord*) { return NSUserDefaults::standardUserDefaults(); });
  addInstanceMethod(cls, "boolForKey:", "c@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    // The temporary holder lives until the end of the statement, so the object is still alive
    // while it is converted.
    return boolOf(storedValue(argument(args, 0), cmd).get());
  });
  addInstanceMethod(cls, "integerForKey:", "q@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    return Value::int64(integerOf(storedValue(argument(args, 0), cmd).get()));
  });
  addInstanceMethod(cls, "doubleForKey:", "d@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    return realOf(storedValue(argument(args, 0), cmd).get());
  });
  addInstanceMethod(cls, "stringForKey:", "@@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    Owned<Object> value = storedValue(argument(args, 0), cmd);
    if (!isString(value.get())) return Value();
    // release() takes the reference out of the holder and autorelease passes it on, so the caller
    // gets a living object it need not release.
    return autorelease(value.release());
  });
  addInstanceMethod(cls, "objectForKey:", "@@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    Owned<Object> value = storedValue(argument(args, 0), cmd);
    return value ? Value(autorelease(value.release())) : Value();
  });
  addInstanceMethod(cls, "setBool:forKey:", "v@:c@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    // The value comes first in the message and the key second, hence the swapped indexes here and
    // in the other setters.
    store(argument(args, 1), cmd, argument(args, 0).boolValue() ? cf::kCFBooleanTrue() : cf::kCFBooleanFalse());
    return Value();
  });
  addInstanceMethod(cls, "setInteger:forKey:", "v@:q@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    const int64_t value = argument(args, 0).int64Value();
    // The holder gives up the created number when the handler returns; without it each call would
    // leak one.
    Owned<Object> number(makeNumber(cf::kCFNumberSInt64Type, &value));
    store(argument(args, 1), cmd, number.get());
    return Value();
  });
  addInstanceMethod(cls, "setDouble:forKey:", "v@:d@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    const double value = argument(args, 0).doubleValue();
    Owned<Object> number(makeNumber(cf::kCFNumberFloat64Type, &value));
    store(argument(args, 1), cmd, number.get());
    return Value();
  });
  addInstanceMethod(cls, "setObject:forKey:", "v@:@@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    Object* value = argument(args, 0).object();
    // The check comes before store, so a refused object leaves the old value in place. Nil skips
    // it and goes on as a removal.
    if (value && !cf::CFPropertyListIsValid(value, cf::kCFPropertyListXMLFormat_v1_0))
      raiseNativeException(kNSInvalidArgumentException,
                           "-[NSUserDefaults " + selectorName(cmd) + "]: attempt to insert a non-property-list object");
    store(argument(args, 1), cmd, value);
    return Value();
  });
  addInstanceMethod(cls, "removeObjectForKey:", "v@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    store(argument(args, 0), cmd, nullptr);
    return Value();
  });
  addInstanceMethod(cls, "removePersistentDomainForName:", "v@:@",
                    [](const Value&, SEL cmd, const Arguments& args) -> Value {
                      // This works on the domain named by the caller, not on the main bundle's,
                      // and does not go through store, so no delayed write is scheduled.
                      std::string error;
                      if (!cf::removePreferencesDomain(stringArgument(argument(args, 0), cmd), &error))
                        raiseNativeException(kNSGenericException, error);
                      return Value();
                    });
  // A delayed write that is already scheduled is not cancelled and still runs later.
  addInstanceMethod(cls, "synchronize",
                    "c@:", [](NSUserDefaults*) { return cf::CFPreferencesAppSynchronize(domain()); });
}

}  // namespace native
