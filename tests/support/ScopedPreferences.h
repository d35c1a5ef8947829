#pragma once
// The user's preferences in an empty folder of their own for the scope
// (XDG_CONFIG_HOME), with every preferences store forgotten on entry and
// exit, as at a fresh start. For tests that link the Core Foundation
// stand-in.
#include <string>

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/Preferences.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

class ScopedPreferences {
 public:
  ScopedPreferences() : xdg_("XDG_CONFIG_HOME", dir_.path().c_str()) { corefoundation::discardPreferencesStores(); }
  ~ScopedPreferences() { corefoundation::discardPreferencesStores(); }
  ScopedPreferences(const ScopedPreferences&) = delete;
  ScopedPreferences& operator=(const ScopedPreferences&) = delete;

  // The application's preferences file.
  static std::string file() {
    using namespace corefoundation;
    return preferencesFilePath(CFBundleGetIdentifier(CFBundleGetMainBundle())->utf8());
  }

 private:
  TempDir dir_;
  ScopedEnv xdg_;
};

}  // namespace testing_support
