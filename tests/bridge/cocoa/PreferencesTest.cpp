// The preference functions over the standard user defaults: absent keys,
// reading conversions, writes that reach the file and the Core Foundation
// preference calls, the failures of setObjectforKey, and the launch-time
// reset; the program's declared file types.
#include "bridge/cocoa/Preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "bridge/cf/CFPreferences.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/Color.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

using framework::Variant;

using ownPreferences = testing_support::ScopedPreferences;

TEST(Preferences, AbsentKeysReadFalseZeroAndEmpty) {
  // The same key names recur in several tests: "frameList.lastTheme" is written here and there and
  // expected as 0 elsewhere. A test therefore needs the empty store it declares first, before it
  // touches any preference.
  ownPreferences p;
  EXPECT_TRUE(Preferences::standardUserDefaults());
  EXPECT_EQ(Preferences::standardUserDefaults(), Preferences::standardUserDefaults());
  EXPECT_FALSE(Preferences::boolForKey("never.written"));
  EXPECT_EQ(Preferences::integerForKey("never.written"), 0);
  EXPECT_EQ(Preferences::stringForKey("never.written").toUTF8(), "");
}

// The setters return before anything is on disk. The write comes later from the run loop, or at
// once through synchronize, and both ways are tried here.
TEST(Preferences, ValuesAreWrittenWithinASecondAndSurviveAFreshStart) {
  ownPreferences p;
  Preferences::setBoolforKey("duplexing", true);
  Preferences::setIntegerforKey(3, "frameList.lastTheme");
  Preferences::setObjectforKey(Variant(framework::String("/opt/merrowick")), "appPath");
  // Nothing but the run loop writes them.
  ASSERT_TRUE(testing_support::processEventsUntil(
      [&] { return testing_support::readFile(p.file()).find("appPath") != std::string::npos; }, 3000));
  // Dropping the loaded stores forces the reads below to come from the file, so they prove what
  // was written and not what was still in memory.
  corefoundation::discardPreferencesStores();
  EXPECT_TRUE(Preferences::boolForKey("duplexing"));
  EXPECT_EQ(Preferences::integerForKey("frameList.lastTheme"), 3);
  EXPECT_EQ(Preferences::stringForKey("appPath").toUTF8(), "/opt/merrowick");

  Preferences::setIntegerforKey(-12, "frameList.lastTheme");
  // No events are processed after this setter, so the new value can have reached the file through
  // this call alone.
  EXPECT_TRUE(Preferences::synchronize());
  corefoundation::discardPreferencesStores();
  EXPECT_EQ(Preferences::integerForKey("frameList.lastTheme"), -12);
}

TEST(Preferences, TheCoreFoundationCallsSeeTheSameStore) {
  ownPreferences p;
  Preferences::setBoolforKey("shareFrontAndInsidePage", true);
  // The fallback passed here is false, so an answer of true must come from the store.
  EXPECT_TRUE(CFPreferences::BooleanValue("shareFrontAndInsidePage", false));
  // The call returns something that can be assigned to, and the assignment writes the value.
  // Preferences sees it right away, with no synchronize in between.
  CFPreferences::StringValue("defaultStyleInfo") = framework::String("Made with care");
  EXPECT_EQ(Preferences::stringForKey("defaultStyleInfo").toUTF8(), "Made with care");
  CFPreferences::BooleanValue("disableSnapToGuides") = true;
  EXPECT_TRUE(Preferences::boolForKey("disableSnapToGuides"));
  // An absent key reads false too, so true is written and checked first to make this result mean
  // something.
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
  // Reals lose their fraction towards zero: 2.9 reads as 2 and -2.9 as -2. The boolean is judged
  // on the real itself, so 0.25 is true although its integer is 0. Numbers and booleans give an
  // empty string. Text is true for "YES", "true" and "42" but not for "no", and its integer is 0
  // unless it holds a number.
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
    // All rows write the same key, so each value also has to replace one of a possibly different
    // kind.
    Preferences::setObjectforKey(k.value, "value");
    EXPECT_EQ(Preferences::boolForKey("value"), k.asBool);
    EXPECT_EQ(Preferences::integerForKey("value"), k.asInteger);
    EXPECT_EQ(Preferences::stringForKey("value").toUTF8(), k.asString);
  }
}

TEST(Preferences, AnEmptyValueIsLoggedAndKeepsTheOldOne) {
  ownPreferences p;
  // An old value is needed to tell a write that was ignored from one that removed the key.
  Preferences::setObjectforKey(Variant(framework::String("old")), "appPath");
  framework::SystemLog::Capture log;
  Preferences::setObjectforKey(Variant(), "appPath");
  EXPECT_EQ(log.count("Preferences.setObjectforKey cannot assign value to \"appPath\" as value didn't translate."), 1);
  EXPECT_EQ(Preferences::stringForKey("appPath").toUTF8(), "old");
}

