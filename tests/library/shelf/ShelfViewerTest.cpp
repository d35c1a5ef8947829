// The card shelf in its viewer: hostile names, when the page is built and
// reloaded, where each link leads, no context menu or selection, and how
// it looks.
#include <QContextMenuEvent>
#include <QImage>
#include <QJsonArray>
#include <algorithm>
#include <cstdlib>
#include <regex>

#include <unistd.h>

#include "bridge/cocoa/Preferences.h"
#include "tests/library/shelf/ShelfFixture.h"

namespace {

using namespace shelf_fixtures;
using style_fixtures::entry;
using style_fixtures::kBirthday;

// Becomes a folder name on disk, so it can hold quotes and brackets but no slash, and therefore no
// closing tag.
const std::string kHostileCard = "Tom & <b onmouseover=x>Jerry's \"x\"";
const std::string kHostileStyle = "<img src=x onerror=alert(1)>";
// If the page took this as markup, the failing image would set window.sentinel, which a test can
// then read.
const std::string kSentinelStyle = "<img src=x onerror=window.sentinel=1>";

std::vector<std::string> texts(const QJsonArray& array) {
  std::vector<std::string> result;
  for (const QJsonValue& v : array) result.push_back(v.toString().toStdString());
  return result;
}

// Doesn't load the page in SetUp, because several tests have to lay out cards and styles or open a
// log capture first.
class ShelfViewer : public shelfTest {};

TEST_F(ShelfViewer, HostileNamesShowAsWrittenAndAddNoMarkup) {
  addStyles({entry(7, kHostileStyle, {kBirthday}, 1), entry(8, kSentinelStyle, {kBirthday}, 1)});
  const framework::FolderItemPtr package = addCard("C1", kHostileCard);
  load();
  // Collects everything in one script, so that all the checks look at the same state of the page.
  const QJsonObject dom = evaluateJSON(
      "{cards: Array.from(document.querySelectorAll('li[id]')).map(e => e.id),"
      " names: Array.from(document.querySelectorAll('a')).map(a => a.textContent),"
      " hrefs: Array.from(document.querySelectorAll('a')).map(a => a.getAttribute('href')),"
      " urls: Array.from(document.querySelectorAll('[style]')).map(e => e.style.backgroundImage),"
      " markup: document.querySelectorAll('img, b').length, sentinel: typeof window.sentinel}");
  EXPECT_EQ(texts(dom["cards"].toArray()), std::vector<std::string>{"C1"});
  const std::vector<std::string> names = texts(dom["names"].toArray());
  for (const std::string& name : {kHostileCard, kHostileStyle, kSentinelStyle}) {
    SCOPED_TRACE(name);
    // textContent is the text after parsing, so finding the name unchanged means its special
    // characters were escaped exactly once.
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
  }
  // The names hold b and img tags, so a single such element in the page would mean that a name was
  // read as markup.
  EXPECT_EQ(dom["markup"].toInt(), 0);
  EXPECT_EQ(dom["sentinel"].toString(), "undefined");

  for (const std::string& href : texts(dom["hrefs"].toArray())) {
    SCOPED_TRACE(href);
    if (href.rfind("file:", 0) == 0) {
      const framework::FolderItemPtr item = framework::FolderItem::fromURL(href);
      ASSERT_TRUE(item);
      // There is only one card, so each file link has to lead back to it, despite the quotes and
      // brackets in its path.
      EXPECT_EQ(item->nativePath(), package->nativePath());
    } else {
      // Apart from file links, only these forms may occur: a fragment, the menu of C1, the two
      // styles added above and the blank formats.
      EXPECT_TRUE(std::regex_match(href, std::regex("#.*|action:C1|newCardWithStyle:(7|8|blank[A-Za-z]+)")));
    }
  }
  // The browser reports a background image as url("..."). A quote that broke out of the style
  // would leave a value that doesn't fit this pattern.
  const std::regex url("url\\(\"(.*)\"\\)");
  for (const std::string& css : texts(dom["urls"].toArray())) {
    SCOPED_TRACE(css);
    std::smatch found;
    ASSERT_TRUE(std::regex_match(css, found, url));
    const framework::FolderItemPtr item = framework::FolderItem::fromURL(found[1]);
    ASSERT_TRUE(item);
    const std::string path = item->nativePath();
    // An image may come only from the card's own preview or from the resources folder.
    EXPECT_TRUE(path == package->nativePath() + "/_preview.jpg" || path.rfind(resources() + "/", 0) == 0) << path;
  }
}

TEST_F(ShelfViewer, DisplayBuildsOnlyWhatIsStale) {
  framework::SystemLog::Capture log;
  // The marker lives in the page's window object and is lost when the page is loaded anew, which
  // makes it the test for a reload.
  const auto marked = [&] { return evaluate("window.marker === 1").toBool(); };
  // Scrolls down as well, so that a later position of 0 shows that the shelf went back to the top.
  const auto mark = [&] { evaluate("window.marker = 1; window.scrollTo(0, 200);"); };
  const auto reloaded = [&] { return processEventsUntil([&] { return !marked(); }, 20000); };

  SCOPED_TRACE("page missing: built and loaded, rebuild stays");
  shelf.rebuild = true;
  load();
  // The missing page file is dealt with first, and that path leaves the flag alone, so the next
  // display builds once more.
  EXPECT_TRUE(shelf.rebuild);
  EXPECT_TRUE(cardAndStyleManager::pageFile()->exists());

  SCOPED_TRACE("rebuild set: built, scrolled to the top, reloaded, cleared");
  mark();
  // Added after the page was built, so its entry can appear only through a new build.
  addCard("C2", "Fresh");
  shelf.displayShelf(false);
  EXPECT_FALSE(shelf.rebuild);
  ASSERT_TRUE(reloaded());
  // The old page is gone by now, but the new one may not have its entries yet, so this waits too.
  ASSERT_TRUE(processEventsUntil([&] { return evaluate("document.getElementById('C2') !== null").toBool(); }));
  EXPECT_EQ(evaluate("window.scrollY").toInt(), 0);

  SCOPED_TRACE("appPath differs: rebuilt");
  mark();
  // A page built under another program path counts as stale. The build then stores the current
  // path, as the check below shows.
  Preferences::setObjectforKey(framework::Variant(framework::String("/elsewhere/merrowick")), "appPath");
  shelf.displayShelf(false);
  ASSERT_TRUE(reloaded());
  EXPECT_EQ(Preferences::stringForKey("appPath").toUTF8(), cardShelfPage::executablePath());

  SCOPED_TRACE("nothing stale and the page loaded: the log line, no reload");
  // The reload before has wiped the marker, so it is set again.
  mark();
  log.clear();
  shelf.displayShelf(false);
  // Nothing signals that a reload did not happen, so the full half second is spent to give one the
  // chance.
  processEventsUntil([] { return false; }, 500);
  EXPECT_TRUE(marked());
  EXPECT_EQ(log.count("cardAndStyleManager.displayShelf nothing"), 1);

  SCOPED_TRACE("no data folder, so no page file: the log line");
  // HOME has to be emptied too, since it is the usual fallback when XDG_DATA_HOME is empty.
  testing_support::ScopedEnv noData("XDG_DATA_HOME", "");
  testing_support::ScopedEnv noHome("HOME", "");
  shelf.rebuild = true;
  shelf.displayShelf(false);
  EXPECT_EQ(log.count("cardAndStyleManager.displayShelf pagefile = nil"), 1);
  // Nothing could be built, so the request for a rebuild stays pending.
  EXPECT_TRUE(shelf.rebuild);
}

TEST_F(ShelfViewer, LinksLeadWhereTheyMayAndNowhereElse) {
  framework::SystemLog::Capture log;
  const framework::FolderItemPtr package = addCard("C1", "My Card");
  // Has the name of a package but lies beside the card library instead of in it.
  style_fixtures::makeFolders(data() + "/Outside.cardsU");
  load();
  // Taken before the first click; after each row the viewer must still be at this address.
  const std::string page = shelf.mainFrameURL();
  // A link to click and the sign that it has been dealt with. Where nothing may happen, the
  // condition is constantly false and the row waits its full time, so that a late effect would
  // still be caught.
  struct row {
    std::string name, href;
    std::function<bool()> happened;
  };
  // The rows run in order on one shelf and their counts add up: the second web address expects two
  // opened in all, so a row can't be moved or left out alone.
  const std::vector<row> rows = {
      {"HTTP goes to the browser", "HTTP://example.invalid/a", [&] { return opened.addresses().size() == 1; }},
      {"https goes to the browser", "https://example.invalid/b", [&] { return opened.addresses().size() == 2; }},
      {"a style with a second colon", "newCardWithStyle:12:x",
       [&] { return events.newCards == std::vector<std::string>{"12"}; }},
      {"a blank format", "newCardWithStyle:blankSquare",
       [&] {
         // Still holds "12" from the row before, where the part after the second colon was
         // dropped.
         return events.newCards == std::vector<std::string>{"12", "blankSquare"};
       }},
      {"no identifier is refused and logged",
       "newCardWithStyle:", [&] { return log.contains("cardAndStyleManager.CancelLoad refused newcardwithstyle:"); }},
      {"a path is refused", "newCardWithStyle:../x", [&] { return log.lines().size() >= 2; }},
      {"javascript is refused", "javascript:window.sentinel=1", [] { return false; }},
      {"a library package opens", package->urlPath(), [&] { return events.openedCards.size() == 1; }},
      {"another folder: nothing", framework::FolderItem(data()).urlPath(), [] { return false; }},
      {"a package outside the library: nothing", framework::FolderItem(data() + "/Outside.cardsU").urlPath(),
       [] { return false; }},
      {"the external action", "ext:subscribe",
       [&] { return events.external == std::vector<std::string>{"subscribe"}; }},
      {"a card ID with a path", "action:../../x", [&] { return boxes.texts().size() == 1; }},
      {"a card ID with a slash", "action:a/b", [&] { return boxes.texts().size() == 2; }},
      {"data is refused", "data:text/html,<b>x</b>", [] { return false; }},
      {"ftp is refused", "ftp://example.invalid/x", [] { return false; }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The link is made and clicked inside the page, so it takes the same way as a user's click.
    // Writing the address as JSON keeps its quotes from ending the script's string.
    evaluate("(function() { var a = document.createElement('a'); a.href = " +
             QJsonDocument(QJsonArray{QString::fromStdString(r.href)}).toJson(QJsonDocument::Compact).toStdString() +
             "[0]; document.body.appendChild(a); a.click(); })()");
    // The result is not checked here. The totals after the loop decide, and they also catch an
    // effect that came twice or in the wrong row.
    processEventsUntil(r.happened, 1500);
    EXPECT_EQ(shelf.mainFrameURL(), page) << "nothing was loaded";
  }
  EXPECT_EQ(opened.addresses().size(), 2u);
  EXPECT_EQ(events.newCards, (std::vector<std::string>{"12", "blankSquare"}));
  ASSERT_EQ(events.openedCards.size(), 1u);
  EXPECT_EQ(framework::FolderItem::fromURL(events.openedCards[0])->nativePath(), package->nativePath());
  // The blank in "My Card" reaches the owner still escaped, so the owner gets an address and not a
  // path.
  EXPECT_NE(events.openedCards[0].find("%20"), std::string::npos);
  EXPECT_EQ(events.external, std::vector<std::string>{"subscribe"});
  ASSERT_EQ(boxes.texts().size(), 2u);
  EXPECT_EQ(boxes.texts()[0].rfind("Unable to find the card with ID \"", 0), 0u);
  EXPECT_TRUE(cardManagement::findCardByID("C1"));
  EXPECT_EQ(log.count("cardAndStyleManager.CancelLoad refused newcardwithstyle:"), 1);
  EXPECT_EQ(evaluate("typeof window.sentinel").toString(), "undefined") << "a javascript: link runs nothing";

  SCOPED_TRACE("the page file with a fragment loads");
  // Moving within the page is the one navigation that must go through, or the shelf's own fragment
  // links would be dead.
  evaluate("location.href = '#blank';");
  EXPECT_TRUE(processEventsUntil([&] { return shelf.mainFrameURL() == page + "#blank"; }));
}

// Turns a text into a script expression: the text C1 becomes ["C1"][0]. The array is needed
// because a JSON document in Qt holds an array or an object at its top, not a bare string.
std::string scriptText(const std::string& text) {
  return QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact).toStdString() + "[0]";
}

TEST_F(ShelfViewer, EachCardOfAnOddLibraryReachesItsOwnMenuAndOnlyIt) {
  const std::string library = cardManagement::usersCards()->nativePath();
  // Card IDs that would go wrong if they were unescaped once too often, cut at a blank, taken for
  // an address scheme or written into the page as markup.
  const std::vector<std::string> names = {"%2e%2e", "a b", "javascript:alert(1)", "\"><b>"};
  std::vector<framework::FolderItemPtr> packages;
  for (const std::string& name : names) packages.push_back(addCard(name, "Card"));
  style_fixtures::makeFolders(data() + "/Outside/Away.cardsU");
  style_fixtures::makeFolders(library + "/L");
  // The link lies in the library but its target does not, so the package must be left out.
  ASSERT_EQ(symlink((data() + "/Outside/Away.cardsU").c_str(), (library + "/L/Away.cardsU").c_str()), 0);
  style_fixtures::makeFolders(library + "/I");
  // A second way to a card that is already in the library; it must not be listed again.
  ASSERT_EQ(symlink(packages[1]->nativePath().c_str(), (library + "/I/Alias.cardsU").c_str()), 0);
  // Opened before the page is built, because the entry about the left-out package is written
  // during loading.
  framework::SystemLog::Capture log;
  load();

  SCOPED_TRACE("listed: each card once, the link from outside not at all, and logged once");
  std::vector<std::string> expectedIDs;
  // The page doesn't use the raw folder name as an element ID, so the expected IDs go through the
  // same conversion.
  for (const std::string& name : names) expectedIDs.push_back(cardShelfPage::pageCardID(name));
  std::vector<std::string> ids =
      texts(evaluateJSON("{ids: Array.from(document.querySelectorAll('li[id]')).map(e => e.id)}")["ids"].toArray());
  // Only the set of cards matters here, so both lists are sorted. A card listed twice would still
  // show as an extra entry.
  std::sort(ids.begin(), ids.end());
  std::sort(expectedIDs.begin(), expectedIDs.end());
  EXPECT_EQ(ids, expectedIDs);
  EXPECT_EQ(log.count("cardManagement.cardFiles left out " + library +
                      "/L/Away.cardsU: it is no card package inside the card library"),
            1);

  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    chooseFromMenu("Export card...");
    // Clicks the entry's own menu link, which tests the whole way from the ID written into the
    // page back to the package on disk.
    evaluate("document.getElementById(" + scriptText(cardShelfPage::pageCardID(names[i])) +
             ").querySelector('a[href^=\"action:\"]').click()");
    ASSERT_TRUE(processEventsUntil([&] { return events.exported.size() == i + 1; }, 5000));
    // The packages were added in the order of the names, so export i has to be package i. Another
    // one would mean that the menu acted on the wrong card.
    EXPECT_EQ(events.exported[i], packages[i]->nativePath());
  }
  EXPECT_TRUE(boxes.texts().empty());

