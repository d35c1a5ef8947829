#pragma once
// The application's preferences through the Core Foundation preferences
// calls, in the domain of the main bundle's identifier. Nothing is written
// to disk before Synchronize (or the end of the program).
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"

namespace CFPreferences {

// The preferences domain: nil until an operation first needs it, then the
// main bundle's identifier for the rest of the run.
CFStringPtr AppID();

// The stored value, owned by the caller, or nil. A nil key raises
// NilObjectException, as does a main bundle without an identifier.
corefoundation::CFTypeRef CopyAppValue(const CFStringPtr& key);
// Stores the value's object; a nil value removes the key.
void SetValue(const CFStringPtr& key, const CFTypePtr& value);
// Writes pending changes and reads those of others; false on failure.
bool Synchronize();

// The stored string's text, or the default when the key has none or holds
// another type.
framework::String StringValue(const framework::String& key, const framework::String& defaultValue);
// The stored Boolean, or the default when the key has none or holds
// another type.
bool BooleanValue(const framework::String& key, bool defaultValue);

// The assignment forms: CFPreferences::StringValue(key) = text;
// CFPreferences::BooleanValue(key) = true.
class StringAssignment {
 public:
  explicit StringAssignment(framework::String key) : key_(std::move(key)) {}
  void operator=(const framework::String& value) const;  // NOLINT(misc-unconventional-assign-operator)

 private:
  framework::String key_;
};
StringAssignment StringValue(const framework::String& key);

class BooleanAssignment {
 public:
  explicit BooleanAssignment(framework::String key) : key_(std::move(key)) {}
  void operator=(bool value) const;  // NOLINT(misc-unconventional-assign-operator)

 private:
  framework::String key_;
};
BooleanAssignment BooleanValue(const framework::String& key);

}  // namespace CFPreferences
