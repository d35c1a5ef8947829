// A first start on a fresh home: the shelf with its welcome block, the
// blank formats and the shipped styles of every occasion theme with their
// previews; the window's title, menus and toolbar; and nothing written but
// the preferences and the shelf page.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QToolBar>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/MenuBar1.h"
#include "app/mainWindow.h"
#include "library/cardAndStyleManager.h"
#include "platform/framework/Resources.h"
#include "tests/journeys/Program.h"

namespace {

namespace fs = std::filesystem;

// Works in two scripts, since images load after a script has returned. The first starts the loads
// and leaves its tally in window.journeyPreviews, a global of the page; the wait polls that tally,
// and the second script gathers it with the rest of the shelf. The page must not be reloaded in
// between, or the tally is gone.
QJsonObject shelfContents() {
  // Each preview is loaded as an image of its own, so that one that does
  // not decode shows.
  journey::evaluateOnShelf(R"((function(){
    window.journeyPreviews = {loaded: 0, failed: [], total: 0};
    document.querySelectorAll('.picture').forEach(function(p) {
      var m = /url\(["']?([^"')]*)["']?\)/.exec(p.style.backgroundImage);
      if (!m) { window.journeyPreviews.failed.push('(none)'); return; }
      window.journeyPreviews.total++;
      var image = new Image();
      image.onload = function() {
        if (image.naturalWidth > 0) window.journeyPreviews.loaded++;
        else window.journeyPreviews.failed.push(m[1]);
      };
      image.onerror = function() { window.journeyPreviews.failed.push(m[1]); };
      image.src = m[1];
    });
  })())");
  // The outcome of the wait is not looked at. After 30 seconds the shelf is described as it
  // stands, and previews still loading show up in the test as fewer loaded than total.
  journey::waitFor(
      [] {
        const QVariantMap seen = journey::evaluateOnShelf("window.journeyPreviews").toMap();
        return seen["loaded"].toInt() + seen["failed"].toList().size() >= seen["total"].toInt();
      },
      30000);
  const QVariant json = journey::evaluateOnShelf(R"(JSON.stringify({
    welcome: !!document.getElementById('welcomePage'),
    welcomeText: (document.getElementById('welcomePage') || {innerText: ''}).innerText,
    blanks: document.querySelectorAll('.item.blank').length,
    styles: Array.prototype.map.call(document.querySelectorAll('.item.style a'),
                                     function(a) { return a.getAttribute('href'); }),
    sections: Array.prototype.map.call(document.querySelectorAll('.sectionHeader'),
                                       function(h) { return h.innerText; }),
    emptySections: Array.prototype.filter.call(document.querySelectorAll('.section'),
                                               function(s) { return s.querySelectorAll('.item').length == 0; }).length,
    cards: document.querySelectorAll('.item.card').length,
    previews: window.journeyPreviews}))");
  // Text that does not parse gives an empty object, whose fields read as false, 0 or empty, so the
  // test fails on its checks instead of crashing.
  return QJsonDocument::fromJson(json.toString().toUtf8()).object();
}

// The shipped styles: one folder each in the style library.
std::set<std::string> shippedStyleIDs() {
  std::set<std::string> ids;
  // Loose files beside the style folders are passed over. A missing style library throws here,
  // whereas filesUnder answers a missing folder with an empty list.
  for (const fs::directory_entry& entry : fs::directory_iterator(framework::resourcesPath() + "/styleLibrary"))
    if (entry.is_directory()) ids.insert(entry.path().filename().string());
  return ids;
}

std::vector<std::string> filesUnder(const std::string& folder) {
  std::vector<std::string> files;
  if (!fs::exists(folder)) return files;
  // Paths are kept relative to the folder, so that a caller can tell the top folder from the start
  // of the text.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  return files;
}

}  // namespace

