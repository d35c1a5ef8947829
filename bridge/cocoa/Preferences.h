#pragma once
// The program's preference functions over the standard user defaults of
// the application (the domain the Core Foundation preference calls use as
// well, so each sees the other's writes). The module keeps no state: every
// call asks for the standard user-defaults object again, and no defaults
// are registered, so an absent key reads as false, 0 or the empty text.
//
// Every message goes through the registry's guarded send: a native
// exception reaches the caller as framework::ObjCException. Main thread
// only. The setters take their arguments in differing orders, as listed.
#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Object.h"

namespace Preferences {

// The standard user-defaults object; not owned by the caller.
native::Object* standardUserDefaults();

bool boolForKey(const framework::String& key);
void setBoolforKey(const framework::String& key, bool value);
int32_t integerForKey(const framework::String& key);
void setIntegerforKey(int32_t value, const framework::String& key);
double doubleForKey(const framework::String& key);
void setDoubleforKey(double value, const framework::String& key);
// The stored string as UTF-8 text; "" when the key holds none.
framework::String stringForKey(const framework::String& key);
// Stores the value converted by Mervane2015::NSObjectRef. A kind the
// conversion does not support raises its UnsupportedFormatException and
// stores nothing; a value that converts to no object (an empty value)
// stores nothing, keeps the key's earlier value and logs
// `Preferences.setObjectforKey cannot assign value to "<key>" as value
// didn't translate.`
void setObjectforKey(const framework::Variant& value, const framework::String& key);
// Writes the pending changes now; the platform's success answer.
bool synchronize();

}  // namespace Preferences
