// The preference functions over the standard user defaults: absent keys,
// reading conversions, writes that reach the file and the Core Foundation
// preference calls, and the failures of setObjectforKey.
#include "bridge/cocoa/Preferences.h"

#include <gtest/gtest.h>

#include <string>

#include "bridge/cf/CFPreferences.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/Color.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

using framework::Variant;

using ownPreferences = testing_support::ScopedPreferences;

TEST(Preferences, AbsentKeysReadFalseZeroAndEmpty) {
  ownPreferences p;
  EXPECT_TRUE(Preferences::standardUserDefaults());
  EXPECT_EQ(Preferences::standardUserDefaults(), Preferences::standardUserDefaults());
  EXPECT_FALSE(Preferences::boolForKey("never.written"));
  EXPECT_EQ(Preferences::integerForKey("never.written"), 0);
  EXPECT_EQ(Preferences::stringForKey("never.written").toUTF8(), "");
}

TEST(Preferences, ValuesAreWrittenWithinASecondAndSurviveAFreshStart) {
  ownPreferences p;
  Preferences::setBoolforKey("duplexing", true);
  Preferences::setIntegerforKey(3, "frameList.lastTheme");
  Preferences::setObjectforKey(Variant(framework::String("/opt/merrowick")), "appPath");
  // Nothing but the run loop writes them.
  ASSERT_TRUE(testing_support::processEventsUntil(
      [&] { return testing_support::readFile(p.file()).find("appPath") != std::string::npos; }, 3000));
  corefoundation::discardPreferencesStores();
  EXPECT_TRUE(Preferences::boolForKey("duplexing"));
  EXPECT_EQ(Preferences::integerForKey("frameList.lastTheme"), 3);
  EXPECT_EQ(Preferences::stringForKey("appPath").toUTF8(), "/opt/merrowick");

  Preferences::setIntegerforKey(-12, "frameList.lastTheme");
  EXPECT_TRUE(Preferences::synchronize());
  corefoundation::discardPreferencesStores();
  EXPECT_EQ(Preferences::integerForKey("frameList.lastTheme"), -12);
}

TEST(Preferences, TheCoreFoundationCallsSeeTheSameStore) {
  ownPreferences p;
  Preferences::setBoolforKey("shareFrontAndInsidePage", true);
  EXPECT_TRUE(CFPreferences::BooleanValue("shareFrontAndInsidePage", false));
  CFPreferences::StringValue("defaultStyleInfo") = framework::String("Made with care");
  EXPECT_EQ(Preferences::stringForKey("defaultStyleInfo").toUTF8(), "Made with care");
  CFPreferences::BooleanValue("disableSnapToGuides") = true;
  EXPECT_TRUE(Preferences::boolForKey("disableSnapToGuides"));
  CFPreferences::BooleanValue("disableSnapToGuides") = false;
  EXPECT_FALSE(Preferences::boolForKey("disableSnapToGuides"));
}

TEST(Preferences, StoredValuesReadThroughTheTypedReaders) {
  struct Case {
    const char* name;
    Variant value;
    bool asBool;
    int32_t asInteger;
    const char* asString;
  };
  const Case cases[] = {
      {"true", Variant(true), true, 1, ""},
      {"a real 2.9", Variant(2.9), true, 2, ""},
      {"a real -2.9", Variant(-2.9), true, -2, ""},
      {"zero", Variant(int32_t(0)), false, 0, ""},
      {"a single 0.25", Variant(0.25f), true, 0, ""},
      {"the text YES", Variant(framework::String("YES")), true, 0, "YES"},
      {"the text true", Variant(framework::String("true")), true, 0, "true"},
      {"the text no", Variant(framework::String("no")), false, 0, "no"},
      {"the text 42", Variant(framework::String("42")), true, 42, "42"},
  };
  ownPreferences p;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Preferences::setObjectforKey(k.value, "value");
    EXPECT_EQ(Preferences::boolForKey("value"), k.asBool);
    EXPECT_EQ(Preferences::integerForKey("value"), k.asInteger);
    EXPECT_EQ(Preferences::stringForKey("value").toUTF8(), k.asString);
  }
}

TEST(Preferences, AnEmptyValueIsLoggedAndKeepsTheOldOne) {
  ownPreferences p;
  Preferences::setObjectforKey(Variant(framework::String("old")), "appPath");
  framework::SystemLog::Capture log;
  Preferences::setObjectforKey(Variant(), "appPath");
  EXPECT_EQ(log.count("Preferences.setObjectforKey cannot assign value to \"appPath\" as value didn't translate."), 1);
  EXPECT_EQ(Preferences::stringForKey("appPath").toUTF8(), "old");
}

TEST(Preferences, AnUnsupportedKindRaisesAndStoresNothing) {
  ownPreferences p;
  framework::SystemLog::Capture log;
  EXPECT_THROW(Preferences::setObjectforKey(Variant(int64_t(5)), "frameList.lastTheme"),
               framework::UnsupportedFormatException);
  // A colour converts, but is no value a preferences file holds: the
  // native exception reaches the caller.
  EXPECT_THROW(Preferences::setObjectforKey(Variant(framework::Color(0x00FF0000)), "frameList.lastTheme"),
               framework::ObjCException);
  EXPECT_EQ(Preferences::integerForKey("frameList.lastTheme"), 0);
  EXPECT_FALSE(CFPreferences::CopyAppValue(std::make_shared<CFString>("frameList.lastTheme")));
}