  SCOPED_TRACE("the folder of the link from outside has no menu");
  // The page has no entry for L, so the link has to be made by hand.
  evaluate(
      "(function() { var a = document.createElement('a'); a.href = 'action:L'; document.body.appendChild(a);"
      " a.click(); })()");
  ASSERT_TRUE(processEventsUntil([&] { return boxes.texts().size() == 1; }, 5000));
  EXPECT_EQ(boxes.texts()[0], "Unable to find the card with ID \"L\".");
  EXPECT_EQ(events.exported.size(), names.size());
  EXPECT_TRUE(framework::FolderItem(data() + "/Outside/Away.cardsU").exists());

  SCOPED_TRACE("removing a card marks its own entry");
  dialogs.answerWith({framework::ui::MessageDialogActionButton});
  chooseFromMenu("Remove card...");
  // The menu takes the raw card ID, while the entry is looked up below by its converted one. The
  // removal has to get from one to the other.
  shelf.showCardMenu(names[3]);
  EXPECT_FALSE(packages[3]->exists());
  EXPECT_TRUE(processEventsUntil([&] {
    return evaluate("document.getElementById(" + scriptText(cardShelfPage::pageCardID(names[3])) + ").className")
               .toString() == "dead";
  }));
  // Exactly one entry is marked, so the odd characters in the ID didn't make the marking hit a
  // neighbour.
  EXPECT_EQ(evaluate("document.querySelectorAll('.dead').length").toInt(), 1);
}