TEST(Journey, FirstStart) {
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  {
    SCOPED_TRACE("the window: its title, menus and toolbar");
    EXPECT_EQ(window.windowTitle().toStdString(), "Cards");
    for (const char* menu : {"FileMenu", "EditMenu", "ViewMenu", "HelpMenu"})
      EXPECT_NE(App::instance()->menus()->named(menu), nullptr) << menu;
    EXPECT_TRUE(journey::menuItemEnabled("FileMenu", "FileOpen"));
    EXPECT_TRUE(journey::menuItemEnabled("FileMenu", "FileQuit"));
    EXPECT_FALSE(journey::menuItemEnabled("FileMenu", "FilePrint")) << "no card is open to print";
    EXPECT_TRUE(window.tbNavigationButton()->isVisible());
    EXPECT_TRUE(window.tbPrintAndShareButton()->isVisible());
    EXPECT_TRUE(window.cardShelf()->isVisible());
    EXPECT_FALSE(window.myEditor()->widget()->isVisible());
    // The result of the save is not checked, so a picture that cannot be written does not fail the
    // test.
    journey::grabWindow().save("/tmp/journey-first-start.png");
  }
  const QJsonObject shelf = shelfContents();
  {
    SCOPED_TRACE("the shelf: the welcome block, the blank formats and every shipped style");
    EXPECT_TRUE(shelf["welcome"].toBool());
    EXPECT_FALSE(shelf["welcomeText"].toString().trimmed().isEmpty());
    EXPECT_GE(shelf["blanks"].toInt(), 1);
    // Holds only on a home into which no card has been brought.
    EXPECT_EQ(shelf["cards"].toInt(), 0);
    std::set<std::string> shown;
    for (const QJsonValue& href : shelf["styles"].toArray()) {
      const std::string link = href.toString().toStdString();
      // Keeps what follows the first colon: "x:Beach" gives "Beach". With no colon, find answers
      // npos, adding 1 wraps it to 0, and the whole link is kept.
      shown.insert(link.substr(link.find(':') + 1));
    }
    const std::set<std::string> shipped = shippedStyleIDs();
    ASSERT_FALSE(shipped.empty());
    // Checked one way only: a style on the shelf that is not in the shipped folder does not fail.
    // As shown is a set, a style listed twice still counts once.
    for (const std::string& id : shipped) EXPECT_EQ(shown.count(id), 1u) << "style " << id << " is not on the shelf";
    EXPECT_GE(shelf["sections"].toArray().size(), 3);
    EXPECT_EQ(shelf["emptySections"].toInt(), 0);
  }
  {
    SCOPED_TRACE("every preview on the shelf loads");
    const QJsonObject previews = shelf["previews"].toObject();
    // With no previews at all, the comparison of loaded with total would pass as 0 and 0.
    EXPECT_GT(previews["total"].toInt(), 0);
    EXPECT_EQ(previews["loaded"].toInt(), previews["total"].toInt());
    // A picture without a background image is listed as "(none)" but left out of total, so this
    // loop is what reports it.
    for (const QJsonValue& failed : previews["failed"].toArray()) ADD_FAILURE() << failed.toString().toStdString();
  }
  {
    // Comes after the shelf has loaded, so files written during that loading are looked at too.
    SCOPED_TRACE("nothing written but the preferences and the shelf page");
    const std::string home = journey::namedHome();
    for (const std::string& file : filesUnder(home)) {
      // rfind with position 0 tests the start of the path: "config/a" passes, "data/config/a" does
      // not. The shelf page is known by its file name in whatever folder it lies, and the web
      // engine's files by a folder name anywhere in the path.
      const bool preferences = file.rfind("config/", 0) == 0;
      const bool shelfPage = fs::path(file).filename() == cardAndStyleManager::pageFile()->name();
      const bool webEngineState = file.find("QtWebEngine/") != std::string::npos;
      const bool caches = file.rfind("cache/", 0) == 0 || file.rfind("runtime/", 0) == 0;
      EXPECT_TRUE(preferences || shelfPage || webEngineState || caches) << file << " was written";
    }
  }
}
