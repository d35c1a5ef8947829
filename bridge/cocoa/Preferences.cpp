/*
 * Reads and writes the standard user defaults by sending one Objective-C message per call through
 * send. Typed functions wrap the key in a temporary native string that lives until the function
 * returns, so it outlasts the message. Getters turn the answer into a C++ value, and setters pass
 * the value ahead of the key, as the selectors order them.
 */
#include "bridge/cocoa/Preferences.h"

#include <limits>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/NSUserDefaults.h"
#include "platform/runtime/Registry.h"

namespace Preferences {

namespace {

using Mervane2015::TemporaryString;

native::Value send(const char* selector, const native::Arguments& args) {
  return native::guardedSend(standardUserDefaults(), selector, args);
}

// The framework's conversion of a wider integer: saturating.
int32_t saturated(int64_t value) {
  // A stored 3000000000 comes back as 2147483647; a plain cast would wrap it to a negative number.
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

}  // namespace

native::Object* standardUserDefaults() {
  // Registration comes first because the next line finds the class by name.
  native::registerUserDefaultsClass();
  return Mervane2015::objectOf(native::guardedSendToClass("NSUserDefaults", "standardUserDefaults"));
}

bool boolForKey(const framework::String& key) {
  TemporaryString k(key);
  return send("boolForKey:", {k.get()}).boolValue();
}

void setBoolforKey(const framework::String& key, bool value) {
  TemporaryString k(key);
  send("setBool:forKey:", {value, k.get()});
}

int32_t integerForKey(const framework::String& key) {
  TemporaryString k(key);
  // The answer is read at 64 bits and then narrowed, so a large value written by other code is
  // clamped, not cut.
  return saturated(send("integerForKey:", {k.get()}).int64Value());
}

void setIntegerforKey(int32_t value, const framework::String& key) {
  TemporaryString k(key);
  send("setInteger:forKey:", {native::Value::int64(value), k.get()});
}

double doubleForKey(const framework::String& key) {
  TemporaryString k(key);
  return send("doubleForKey:", {k.get()}).doubleValue();
}

void setDoubleforKey(double value, const framework::String& key) {
  TemporaryString k(key);
  send("setDouble:forKey:", {value, k.get()});
}

framework::String stringForKey(const framework::String& key) {
  TemporaryString k(key);
  native::Object* string = Mervane2015::objectOf(send("stringForKey:", {k.get()}));
  // An absent key answers nil, so textOf is given only real objects.
  if (!string) return {};
  return Mervane2015::textOf(string);
}

void setObjectforKey(const framework::Variant& value, const framework::String& key) {
  native::Object* object = Mervane2015::NSObjectRef(value);
  if (!object) {
    framework::SystemLog::log("Preferences.setObjectforKey cannot assign value to \"" + key.toUTF8() +
                              "\" as value didn't translate.");
    // NSUserDefaults treats setting nil as removing the key, so leaving here is what preserves the
    // earlier value.
    return;
  }
  TemporaryString k(key);
  send("setObject:forKey:", {object, k.get()});
}

bool synchronize() { return send("synchronize", {}).boolValue(); }

}  // namespace Preferences