TEST(Preferences, AnUnsupportedKindRaisesAndStoresNothing) {
  ownPreferences p;
  framework::SystemLog::Capture log;
  // A 64-bit integer Variant is refused during conversion, although the 32-bit one is accepted in
  // the table of typed readers above.
  EXPECT_THROW(Preferences::setObjectforKey(Variant(int64_t(5)), "frameList.lastTheme"),
               framework::UnsupportedFormatException);
  // A colour converts, but is no value a preferences file holds: the
  // native exception reaches the caller.
  EXPECT_THROW(Preferences::setObjectforKey(Variant(framework::Color(0x00FF0000)), "frameList.lastTheme"),
               framework::ObjCException);
  EXPECT_EQ(Preferences::integerForKey("frameList.lastTheme"), 0);
  // A reading of 0 could also come from a stored zero, so this call asks whether the key has any
  // value at all.
  EXPECT_FALSE(CFPreferences::CopyAppValue(std::make_shared<CFString>("frameList.lastTheme")));
}

// ------------------------------------------------------------ launch reset

namespace {

// One launch: the modifier keys held, whether the option was given, the button the dialog would be
// answered with, and what must follow. The answer is filled in even where no dialog is expected;
// there it is Reset, so a dialog shown by mistake would also cost the keys and fail the later
// checks.
struct resetCase {
  const char* name;
  bool control;
  bool option;
  bool asked;  // --reset-preferences
  int32_t answer;
  bool dialogShown;
  bool keysKept;
};

}  // namespace

// Both keys together or the option alone bring up the question, and a single key does not. The
// preferences go when the answer is the action button; Cancel leaves them as they were.
TEST(PreferencesReset, TheHeldKeysOrTheOptionAskAndOnlyResetClearsTheDomain) {
  using framework::ui::MessageDialogActionButton;
  using framework::ui::MessageDialogCancelButton;
  const resetCase cases[] = {
      {"Ctrl+Alt, Reset", true, true, false, MessageDialogActionButton, true, false},
      {"Ctrl+Alt, Cancel", true, true, false, MessageDialogCancelButton, true, true},
      {"Ctrl alone", true, false, false, MessageDialogActionButton, false, true},
      {"Alt alone", false, true, false, MessageDialogActionButton, false, true},
      {"the option, Reset", false, false, true, MessageDialogActionButton, true, false},
  };
  for (const resetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop because a reset empties the store, and the next row needs to start
    // from a clean one.
    ownPreferences p;
    Preferences::setBoolforKey("disableSnapToGuides", true);
    CFPreferences::StringValue("defaultStyleInfo") = framework::String("Made with care");
    // Two values are on disk and the third is still waiting to be written when the reset comes.
    // Clearing the file alone would not be enough, as the pending write could bring the third key
    // back.
    ASSERT_TRUE(Preferences::synchronize());
    Preferences::setIntegerforKey(7, "frameList.lastTheme");  // still pending at the reset
    testing_support::FakeInput input;
    input->keys.control = c.control;
    input->keys.option = c.option;
    framework::ui::MessageDialogRecorder dialogs;
    // The answer has to be in place before the check runs, because the dialog is answered during
    // the call.
    dialogs.answerWith({c.answer});

    Preferences::checkForHardReset(c.asked);

    ASSERT_EQ(dialogs.dialogs().size(), c.dialogShown ? 1u : 0u);
    // The timer's delayed write comes and goes without bringing a key back.
    testing_support::processEventsUntil([] { return false; }, 700);
    // Reading afresh from the file shows the final state. In the rows that keep the keys, the 7 is
    // there because the delayed write took place during the wait above.
    corefoundation::discardPreferencesStores();
    EXPECT_EQ(Preferences::boolForKey("disableSnapToGuides"), c.keysKept);
    EXPECT_EQ(Preferences::stringForKey("defaultStyleInfo").toUTF8(), c.keysKept ? "Made with care" : "");
    EXPECT_EQ(Preferences::integerForKey("frameList.lastTheme"), c.keysKept ? 7 : 0);
    // The file has to be gone or empty after a reset, and must have content when the keys are
    // kept.
    EXPECT_EQ(testing_support::readFile(p.file()).empty(), !c.keysKept);
  }
}

