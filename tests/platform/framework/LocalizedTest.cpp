/*
 * Writes small tab-separated catalogues into a temporary resources folder and checks which text a
 * name gets for a language. A lookup goes from the region's catalogue to that of the language and
 * ends at the default passed by the caller. Loaded catalogues are kept in state shared by the
 * whole process, so the fixture calls reset before and after each of its tests. The last two tests
 * need no catalogue: they check the form of the current language and the filling in of
 * placeholders.
 */
#include "platform/framework/Localized.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/SystemLog.h"
#include "tests/support/TestSupport.h"

namespace Localized = framework::Localized;

namespace {

FRAMEWORK_K(kGreeting, "testModule.kGreeting", "Hello")

// A resources folder of its own with a German and an Austrian catalogue.
class LocalizedCatalogue : public testing::Test {
 protected:
  // The environment variable is already set here, because members are constructed before SetUp
  // runs.
  void SetUp() override {
    std::filesystem::create_directories(dir_.file("localization"));
    write("de",
          "# comment line\ttab\n"
          "testModule.kGreeting\tHallo\r\n"
          "testModule.kLines\tZeile eins\\nZeile\\tzwei \\\\ Ende\n"
          "\n"
          "no tab on this line\n"
          "testModule.kEmpty\t\n");
    write("de_AT", "testModule.kGreeting\tServus\n");
    Localized::reset();
  }
  void TearDown() override { Localized::reset(); }

  void write(const std::string& language, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // lookup reads it. Binary mode keeps the line ends as given.
    std::ofstream(dir_.file("localization/" + language + ".tsv"), std::ios::binary) << text;
  }

  // Must stay ahead of resources_, whose initializer uses the folder's path.
  testing_support::TempDir dir_;
  testing_support::ScopedEnv resources_{"MERROWICK_RESOURCES", dir_.path().c_str()};
};

}  // namespace

TEST_F(LocalizedCatalogue, LooksUpByLanguageAndFallsBack) {
  // Starts before the first lookup, since the ignored line is reported when the catalogue is
  // loaded and that happens once.
  framework::SystemLog::Capture log;
  struct Case {
    const char* name;
    const char* language;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"testModule.kGreeting", "de", "Hallo"},
      {"testModule.kGreeting", "de_AT", "Servus"},
      {"testModule.kGreeting", "de-CH", "Hallo"},  // region without a file: the language
      {"testModule.kGreeting", "fr", "default"},
      {"testModule.kLines", "de", "Zeile eins\nZeile\tzwei \\ Ende"},
      {"testModule.kLines", "de_AT", "Zeile eins\nZeile\tzwei \\ Ende"},
      {"testModule.kEmpty", "de", "default"},
      {"# comment line", "de", "default"},
      {"testModule.kMissing", "de", "default"},
      {"testModule.kGreeting", "../localization/de", "default"},  // never a path
  };
  for (const Case& c : cases) EXPECT_EQ(Localized::lookup(c.name, "default", c.language), c.expected) << c.language;
  EXPECT_TRUE(log.contains("Localized.loadCatalogue ignored line 5 of "));
  EXPECT_EQ(kGreeting("de"), "Hallo");
  EXPECT_EQ(kGreeting("es"), "Hello");
  EXPECT_EQ(kGreeting(), Localized::lookup("testModule.kGreeting", "Hello", Localized::currentLanguage()));
}

TEST_F(LocalizedCatalogue, LoadsEachCatalogueOnce) {
  EXPECT_EQ(kGreeting("de"), "Hallo");
  // The changed file goes unnoticed, as the catalogue is already in memory. A text given by define
  // replaces the loaded one, and reset drops both, so that the next lookup reads the new file.
  write("de", "testModule.kGreeting\tGuten Tag\n");
  EXPECT_EQ(kGreeting("de"), "Hallo");
  Localized::define("de", "testModule.kGreeting", "Moin");
  EXPECT_EQ(kGreeting("de"), "Moin");
  Localized::reset();
  EXPECT_EQ(kGreeting("de"), "Guten Tag");
}

TEST(Localized, CurrentLanguageIsACode) {
  std::string language = Localized::currentLanguage();
  ASSERT_FALSE(language.empty());
  // Neither a region nor an encoding may be left on: of a locale name such as de_AT.UTF-8 only
  // "de" would pass.
  EXPECT_EQ(language.find_first_of("_-.@"), std::string::npos) << language;
}

TEST(Localized, ReplacesPlaceholders) {
  // A name may be given with or without its angle brackets. The file name's value contains
  // "<date>", which is also a name here, to show that inserted text is not searched again.
  const std::map<std::string, std::string> values = {{"appName", "Merrowick"},
                                                     {"<fileName>", "Card <date>.cards"},
                                                     {"date", "1 May"},
                                                     {"year", "2024"},
                                                     {"count", "3"}};
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"<appName> could not open <fileName>.", "Merrowick could not open Card <date>.cards."},
      {"\xC2\xA9 <year> <APPNAME>", "\xC2\xA9 2024 Merrowick"},
      {"<count> cards on <date>", "3 cards on 1 May"},
      {"<<appName>>", "<Merrowick>"},
      {"<unknown> and <appName", "<unknown> and <appName"},
      {"", ""},
  };
  // Names match without regard to case. An unknown name, or one without its closing bracket, stays
  // in the text as it is.
  for (const Case& c : cases) EXPECT_EQ(Localized::replacePlaceholders(c.text, values), c.expected) << c.text;
  EXPECT_EQ(Localized::replacePlaceholders("<appName>", {}), "<appName>");
}
