// Where a link of the card shelf leads, decided before anything loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "library/cardShelfLinks.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/SystemLog.h"
#include "tests/library/StyleLibraryFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using cardShelfLinks::action;
using style_fixtures::makeFolders;

TEST(CardShelfLinks, Routes) {
  testing_support::TempDir dir;
  const std::string library = dir.file("cardStorage");
  makeFolders(library + "/C1/My Card.cardsU");
  testing_support::writeFile(library + "/C1/My Card.cardsU/info.plist", "<plist/>");
  makeFolders(library + "/C1/plain");
  makeFolders(dir.file("Outside.cardsU"));
  makeFolders(dir.file("elsewhere/C9/Linked.cardsU"));
  ASSERT_EQ(symlink(dir.file("elsewhere/C9").c_str(), (library + "/C9").c_str()), 0);
  makeFolders(library + "/C3");
  ASSERT_EQ(symlink((library + "/C1/My Card.cardsU").c_str(), (library + "/C3/Inside.cardsU").c_str()), 0);
  makeFolders(library + "/C4");
  ASSERT_EQ(symlink(dir.file("Outside.cardsU").c_str(), (library + "/C4/Outside.cardsU").c_str()), 0);
  for (const char* name : {"a b", "%2e%2e", "javascript:alert(1)", "\"><b>"}) {
    makeFolders(library + "/" + name + "/X.cardsU");
    testing_support::writeFile(library + "/" + name + "/X.cardsU/info.plist", "<plist/>");
  }
  const std::string page = dir.file("cardList.html");
  testing_support::writeFile(page, "<html></html>");
  const std::string base = "file://" + dir.path();

  struct row {
    const char* name;
    std::string url;
    action what;
    std::string value;
  };
  const std::vector<row> rows = {
      {"web address in capitals", "HTTP://example.invalid/a", action::browser, "HTTP://example.invalid/a"},
      {"https", "https://example.invalid/", action::browser, "https://example.invalid/"},
      {"https in mixed capitals", "hTtPs://example.invalid/", action::browser, "hTtPs://example.invalid/"},
      {"a scheme with a long s", "HTTP\xC5\xBF://x", action::refuse, ""},
      {"a file scheme with a long s", "\xC5\xBFile:///etc/passwd", action::refuse, ""},
      {"style up to the second colon", "newCardWithStyle:12:x", action::newCard, "12"},
      {"blank format", "newcardwithstyle:blankSquare", action::newCard, "blankSquare"},
      {"no identifier", "newCardWithStyle:", action::refuse, ""},
      {"a path as identifier", "newCardWithStyle:../x", action::refuse, ""},
      {"library package, encoded blank", base + "/cardStorage/C1/My%20Card.cardsU/", action::openCard,
       base + "/cardStorage/C1/My%20Card.cardsU/"},
      {"package without its slash", base + "/cardStorage/C1/My%20Card.cardsU", action::refuse, ""},
      {"another folder of a card", base + "/cardStorage/C1/plain/", action::refuse, ""},
      {"a package outside the library", base + "/Outside.cardsU/", action::refuse, ""},
      {"a package reached through a link leaves the library", base + "/cardStorage/C9/Linked.cardsU/", action::refuse,
       ""},
      {"a package linked from outside", base + "/cardStorage/C4/Outside.cardsU/", action::refuse, ""},
      {"a link inside the library opens the card it leads to", base + "/cardStorage/C3/Inside.cardsU/",
       action::openCard, framework::FolderItem(library + "/C1/My Card.cardsU").urlPath()},
      {"a climb", base + "/cardStorage/C1/../../Outside.cardsU/", action::refuse, ""},
      {"an encoded climb", base + "/cardStorage/C1/%2e%2e/%2E%2E/Outside.cardsU/", action::refuse, ""},
      {"a file outside", "file:///etc/passwd", action::refuse, ""},
      {"the page file", base + "/cardList.html", action::load, base + "/cardList.html"},
      {"the page file with a fragment", base + "/cardList.html#blank", action::load, base + "/cardList.html#blank"},
      {"another file", base + "/other.html", action::refuse, ""},
      {"external action", "ext:subscribe", action::external, "subscribe"},
      {"card menu", "action:C1", action::cardMenu, "C1"},
      {"card ID climbing out", "action:../../x", action::missingCard, "../../x"},
      {"card ID with a slash", "action:a/b", action::missingCard, "a/b"},
      {"card ID of no folder", "action:C2", action::missingCard, "C2"},
      {"card folder reached through a link", "action:C9", action::missingCard, "C9"},
      {"card folder whose package is linked from outside", "action:C4", action::missingCard, "C4"},
      {"an encoded parent folder", "action:%2e%2e", action::missingCard, ".."},
      {"an encoded climb as card ID", "action:%2e%2e%2F%2e%2e%2Fx", action::missingCard, "../../x"},
      {"card folder \"a b\"", "action:a%20b", action::cardMenu, "a b"},
      {"card folder \"%2e%2e\"", "action:%252e%252e", action::cardMenu, "%2e%2e"},
      {"card folder \"javascript:alert(1)\"", "action:javascript%3Aalert%281%29", action::cardMenu,
       "javascript:alert(1)"},
      {"card folder '\"><b>'", "action:%22%3E%3Cb%3E", action::cardMenu, "\"><b>"},
      {"javascript", "javascript:alert(1)", action::refuse, ""},
      {"data", "data:text/html,x", action::refuse, ""},
      {"ftp", "ftp://example.invalid/x", action::refuse, ""},
      {"no scheme at all", "about", action::refuse, ""},
  };
  framework::SystemLog::Capture log;
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const cardShelfLinks::route route = cardShelfLinks::routeLink(r.url, page, library);
    EXPECT_EQ(int(route.what), int(r.what));
    if (r.what != action::refuse) {
      EXPECT_EQ(route.value, r.value);
    }
  }
  EXPECT_EQ(log.count("cardAndStyleManager.CancelLoad refused newCardWithStyle:"), 1);
  EXPECT_EQ(log.count("cardAndStyleManager.CancelLoad refused newCardWithStyle:../x"), 1);
}

TEST(CardShelfLinks, CardIDsAndStyleIdentifiers) {
  for (const char* id : {"", ".", "..", "a/b", "a\\b", "a\nb", "a\x7F"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(cardShelfLinks::isPlainCardID(id));
  }
  EXPECT_TRUE(cardShelfLinks::isPlainCardID("5E60DA85-86B4-49EC-B654-0CE2B5399823"));
  EXPECT_TRUE(cardShelfLinks::isStyleIdentifier("0012"));
  EXPECT_TRUE(cardShelfLinks::isStyleIdentifier("BLANKPORTRAIT"));
  EXPECT_FALSE(cardShelfLinks::isStyleIdentifier("12a"));
  EXPECT_FALSE(cardShelfLinks::isStyleIdentifier("-1"));
  EXPECT_EQ(cardShelfLinks::schemeOf("about"), "about");
  EXPECT_EQ(cardShelfLinks::valueOf("about"), "");
  EXPECT_EQ(cardShelfLinks::valueOf("a:b:c"), "b");
  EXPECT_EQ(cardShelfLinks::valueOf("a:%25b%3Ac:d"), "%b:c") << "decoded once, after the cut";
}

}  // namespace