TEST_F(ShelfViewer, NoContextMenuAndNothingSelects) {
  addCard("C1", "Card");
  load();
  // The web view passes its input to an inner widget, its focus proxy. An event sent to the outer
  // widget would not test the page.
  QWidget* target = shelf.focusProxy() ? shelf.focusProxy() : &shelf;
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(50, 50), target->mapToGlobal(QPoint(50, 50)));
  QApplication::sendEvent(target, &menu);
  // Ends early if a menu does appear; otherwise half a second passes before its absence is
  // accepted.
  processEventsUntil([] { return QApplication::activePopupWidget() != nullptr; }, 500);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  shelf.selectAll();
  // Selecting is carried out by the page later, so the selection is given time to appear before it
  // is found empty.
  processEventsUntil([] { return false; }, 500);
  EXPECT_TRUE(shelf.page()->selectedText().isEmpty()) << shelf.page()->selectedText().toStdString();
}

TEST_F(ShelfViewer, SectionHeadersShowTheirColour) {
  addCard("C1", "Card");
  load();
  // The browser's rectangle object can be written as JSON, so its position arrives as plain
  // numbers.
  const QJsonObject box = evaluateJSON("document.querySelector('h2').getBoundingClientRect()");
  // Leaves the page time to be painted; a loaded page is not necessarily on the screen yet.
  processEventsUntil([] { return false; }, 300);
  const QImage shot = shelf.grab().toImage();
  if (const char* path = std::getenv("MERROWICK_SHELF_SCREENSHOT")) shot.save(path);  // to look at it
  // Four pixels in from the corner, to hit the header's background instead of its edge. The page's
  // coordinates are used directly as image pixels, which supposes an unscrolled page at a scale of
  // one.
  const QPoint inside(int(box["left"].toDouble()) + 4, int(box["top"].toDouble()) + 4);
  // Without this a header outside the picture would be read as an invalid colour and look like a
  // wrong one.
  ASSERT_TRUE(shot.rect().contains(inside));
  EXPECT_EQ(shot.pixelColor(inside).name().toStdString(), "#5b7fa6");
}

}  // namespace
