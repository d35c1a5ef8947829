/*
 * Reads and writes application preferences, all in one domain taken from the main bundle's
 * identifier. Reads go through CopyAppValue, which hands its caller an owned reference that the
 * typed readers must give back on every path. Writes go through SetValue; the assignment objects
 * carry the key until operator= supplies the value. The key is checked before the domain, so a nil
 * key raises before the bundle is asked.
 */
#include "bridge/cf/CFPreferences.h"

#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFBundle.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace CFPreferences {

namespace {

CFStringPtr& appIDProperty() {
  static CFStringPtr appID;
  return appID;
}

cf::CFStringRef domain(const char* operation) {
  CFStringPtr& appID = appIDProperty();
  // If the bundle gives a nil wrapper, nothing is cached and the next operation asks again.
  if (!appID) appID = CFBundle::MainBundle()->Identifier();
  if (!appID || !appID->Handle())
    throw framework::NilObjectException(std::string(operation) + ": the main bundle has no identifier");
  return static_cast<cf::CFStringRef>(appID->Handle());
}

cf::CFStringRef keyRef(const CFStringPtr& key, const char* operation) {
  return static_cast<cf::CFStringRef>(CoreFoundation::requireWrapper(key, operation));
}

CFStringPtr keyWrapper(const framework::String& key) { return std::make_shared<CFString>(key); }

}  // namespace

CFStringPtr AppID() { return appIDProperty(); }

cf::CFTypeRef CopyAppValue(const CFStringPtr& key) {
  cf::CFStringRef k = keyRef(key, "CFPreferences.CopyAppValue");
  return cf::CFPreferencesCopyAppValue(k, domain("CFPreferences.CopyAppValue"));
}

void SetValue(const CFStringPtr& key, const CFTypePtr& value) {
  cf::CFStringRef k = keyRef(key, "CFPreferences.SetValue");
  // A wrapper with a nil Handle also arrives here as nullptr and removes the key, just like a nil
  // wrapper.
  cf::CFPreferencesSetAppValue(k, value ? value->Handle() : nullptr, domain("CFPreferences.SetValue"));
}

bool Synchronize() { return cf::CFPreferencesAppSynchronize(domain("CFPreferences.Synchronize")); }

framework::String StringValue(const framework::String& key, const framework::String& defaultValue) {
  cf::CFTypeRef value = CopyAppValue(keyWrapper(key));
  if (!value) return defaultValue;
  // Takes over the copied reference and releases it on both returns below, after TextOf has built
  // its result.
  CFType owner(value, false);
  if (cf::CFGetTypeID(value) != cf::CFStringGetTypeID()) return defaultValue;
  return CFString::TextOf(value);
}

bool BooleanValue(const framework::String& key, bool defaultValue) {
  cf::CFTypeRef value = CopyAppValue(keyWrapper(key));
  if (!value) return defaultValue;
  if (cf::CFGetTypeID(value) != cf::CFBooleanGetTypeID()) {
    // No wrapper owns the reference on this path, so it is released by hand; on the other path
    // retain false passes it on to ConvertToBoolean.
    cf::CFRelease(value);
    return defaultValue;
  }
  return CFBoolean::ConvertToBoolean(value, false);
}

void StringAssignment::operator=(const framework::String& value) const {
  auto string = std::make_shared<CFString>(value);
  // A text that makes no string must not remove the key.
  if (!string->Handle()) throw framework::NilObjectException("CFPreferences.StringValue: the text makes no string");
  SetValue(keyWrapper(key_), string);
}

StringAssignment StringValue(const framework::String& key) { return StringAssignment(key); }

void BooleanAssignment::operator=(bool value) const { SetValue(keyWrapper(key_), std::make_shared<CFBoolean>(value)); }

BooleanAssignment BooleanValue(const framework::String& key) { return BooleanAssignment(key); }

}  // namespace CFPreferences
