// The application's preferences: defaults for missing or mistyped values,
// removal, and what Synchronize makes durable.
#include <gtest/gtest.h>

#include "BuildConfig.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFPreferences.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace cf = corefoundation;
using framework::String;

namespace {

// Each test starts from an empty configuration folder and a fresh start.
class Preferences : public ::testing::Test {
 protected:
  // The stores are dropped only after the variable points at the temporary folder, so the next
  // access loads from there and not from what an earlier test left in memory.
  Preferences() : xdg_("XDG_CONFIG_HOME", dir_.path().c_str()) { cf::discardPreferencesStores(); }
  // This body runs before the members are destroyed, so the stores are dropped while the folder
  // and the variable are still in place.
  ~Preferences() override { cf::discardPreferencesStores(); }
  // The file behind the application's preferences. A second store opened on this path acts as
  // another program writing to the same file.
  std::string file() const { return dir_.file(std::string(MERROWICK_BUNDLE_IDENTIFIER) + ".plist"); }

  // Keep this member before xdg_: members are initialised in declaration order, and xdg_ needs the
  // folder's path.
  testing_support::TempDir dir_;
  testing_support::ScopedEnv xdg_;
};

CFStringPtr key(const char* text) { return std::make_shared<CFString>(String(text)); }

}  // namespace

TEST_F(Preferences, MissingAndMistypedValuesGiveTheDefault) {
  EXPECT_EQ(CFPreferences::StringValue("defaultStyleInfo", "none").bytes(), "none");
  EXPECT_TRUE(CFPreferences::BooleanValue("shareFrontAndInsidePage", true));
  EXPECT_FALSE(CFPreferences::BooleanValue("shareFrontAndInsidePage", false));
  // A number under a key that is read as text counts as mistyped, so the caller's default comes
  // back instead of "3".
  CFPreferences::SetValue(key("defaultStyleInfo"), std::make_shared<CFNumber>(int32_t(3)));
  EXPECT_EQ(CFPreferences::StringValue("defaultStyleInfo", "fallback").bytes(), "fallback");
  // With one argument StringValue can be assigned to, which stores the value. The text "yes" is
  // not converted to a boolean, so the read below gives its default.
  CFPreferences::StringValue("duplexing") = "yes";
  EXPECT_FALSE(CFPreferences::BooleanValue("duplexing", false));
  EXPECT_EQ(CFPreferences::AppID()->StringValue().bytes(), MERROWICK_BUNDLE_IDENTIFIER);
  EXPECT_THROW(CFPreferences::CopyAppValue(nullptr), framework::NilObjectException);
  EXPECT_THROW(CFPreferences::SetValue(nullptr, nullptr), framework::NilObjectException);
}

TEST_F(Preferences, ValuesRoundTripAndNilRemoves) {
  CFPreferences::StringValue("defaultStyleInfo") = "Made for Anna — 2024";
  CFPreferences::BooleanValue("duplexing") = true;
  EXPECT_EQ(CFPreferences::StringValue("defaultStyleInfo", "").toUTF8(), "Made for Anna — 2024");
  EXPECT_TRUE(CFPreferences::BooleanValue("duplexing", false));
  EXPECT_TRUE(CFPreferences::Synchronize());
  EXPECT_EQ(CFPreferences::StringValue("defaultStyleInfo", "").toUTF8(), "Made for Anna — 2024");
  EXPECT_TRUE(CFPreferences::BooleanValue("duplexing", false));

  // A null value removes the entry, but a null key raises, as the test above shows.
  CFPreferences::SetValue(key("defaultStyleInfo"), nullptr);
  EXPECT_EQ(CFPreferences::StringValue("defaultStyleInfo", "gone").bytes(), "gone");
  EXPECT_TRUE(CFPreferences::Synchronize());
  // Dropping the stores forces a read from the file. This proves that the removal was written out
  // and that the other key was kept.
  cf::discardPreferencesStores();
  EXPECT_EQ(CFPreferences::StringValue("defaultStyleInfo", "gone").bytes(), "gone");
  EXPECT_TRUE(CFPreferences::BooleanValue("duplexing", false));
}

TEST_F(Preferences, OnlySynchronizedValuesReachAFreshStart) {
  CFPreferences::StringValue("appPath") = "/opt/merrowick";
  // The value existed in memory alone, so it is lost here and the read gives the default. The
  // second round differs only by the Synchronize call.
  cf::discardPreferencesStores();  // the program stopped without synchronising
  EXPECT_EQ(CFPreferences::StringValue("appPath", "").bytes(), "");
  CFPreferences::StringValue("appPath") = "/opt/merrowick";
  EXPECT_TRUE(CFPreferences::Synchronize());
  cf::discardPreferencesStores();
  EXPECT_EQ(CFPreferences::StringValue("appPath", "").bytes(), "/opt/merrowick");
}

TEST_F(Preferences, AnotherWritersChangeSurvivesOurSynchronize) {
  // The order matters: our store has to be in memory before the other writer saves, so that it
  // knows nothing of the new key.
  CFPreferences::StringValue("ours") = "before";  // loads the store
  {
    cf::PreferencesStore other(file());
    cf::CFStringRef value = cf::CFStringCreateWithUTF8("theirs");
    other.setValue("frameList.lastTheme", value);
    // The store holds its own reference to the value, so this one can go before synchronize.
    cf::CFRelease(value);
    ASSERT_TRUE(other.synchronize());
  }
  CFPreferences::StringValue("ours") = "after";
  // Synchronize must merge our changes into what the file holds now. Writing out just our own copy
  // would erase the other writer's key.
  EXPECT_TRUE(CFPreferences::Synchronize());
  EXPECT_EQ(CFPreferences::StringValue("frameList.lastTheme", "").bytes(), "theirs");
  // The checks after this line read the file afresh; the one before it shows that the merge also
  // reached the store in memory.
  cf::discardPreferencesStores();
  EXPECT_EQ(CFPreferences::StringValue("frameList.lastTheme", "").bytes(), "theirs");
  EXPECT_EQ(CFPreferences::StringValue("ours", "").bytes(), "after");
}
