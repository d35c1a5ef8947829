/*
 * Checks the display texts made for files: names without extension, paths shortened with "~", and
 * dates told relative to today. The results depend on surroundings that the tests pin down first:
 * HOME for the paths, and the clock, locale and time zone for the dates. The date fixture replaces
 * the clock and locale in DateTexts, which are shared, and resets both after each test.
 */
#include "bridge/cocoa/FolderitemExtensions.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>

#include "bridge/cocoa/Mervane2015Names.h"
#include "platform/framework/DateTexts.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::FolderItem;

struct NameCase {
  const char* name;
  const char* withoutExtension;
  const char* bridgeForm;
};

// Two functions cut the extension and differ in one case: for "notes." the first keeps the dot and
// the second drops it. In ".hidden" the only dot comes first, so everything counts as extension
// and nothing is left.
TEST(FolderitemExtensions, FileNameWithoutExtensionCutsTheLastExtensionOnly) {
  const NameCase cases[] = {
      {"photo.jpg", "photo", "photo"},
      {"archive.tar.gz", "archive.tar", "archive.tar"},
      {"README", "README", "README"},
      {"notes.", "notes.", "notes"},
      {".hidden", "", ""},
      {"\u00e9t\u00e9.png", "\u00e9t\u00e9", "\u00e9t\u00e9"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is made up; only the name is used, so no file has to exist.
    const auto item = FolderItem::create(std::string("/nowhere/") + c.name);
    EXPECT_EQ(FolderitemExtensions::FileNameWithoutExtension(item).toUTF8(), c.withoutExtension);
    EXPECT_EQ(Mervane2015::nameWithoutExtension(item).toUTF8(), c.bridgeForm);
  }
}

// The home folder is matched without regard to letter case, but the match must end at a folder
// boundary. A plain prefix test would turn /home/ann2/x into "~2/x".
TEST(FolderitemExtensions, RelativePathShortensOnlyTheHomeFolder) {
  testing_support::ScopedEnv home("HOME", "/home/ann");
  const struct {
    const char* label;
    const char* path;
    const char* expected;
  } cases[] = {
      {"inside home", "/home/ann/Cards/x", "~/Cards/x"},
      {"home itself", "/home/ann", "~"},
      {"outside", "/srv/cards/x", "/srv/cards/x"},
      {"letter case differs", "/HOME/Ann/Cards/x", "~/Cards/x"},
      {"sibling sharing the home's start", "/home/ann2/x", "/home/ann2/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(FolderitemExtensions::RelativePath(FolderItem::create(c.path)).toUTF8(), c.expected);
  }
}

class RelativeDateTime : public ::testing::Test {
 protected:
  void SetUp() override { framework::DateTexts::setLocale("en_US"); }
  void TearDown() override {
    // An empty function takes the fixed clock away again; otherwise later tests would go on seeing
    // this test's date.
    framework::DateTexts::setClock({});
    framework::DateTexts::setLocale("");
  }
  static void seenAt(int year, int month, int day, int hour, int minute) {
    framework::DateTexts::setClock(
        [=] { return std::make_shared<framework::Date>(year, month, day, hour, minute, 0.0); });
  }
  // The expected time comes from QLocale itself, so the tests do not depend on which space or
  // AM/PM spelling its locale data uses.
  static std::string timeOf(int hour, int minute) {
    return QLocale(QStringLiteral("en_US")).toString(QTime(hour, minute), QLocale::ShortFormat).toStdString();
  }
  static std::string told(int year, int month, int day, int hour, int minute) {
    return FolderitemExtensions::RelativeDateTime(
               std::make_shared<framework::Date>(year, month, day, hour, minute, 0.0))
        .toUTF8();
  }
};

TEST_F(RelativeDateTime, DaysAreCountedByCalendarDate) {
  seenAt(2024, 1, 1, 10, 0);  // a Monday
  EXPECT_EQ(told(2024, 1, 1, 8, 15), "Today at " + timeOf(8, 15));
  EXPECT_EQ(told(2023, 12, 31, 23, 30), "Yesterday at " + timeOf(23, 30));
  EXPECT_EQ(told(2024, 1, 2, 9, 0), "Tomorrow at " + timeOf(9, 0));
  EXPECT_EQ(told(2023, 12, 29, 12, 0), "Last Friday at " + timeOf(12, 0));
  // Seven days back is the last day told by its weekday, even though that is today's weekday too.
  // The eighth, 24 December, gets the full date.
  EXPECT_EQ(told(2023, 12, 25, 7, 5), "Last Monday at " + timeOf(7, 5));
  EXPECT_EQ(told(2023, 12, 24, 7, 5), "Dec 24, 2023 at " + timeOf(7, 5));
  EXPECT_EQ(told(2024, 1, 3, 9, 0), "Last Wednesday at " + timeOf(9, 0));

  // Crossing into a new year shows that days are not told apart by their number within the year,
  // which would drop from 366 to 1 here.
  seenAt(2021, 1, 1, 9, 0);
  EXPECT_EQ(told(2020, 12, 31, 18, 0), "Yesterday at " + timeOf(18, 0));
}

// Only eight and a half hours pass between the two times, because the clocks go forward that
// night. The date has changed, so the answer is still "Yesterday".
TEST_F(RelativeDateTime, ASummerTimeChangeCountsNoDay) {
  testing_support::ScopedEnv zone("TZ", "Europe/Berlin");
  seenAt(2024, 3, 31, 9, 0);
  EXPECT_EQ(told(2024, 3, 30, 23, 30), "Yesterday at " + timeOf(23, 30));
}

}  // namespace
