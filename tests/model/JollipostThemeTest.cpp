/*
 * Compares the list of occasion themes with a fixture file and checks how its titles follow
 * translations. The list and the translations are shared by the whole process, so the test class
 * clears the list before and after each test and resets the translations at the end. Each test
 * then calls makeThemeList itself, after setting up whatever the list should pick up. Expected and
 * actual themes are matched by position, so the order of the fixture's lines matters.
 */
#include "model/jollipostTheme.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework/Localized.h"
#include "tests/support/TestSupport.h"

namespace {

struct expectedTheme {
  std::string id;
  std::string title;
};

// The identifiers and English titles, kept apart from the code in a
// fixture written from the code points (U+FE0F after two of the emoji).
std::vector<expectedTheme> fixtureThemes() {
  std::istringstream lines(testing_support::readFile(testing_support::fixturesPath() + "/model/occasionThemes.tsv"));
  std::vector<expectedTheme> themes;
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    // Splits at the first tab: the identifier stands before it and the rest of the line is the
    // title. A line without a tab is skipped, so the test that compares the table also checks the
    // number read.
    if (tab != std::string::npos) themes.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return themes;
}

// Builds the list afresh for each test.
class OccasionThemes : public ::testing::Test {
 protected:
  void SetUp() override { jollipostTheme::item.clear(); }
  void TearDown() override {
    jollipostTheme::item.clear();
    framework::Localized::reset();
  }
};

}  // namespace

TEST_F(OccasionThemes, ListIsEmptyUntilMadeThenHoldsTheFixedTable) {
  EXPECT_EQ(jollipostTheme::themeCount(), 0);
  jollipostTheme::makeThemeList();

  const std::vector<expectedTheme> expected = fixtureThemes();
  // Both counts are asserted before the loop, because it indexes the list by the fixture's size.
  ASSERT_EQ(expected.size(), 22u);
  ASSERT_EQ(jollipostTheme::themeCount(), 22);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("theme " + std::to_string(i + 1));
    EXPECT_EQ(jollipostTheme::item[i]->ID, expected[i].id);
    EXPECT_EQ(jollipostTheme::item[i]->name, expected[i].title);
  }
  EXPECT_EQ(jollipostTheme::item.back()->ID, jollipostTheme::kMiscellaneousThemeID);
}

TEST_F(OccasionThemes, IdentifiersAndTitlesAreDistinct) {
  jollipostTheme::makeThemeList();
  // A set drops repeats, so a size of 22 means that no two of the 22 themes share a value.
  std::set<std::string> ids;
  std::set<std::string> titles;
  for (const auto& theme : jollipostTheme::item) {
    ids.insert(theme->ID);
    titles.insert(theme->name);
    EXPECT_EQ(theme->ID.size(), 36u) << theme->ID;
  }
  EXPECT_EQ(ids.size(), 22u);
  EXPECT_EQ(titles.size(), 22u);
  // The twelfth theme's title holds a doubled ampersand, which must stay doubled in the stored
  // name.
  EXPECT_NE(jollipostTheme::item[11]->name.find("&&"), std::string::npos);
}

TEST_F(OccasionThemes, TitlesFollowTheLanguageExceptTheTwoFixedOnes) {
  // A language without translations gives the English texts.
  EXPECT_EQ(jollipostTheme::kBirthday("xx"), jollipostTheme::kBirthday("en"));
  EXPECT_EQ(jollipostTheme::kMisc("xx"), "\xF0\x9F\x8E\x88 Other");

  // Translate every localisable title of the current language.
  const std::vector<std::string> keys = {
      "kChristmas",  "kPostCard",     "kValentinesDay",   "kBirthday",        "kEaster",
      "kBaby",       "kMothersDay",   "kFathersDay",      "kCongratualtions", "kGraduation",
      "kInvitation", "kgetWellSoon",  "kThankYou",        "kHalloween",       "kHumor",
      "kMovingHome", "kBlankMessage", "kIncludedArtwork", "kWedding",         "kMisc"};
  const std::string language = framework::Localized::currentLanguage();
  for (const std::string& key : keys) framework::Localized::define(language, "jollipostTheme." + key, "T " + key);
  EXPECT_EQ(jollipostTheme::kBirthday(), "T kBirthday");

  // Built only after the translations are defined, so that they are in force when the list takes
  // its titles.
  jollipostTheme::makeThemeList();
  const std::vector<expectedTheme> english = fixtureThemes();
  for (size_t i = 0; i < english.size(); ++i) {
    SCOPED_TRACE("theme " + std::to_string(i + 1));
    // Positions count from 0, so these are the nineteenth and twenty-first themes. They keep the
    // fixture's title, and the 20 keys above cover the other 20.
    const bool fixed = i == 18 || i == 20;
    if (fixed) {
      EXPECT_EQ(jollipostTheme::item[i]->name, english[i].title);
    } else {
      // Searching backwards from position 0 can match only at the start, which makes this a test
      // for the prefix.
      EXPECT_EQ(jollipostTheme::item[i]->name.rfind("T k", 0), 0u) << jollipostTheme::item[i]->name;
    }
  }
}
