// Building the card shelf page file from a fixture template, a data folder
// of card packages and a style library of the test's own, compared with
// golden pages (the folders' addresses written as {RESOURCES} and {DATA}).
#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Preferences.h"
#include "library/cardShelfBuild.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"
#include "storage/cardManagement.h"
#include "tests/library/StyleLibraryFixtures.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace style_fixtures;
using testing_support::readFile;
using testing_support::writeFile;

const std::string kGetWell = "E0999607-2E9D-4FAC-A556-8C745BBAECFB";
const std::string kPostCards = "B0088889-13CC-4F64-9D35-D719D8C685D7";

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

class CardShelfBuild : public styleLibraryTest {
 protected:
  void SetUp() override {
    styleLibraryTest::SetUp();
    framework::DateTexts::setLocale("en_US");
    framework::DateTexts::setClock([] { return std::make_shared<framework::Date>(2024, 1, 5, 15, 7, 0.0); });
    cardShelfPage::setSubscriptionCheck([this] { return subscribed; });
    writeFile(resourcesPath() + "/links.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>CompanyName</key><string>Pellorin</string>"
              "<key>ProductPage</key><string>https://www.example.invalid/merrowick/</string></dict></plist>\n");
    useFixtureTemplate();
  }
  void TearDown() override {
    cardShelfPage::setSubscriptionCheck(nullptr);
    framework::DateTexts::setClock({});
    framework::DateTexts::setLocale("");
    styleLibraryTest::TearDown();
  }

  void useFixtureTemplate() {
    writeFile(resourcesPath() + "/cardShelfTemplate.html",
              readFile(testing_support::fixturesPath() + "/library/shelfTemplate.html"));
  }

  // A card package (with its description) in its own library folder,
  // changed at the Unix time.
  std::string addCard(const std::string& id, const std::string& name, long modified) {
    const std::string folder = cardManagement::usersCards()->nativePath() + "/" + id;
    makeFolders(folder + "/" + name + ".cardsU");
    const std::string package = folder + "/" + name + ".cardsU";
    writeFile(package + "/_preview.jpg", "jpeg");
    writeFile(package + "/info.plist", "<plist/>");
    utimbuf times{modified, modified};
    utime(package.c_str(), &times);
    return package;
  }

  // The library: birthday with two styles (one hostile name), the theme
  // with "&&" with one, post cards with one, wedding with none, and a
  // user style in birthday.
  void makeStyles() {
    writeAppIndex({entry(1204, "Balloons", {kBirthday}, 1), entry(7, "<img src=x onerror=alert(1)>", {kBirthday}, 1),
                   entry(31, "Get Well", {kGetWell}, 1), entry(55, "Seaside", {kPostCards}, 1)});
    writeUserIndex({entry(900, "Mine", {kBirthday}, 0)});
    stylesManagement::init();
  }

  std::string page() const { return readFile(cardShelfPage::pageFile()->nativePath()); }
  // The page with the folders' addresses as tokens.
  std::string portablePage() const {
    std::string text = page();
    text = replaceAll(text, framework::FolderItem(resourcesPath()).urlPath(), "{RESOURCES}/");
    text = replaceAll(text, Mervane2015::applicationSupport()->urlPath(), "{DATA}/");
    const std::string font = cardShelfPage::currentShelfData().systemFontFamily;
    if (!font.empty()) text = replaceAll(text, "\"" + font + "\"", "\"{SYSTEM FONT}\"");
    return text;
  }
  void expectGolden(const std::string& name) {
    const std::string golden = testing_support::fixturesPath() + "/library/" + name;
    if (std::getenv("MERROWICK_WRITE_GOLDEN")) writeFile(golden, portablePage());
    EXPECT_EQ(portablePage(), readFile(golden)) << name;
  }

  bool subscribed = false;
  testing_support::ScopedEnv tz_{"TZ", "UTC"};
  testing_support::ScopedPreferences preferences_;
  framework::ui::MsgBoxRecorder boxes_;
};

