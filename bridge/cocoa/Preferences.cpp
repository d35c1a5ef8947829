#include "bridge/cocoa/Preferences.h"

#include <limits>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/native/NSUserDefaults.h"
#include "platform/runtime/NativeException.h"
#include "platform/runtime/Registry.h"

namespace Preferences {

namespace {

using Mervane2015::TemporaryString;

native::Value send(const char* selector, const native::Arguments& args) {
  return native::guardedSend(standardUserDefaults(), selector, args);
}

// The framework's conversion of a wider integer: saturating.
int32_t saturated(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

}  // namespace

native::Object* standardUserDefaults() {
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
  if (!string) return {};
  return Mervane2015::textOf(string);
}

void setObjectforKey(const framework::Variant& value, const framework::String& key) {
  native::Object* object = Mervane2015::NSObjectRef(value);
  if (!object) {
    framework::SystemLog::log("Preferences.setObjectforKey cannot assign value to \"" + key.toUTF8() +
                              "\" as value didn't translate.");
    return;
  }
  TemporaryString k(key);
  send("setObject:forKey:", {object, k.get()});
}

bool synchronize() { return send("synchronize", {}).boolValue(); }

namespace {

bool resetAgreed() {
  const std::string appName = Mervane2015::localizedAppName().toUTF8();
  framework::ui::MessageDialogContent question;
  question.title = appName;
  question.message = Mervane2015::withAppName(kAreYouSureYouWantToResetAppnamesPreferences(), appName);
  question.explanation =
      kResettingThePreferencesMayHelpWithTroubleShootingAndShouldntAffectAnyDocumentsPleaseNoteThatThisOperationCannotBeUndone();
  question.actionCaption = kReset();
  question.cancelCaption = "Cancel";
  return framework::ui::MessageDialogAsk(question) == framework::ui::MessageDialogActionButton;
}

void removeDomain() {
  TemporaryString domain(Mervane2015::bundleIdentifier());
  try {
    send("removePersistentDomainForName:", {domain.get()});
  } catch (const framework::ObjCException& failure) {
    const auto* exception = static_cast<const native::NSException*>(failure.handle());
    framework::SystemLog::log("Preferences.checkForHardReset unable to delete the preferences plist file " +
                              (exception ? exception->reason() : failure.message()));
  }
}

}  // namespace

void checkForHardReset(bool asked) {
  const bool keysHeld = framework::controlKeyDown() && framework::optionKeyDown();
  if ((keysHeld || asked) && resetAgreed()) removeDomain();
  synchronize();
}

}  // namespace Preferences