TEST(PreferencesReset, TheQuestionNamesTheApplication) {
  ownPreferences p;
  framework::ui::MessageDialogRecorder dialogs;
  // Cancelling means that this test looks at the wording without resetting anything.
  dialogs.answerWith({framework::ui::MessageDialogCancelButton});
  Preferences::checkForHardReset(true);
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  const framework::ui::MessageDialogContent& asked = dialogs.dialogs().front();
  // The expected texts are built from the localized name, so they follow the application's name.
  // It must not be empty, or the comparisons would accept a question that names nothing.
  const std::string app = Mervane2015::localizedAppName().toUTF8();
  ASSERT_FALSE(app.empty());
  EXPECT_EQ(asked.title, app);
  EXPECT_EQ(asked.window, nullptr);  // application-modal
  EXPECT_EQ(asked.message, "Are you sure you want to reset " + app + "'s preferences?");
  EXPECT_EQ(asked.explanation,
            "Resetting the preferences may help with trouble shooting and shouldn't affect any documents. Please note "
            "that this operation cannot be undone.");
  EXPECT_EQ(asked.actionCaption, "Reset");
  // The caption is checked for being present and not for its wording, unlike the one on the action
  // button.
  EXPECT_FALSE(asked.cancelCaption.empty());
}

TEST(PreferencesReset, AFileThatCannotBeDeletedIsLoggedAndTheResetGoesOn) {
  ownPreferences p;
  // Deleting a plain file fails on a folder, which brings about the error without changing any
  // permissions.
  ASSERT_EQ(::mkdir(p.file().c_str(), 0700), 0);  // a folder in the file's place
  framework::ui::MessageDialogRecorder dialogs;
  framework::SystemLog::Capture log;
  // The recorder is given no answer here. The logged attempt to delete the file shows that the
  // reset was carried out all the same.
  Preferences::checkForHardReset(true);
  EXPECT_TRUE(log.contains("Preferences.checkForHardReset unable to delete the preferences plist file " + p.file()))
      << ::testing::PrintToString(log.lines());
  struct stat info {};
  // The folder must have survived the failed deletion. It is then removed, so the path is free
  // again.
  EXPECT_EQ(::stat(p.file().c_str(), &info), 0);
  ::rmdir(p.file().c_str());
}

// ------------------------------------------------------------ file types

TEST(JollipostFormats, EachGetterHandsOutItsOneDeclaredType) {
  struct row {
    const char* name;
    // A plain function pointer lets the loop call the same getter repeatedly and compare what it
    // hands out.
    framework::FileTypePtr (*getter)();
    const char* extensions;
    const char* macType;
    const char* mimeType;
  };
  // Extensions are compared as declared, some without a dot and ".pdf" with one. The Mac type "PDF
  // " ends in a space because such codes have four characters.
  const row rows[] = {
      {"Jollipost Frame Data", jollipostFormats::JollipostFrameData, "frameData", "", ""},
      {"Greetings Card (uncompressed)", jollipostFormats::cardsGreetingsCardUncompressed, "cardsU", "",
       "application/x-merrowick-cardsu"},
      {"Greetings Card", jollipostFormats::cardsGreetingsCardCompressed, "cards", "", "application/x-merrowick-cards"},
      {"PDF Document", jollipostFormats::Pdf, ".pdf", "PDF ", ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const framework::FileTypePtr type = r.getter();
    ASSERT_TRUE(type);
    // This compares pointers, not contents: a second call has to return the same object, and the
    // lookup by name below must find that object too.
    EXPECT_EQ(r.getter(), type);
    EXPECT_EQ(framework::FileTypes::named(r.name), type);
    EXPECT_EQ(type->extensions(), r.extensions);
    EXPECT_EQ(type->macType(), r.macType);
    EXPECT_EQ(type->mimeType(), r.mimeType);
  }
  EXPECT_EQ(jollipostFormats::Pdf()->macCreator(), "prvw");
  // Both names are joined with a dot already in the text, so firstExtension must give "pdf" for
  // the declared ".pdf"; otherwise the result would be "Card..pdf".
  EXPECT_EQ("Birthday." + jollipostFormats::cardsGreetingsCardUncompressed()->firstExtension(), "Birthday.cardsU");
  EXPECT_EQ("Card." + jollipostFormats::Pdf()->firstExtension(), "Card.pdf");
  // The lookup ignores case and matches the whole extension: "CARDS" finds the type declared with
  // "cards" and not the one with "cardsU".
  EXPECT_EQ(framework::FileTypes::typeOf(*framework::FolderItem::create("/x/A.CARDS")),
            jollipostFormats::cardsGreetingsCardCompressed());
}
