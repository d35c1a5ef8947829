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

#include "platform/framework/Localized.h"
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

FRAMEWORK_K(kAreYouSureYouWantToResetAppnamesPreferences, "Preferences.kAreYouSureYouWantToResetAppnamesPreferences",
            "Are you sure you want to reset <appName>'s preferences?")
FRAMEWORK_K(
    kResettingThePreferencesMayHelpWithTroubleShootingAndShouldntAffectAnyDocumentsPleaseNoteThatThisOperationCannotBeUndone,
    "Preferences."
    "kResettingThePreferencesMayHelpWithTroubleShootingAndShouldntAffectAnyDocumentsPleaseNoteThatThisOperationCannotBe"
    "Undone",
    "Resetting the preferences may help with trouble shooting and shouldn't affect any documents. Please "
    "note that this operation cannot be undone.")
FRAMEWORK_K(kReset, "Preferences.kReset", "Reset")

// The launch-time reset. When Ctrl and Alt are held at this moment (the
// key state now, Ctrl asked first), or when `asked` is true (the
// --reset-preferences option), an application-modal question titled with
// the application's name offers Reset and Cancel. Reset removes the whole
// domain: every key, whichever interface wrote it, pending writes included,
// and its file; a deletion that fails logs "Preferences.checkForHardReset
// unable to delete the preferences plist file " and the reason, and keeps
// the preferences. In every case the pending changes are then written.
void checkForHardReset(bool asked = false);

}  // namespace Preferences