TEST_F(CardShelfBuild, AnEmptyLibraryShowsTheWelcomeTheBlanksAndTheThemes) {
  makeStyles();
  ASSERT_TRUE(cardShelfPage::rebuildPage());
  expectGolden("shelfPage-empty.html");
  const std::string text = page();
  EXPECT_EQ(text.find("myCards"), std::string::npos);
  EXPECT_EQ(text.find(kWedding), std::string::npos) << "a theme without styles is in neither list";
  EXPECT_NE(text.find("Thinking of You &amp; Get Well Soon</a>"), std::string::npos);
  EXPECT_NE(text.find("Thinking of You &amp; Get Well Soon</h2>"), std::string::npos);
  EXPECT_NE(text.find("<a href='ext:subscribe'><input type='button' value='@ Subscribe to our mailling list'></input>"
                      "</a> to get the FREE \"\xF0\x9F\x8C\x85 Post Cards\" templates."),
            std::string::npos);
  EXPECT_EQ(text.find("Seaside"), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex("\xC2\xA9[0-9]{4} Pellorin - ")));
}

TEST_F(CardShelfBuild, CardsAreListedNewestFirstWithEscapedNames) {
  makeStyles();
  addCard("AAAA-1", "Older", 1704467220);
  addCard("BBBB-2", "Tom & <b onmouseover=x>Jerry's \"x\"", 1704467220 + 86400);
  subscribed = true;
  ASSERT_TRUE(cardShelfPage::rebuildPage());
  expectGolden("shelfPage-cards.html");
  const std::string text = page();
  EXPECT_LT(text.find("BBBB-2"), text.find("AAAA-1"));
  EXPECT_NE(text.find("Seaside"), std::string::npos) << "subscribed: the post card styles are listed";
  EXPECT_EQ(text.find("ext:subscribe"), std::string::npos);
  EXPECT_NE(text.find("Jan 5, 2024 at 3:07"), std::string::npos) << text;

  // Every style's identifier is the folder of its preview.
  const std::regex item(
      "newCardWithStyle:([0-9]+)\" style=\"background: url\\('[^']*/styleLibrary/([0-9]+)/preview\\.jpg'\\)");
  int styles = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it, ++styles)
    EXPECT_EQ((*it)[1], (*it)[2]);
  EXPECT_EQ(styles, 5);

  const std::string first = text;
  ASSERT_TRUE(cardShelfPage::rebuildPage());
  EXPECT_EQ(page(), first) << "two builds of the same data are equal";
}

TEST_F(CardShelfBuild, WithAltHeldTheCardsGiveWayToTheWelcome) {
  addCard("AAAA-1", "Card", 1704467220);
  testing_support::FakeInput input;
  input->keys.option = true;
  ASSERT_TRUE(cardShelfPage::rebuildPage());
  const std::string text = page();
  EXPECT_NE(text.find("<a href=\"#myCards\">\xE2\x9C\x89\xEF\xB8\x8F My Creations</a>"), std::string::npos);
  EXPECT_NE(text.find("<div id=\"welcomePage\">"), std::string::npos);
  EXPECT_EQ(text.find("action:AAAA-1"), std::string::npos);
}

TEST_F(CardShelfBuild, AUserStylesPreviewIsInTheUserLibrary) {
  makeStyles();
  ASSERT_TRUE(cardShelfPage::rebuildPage());
  const std::string text = page();
  std::smatch found;
  ASSERT_TRUE(
      std::regex_search(text, found, std::regex("newCardWithStyle:900\" style=\"background: url\\('([^']*)'\\)")));
  const framework::FolderItemPtr file = framework::FolderItem::fromURL(found[1]);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->nativePath(), stylesManagement::userLibraryFolder()->nativePath() + "/900/preview.jpg");
}

TEST_F(CardShelfBuild, AMissingTemplateKeepsThePageAndAppPath) {
  ASSERT_TRUE(cardShelfPage::rebuildPage());
  EXPECT_EQ(Preferences::stringForKey("appPath").toUTF8(), cardShelfPage::executablePath());
  writeFile(cardShelfPage::pageFile()->nativePath(), "old page");
  Preferences::setObjectforKey(framework::Variant(framework::String("/elsewhere/merrowick")), "appPath");
  framework::FolderItem(resourcesPath() + "/cardShelfTemplate.html").remove();

  EXPECT_FALSE(cardShelfPage::rebuildPage());
  EXPECT_FALSE(cardShelfPage::rebuildPage());
  ASSERT_EQ(boxes_.texts().size(), 2u) << "the message once per attempt";
  EXPECT_EQ(boxes_.texts()[0],
            "Critical Error; cannot access key compnents within the application. Please re-install \"" +
                Mervane2015::localizedAppName().toUTF8() + "\".");
  EXPECT_EQ(page(), "old page");
  EXPECT_EQ(Preferences::stringForKey("appPath").toUTF8(), "/elsewhere/merrowick");
}

}  // namespace
