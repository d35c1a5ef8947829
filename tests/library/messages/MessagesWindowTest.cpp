// The message catalogue window over catalogues made here: which catalogue
// it shows or builds when it opens, the progress page, closing during a
// build, the re-centred progress, the links it lets load and the Edit
// commands on its page.
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QWebEnginePage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/messagesWindow.h"
#include "tests/library/MessageCatalogueFixtures.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

using messagesWindow::messagesGenerator;
using messagesWindow::messagesWindow;
using testing_support::processEventsUntil;

// The frame page: a text of its own, the theme list and the "content"
// frame the list's links open in.
std::string indexPage(const std::string& title) {
  // The frame names matter: theme links target "content", and the scripts below reach both frames
  // by name. The content frame starts with no page.
  return "<html><head><title>" + title + "</title></head><body><p>Catalogue " + title +
         "</p><iframe name=\"list\" src=\"themeList.html\"></iframe><iframe name=\"content\"></iframe></body></html>";
}

// Sets the access and modification times alike, in whole seconds. The cases need explicit times
// because files written one after the other could carry the same one.
void setModified(const std::string& path, time_t when) {
  struct utimbuf times = {when, when};
  ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

class MessagesWindow : public catalogue_fixtures::catalogueTest {
 protected:
  // The order counts: the window goes first, then the threads get up to five seconds to end, then
  // 50 ms of events let queued calls and deferred deletions run. Only after that does the base
  // fixture take down what they might still use.
  void TearDown() override {
    if (messagesWindow* w = messagesWindow::existing()) delete w;
    framework::Thread::waitForAll(5000);
    processEventsUntil([] { return false; }, 50);
    catalogueTest::TearDown();
  }

  std::string shipped() const { return messagesWindow::shippedFolder()->nativePath(); }
  std::string built() const { return messagesWindow::builtFolder()->nativePath(); }

  // A catalogue in the folder: its frame page titled as given, a theme
  // list and one theme page.
  void writeCatalogue(const std::string& path, const std::string& title) {
    style_fixtures::makeFolders(path);
    testing_support::writeFile(path + "/index.html", indexPage(title));
    testing_support::writeFile(path + "/styleData.css", "body { color: black; }");
    // The list is made from no themes, which is enough for a catalogue that only has to be found
    // and shown.
    testing_support::writeFile(path + "/themeList.html",
                               messagesGenerator::createHTMLList({}, "Themes", "content", "themeList"));
  }

  static QVariant evaluate(messagesWindow* w, const std::string& script) {
    // The answer arrives in a callback, possibly after the wait has given up. The callback shares
    // ownership of the result, so a late answer never writes to a dead local. On a timeout the
    // value is an invalid QVariant, which reads as false.
    auto result = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    w->HTMLViewer1()->page()->runJavaScript(QString::fromStdString(script), [result](const QVariant& value) {
      *result = {true, value};
    });
    processEventsUntil([&] { return result->first; }, 10000);
    return result->second;
  }
  // Waits until the script answers true.
  static bool until(messagesWindow* w, const std::string& script, int timeoutMs = 30000) {
    // Each try runs the script afresh, so a page that is still loading is simply asked again.
    return processEventsUntil([&] { return evaluate(w, script).toBool(); }, timeoutMs);
  }
  static bool indexShown(messagesWindow* w, const std::string& title) {
    // The title is checked along with the ready state because an earlier or blank page can also be
    // complete.
    return until(w, "document.readyState == 'complete' && document.title == '" + title + "'");
  }

  // The window's saved frame stays with the test.
  testing_support::ScopedPreferences preferences;
};

TEST_F(MessagesWindow, OpeningShowsTheNewestCompleteCatalogueOrBuildsOne) {
  struct openCase {
    const char* name;
    bool shippedThere, builtThere, builtOlder, altHeld;
    bool builds;
    const char* shownTitle;  // the frame page shown
    bool fromBuilt;          // the data folder's catalogue is shown
  };
  // In the Alt case the catalogue is built in the data folder, yet its frame page has the title
  // "shipped": a build takes that page from the shipped catalogue, replacing the one titled
  // "cache". With no shipped folder there is no such page, so the last case leaves the title
  // unchecked.
  const std::vector<openCase> cases = {
      {"a complete cache", true, true, false, false, false, "cache", true},
      {"the shipped catalogue only", true, false, false, false, false, "shipped", false},
      {"a cache older than the shipped one", true, true, true, false, false, "shipped", false},
      {"Alt held", true, true, false, true, true, "shipped", true},
      {"nothing readable", false, false, false, false, true, "", true},
  };
  addStyle({{2, "Hello there friend"}});
  for (const openCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are emptied so that a catalogue written or built for one case can't decide the
    // next.
    std::filesystem::remove_all(shipped());
    std::filesystem::remove_all(built());
    if (c.shippedThere) writeCatalogue(shipped(), "shipped");
    if (c.builtThere) writeCatalogue(built(), "cache");
    const time_t now = time(nullptr);
    if (c.shippedThere) setModified(shipped() + "/themeList.html", now - 100);
    // The age of themeList.html decides between the two. In the first and fourth cases both files
    // are 100 seconds old, so a tie counts for the cache; at 200 seconds against 100 the shipped
    // one wins.
    if (c.builtThere) setModified(built() + "/themeList.html", c.builtOlder ? now - 200 : now - 100);
    testing_support::FakeInput input;
    // The key state has to be set before the window is made, since opening is when it chooses
    // between showing and building.
    input->keys.option = c.altHeld;

    messagesWindow* w = messagesWindow::instance();
    // Panel 0 is the progress page and panel 1 the page viewer. A ready catalogue goes straight to
    // 1 with the timer off.
    EXPECT_EQ(w->PagePanel1()->value(), c.builds ? 0 : 1);
    EXPECT_EQ(w->progressTimer()->mode() != framework::Timer::Mode::Off, c.builds);
    if (c.builds) {
      ASSERT_TRUE(processEventsUntil([w] { return w->PagePanel1()->value() == 1; }, 30000));
      EXPECT_TRUE(w->generator().completedBuild);
      // A finished build leaves the bar full at 1 of 1, whatever range it had while scanning.
      EXPECT_EQ(w->ProgressBar1()->maximumValue(), 1);
      EXPECT_EQ(w->ProgressBar1()->value(), 1);
      EXPECT_EQ(w->progressTimer()->mode(), framework::Timer::Mode::Off);
      EXPECT_TRUE(std::filesystem::exists(built() + "/" + jollipostTheme::item[0]->ID + ".html"));
    }
    EXPECT_EQ(w->messagesFolder()->nativePath(), c.fromBuilt ? built() : shipped());
    if (*c.shownTitle) {
      EXPECT_TRUE(indexShown(w, c.shownTitle));
    }
    // The window must be gone before the next case, or instance would hand back this one with its
    // choice already made.
    delete w;
  }
}

TEST_F(MessagesWindow, AFailedBuildShowsTheMessageAndStopsTheTimer) {
  // A plain file takes the place of the catalogue folder, so the folder can't be made. The parent
  // has to exist first for that file to be written.
  style_fixtures::makeFolders(std::filesystem::path(built()).parent_path().string());
  testing_support::writeFile(built(), "a file where the catalogue goes");
  addStyle({{2, "Never written here"}});
  testing_support::UnhandledProbe probe;
  messagesWindow* w = messagesWindow::instance();
  ASSERT_TRUE(processEventsUntil([w] { return w->Label1()->text() == messagesWindow::kFailureText; }, 20000));
  EXPECT_EQ(w->progressTimer()->mode(), framework::Timer::Mode::Off);
  EXPECT_EQ(w->PagePanel1()->value(), 0);
  EXPECT_TRUE(w->reasonLabel()->isVisible());
  // The reason shown must name the path that failed, not just carry the general failure text.
  EXPECT_NE(w->reasonLabel()->text().find(built()), std::string::npos) << w->reasonLabel()->text();
  // The exception is also passed on as unhandled, exactly once, besides being shown in the window.
  ASSERT_EQ(probe.classNames.size(), size_t(1));
  EXPECT_EQ(probe.classNames[0], "IOException");
  w->grab().save(QString::fromStdString(scratch("messagesFailed.png")));
}

TEST_F(MessagesWindow, ClosingDuringABuildEndsItAndTheWindowGoesOnceItHasUnwound) {
  std::vector<catalogue_fixtures::placedText> many;
  // Thirty styles with forty texts each give 1200 texts, so the scan lasts long enough to be
  // caught under way.
  for (int i = 0; i < 40; ++i) many.push_back({2, "Message number " + std::to_string(i)});
  for (int i = 0; i < 30; ++i) addStyle(many);
  // QPointer turns null when the window is destroyed, which lets the test watch for the deletion
  // without touching a dead object.
  QPointer<messagesWindow> w = messagesWindow::instance();
  // Waiting for the scan to move makes sure that the close falls inside the build and not before
  // its start.
  ASSERT_TRUE(processEventsUntil([&] { return w->generator().scanPosition > 0; }, 20000));
  w->grab().save(QString::fromStdString(scratch("messagesProgress.png")));
  if (const char* keep = std::getenv("MERROWICK_KEEP_GRABS")) w->grab().save(QString(keep) + "/messagesProgress.png");
  framework::Thread* build = w->HTMLGenerator();
  EXPECT_TRUE(build->isRunning());
  w->close();
  // The closed window stops being the current one at once, although the object lives on until its
  // build has ended. A new instance can therefore be opened in the meantime.
  EXPECT_EQ(messagesWindow::existing(), nullptr);
  ASSERT_TRUE(processEventsUntil([&] { return w.isNull(); }, 20000));
  EXPECT_TRUE(framework::Thread::waitForAll(5000));
  // An abandoned build must leave neither the list nor a theme page, as a partial catalogue could
  // be taken for a finished one at the next opening.
  EXPECT_FALSE(std::filesystem::exists(built() + "/themeList.html"));
  EXPECT_FALSE(std::filesystem::exists(built() + "/" + jollipostTheme::item[0]->ID + ".html"));
}

TEST_F(MessagesWindow, TheProgressStaysCentredAtEverySize) {
  addStyle({{2, "Hello there friend"}});
  testing_support::FakeInput input;
  // Alt forces a build, so the window opens on the progress page that holds the canvas.
  input->keys.option = true;
  messagesWindow* w = messagesWindow::instance();
  const auto canvasAt = [w] { return w->Canvas1()->mapTo(w->centralWidget(), QPoint(0, 0)); };
  struct sizeCase {
    int width, height;
    QPoint at;
  };
  // The positions are those of a 320 by 100 canvas: (600 - 320) / 2 = 140 and (400 - 100) / 2 =
  // 150. A window smaller than the canvas gives negative places, and odd remainders are cut, so
  // 1001 gives 340, not 340.5.
  for (const sizeCase& c :
       {sizeCase{64, 64, {-128, -18}}, sizeCase{600, 400, {140, 150}}, sizeCase{1001, 701, {340, 300}}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    w->resize(c.width, c.height);
    processEventsUntil([&] { return w->width() == c.width && w->height() == c.height; }, 2000);
    EXPECT_EQ(canvasAt(), c.at);
  }
}

TEST_F(MessagesWindow, OnlyFilesOfTheShownCatalogueLoad) {
  writeCatalogue(shipped(), "shipped");
  testing_support::writeFile(scratch("outside.html"), "outside");
  // The link lies inside the catalogue by its path but leads outside, so a check of the path text
  // alone would let it through.
  std::filesystem::create_symlink(scratch("outside.html"), shipped() + "/link.html");
  messagesWindow* w = messagesWindow::instance();
  const std::string inside = framework::FolderItem::create(shipped() + "/themeList.html")->urlPath();
  struct linkCase {
    const char* name;
    std::string url;
    bool refused;
  };
  // A fragment isn't part of the file name and must not cause a refusal. The climbing address
  // begins with the catalogue's path and leaves it through its ".." parts, so paths have to be
  // resolved before they are compared. The folder itself is refused because only files within it
  // count.
  const std::vector<linkCase> cases = {
      {"a page of the catalogue", inside, false},
      {"with a fragment", inside + "#top", false},
      {"a file outside", framework::FolderItem::create(scratch("outside.html"))->urlPath(), true},
      {"climbing out", "file://" + shipped() + "/../messages/../../outside.html", true},
      {"a link leading out", framework::FolderItem::create(shipped() + "/link.html")->urlPath(), true},
      {"the folder itself", "file://" + shipped(), true},
      {"a message link", "msg://Hello%20there", true},
      {"the web", "http://example.com/", true},
  };
  for (const linkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // True cancels the load, so the answer is compared with refused directly.
    EXPECT_EQ(w->HTMLViewer1_CancelLoad(c.url), c.refused) << c.url;
  }
}

TEST_F(MessagesWindow, AThemeLinkOpensItsPageInTheContentFrameAndOtherLinksChangeNothing) {
  addStyle({{2, "Hello there friend"}});
  // The second style goes to the theme at index 1, so the list gets two links and the second has a
  // page of its own.
  addStyle({{2, "See you soon"}}, {1});
  std::filesystem::remove_all(shipped());
  style_fixtures::makeFolders(shipped());
  // The frame page is written by hand before the build, which adds the theme list and theme pages
  // around it. With no cache in the data folder, the window then shows this catalogue without
  // building.
  testing_support::writeFile(shipped() + "/index.html", indexPage("built"));
  messagesWindow::buildCatalogue(messagesWindow::shippedFolder());
  messagesWindow* w = messagesWindow::instance();
  ASSERT_TRUE(indexShown(w, "built"));
  // The frames load on their own after the outer page, so the list's links are waited for
  // separately before one is clicked.
  ASSERT_TRUE(until(w,
                    "frames['list'].document.readyState == 'complete' && "
                    "frames['list'].document.querySelectorAll('a').length == 2"));
  evaluate(w, "frames['list'].document.querySelectorAll('a')[1].click()");
  ASSERT_TRUE(until(w,
                    "frames['content'].document.body != null && "
                    "frames['content'].document.body.innerText.indexOf('See you soon') >= 0"));
  const std::string shownPage = evaluate(w, "frames['content'].location.href").toString().toStdString();
  EXPECT_NE(shownPage.find(jollipostTheme::item[1]->ID + ".html"), std::string::npos);

  evaluate(w, "frames['content'].document.querySelector('a').click()");
  // The click above and this address both try to leave the catalogue, one from each frame. Each
  // frame must keep the page it had.
  evaluate(w, "frames['list'].location.href = 'http://example.com/'");
  // Nothing signals a load that doesn't happen, so half a second of events gives a wrongly allowed
  // one time to show.
  processEventsUntil([] { return false; }, 500);
  EXPECT_EQ(evaluate(w, "frames['content'].location.href").toString().toStdString(), shownPage);
  EXPECT_NE(evaluate(w, "frames['list'].location.href").toString().toStdString().find("themeList.html"),
            std::string::npos);
  w->grab().save(QString::fromStdString(scratch("messagesWindow.png")));
  if (const char* keep = std::getenv("MERROWICK_KEEP_GRABS")) w->grab().save(QString(keep) + "/messagesWindow.png");
}

TEST_F(MessagesWindow, SelectAllThenCopyCopiesThePagesText) {
  writeCatalogue(shipped(), "shipped");
  messagesWindow* w = messagesWindow::instance();
  ASSERT_TRUE(indexShown(w, "shipped"));
  // Clearing first keeps text from an earlier copy from passing the check.
  QApplication::clipboard()->clear();
  EXPECT_TRUE(w->handleMenuCommand("EditSelectAll"));
  // The page carries out the selection later than the command returns. Copying before it is there
  // could take nothing.
  ASSERT_TRUE(until(w, "String(window.getSelection()).indexOf('Catalogue shipped') >= 0"));
  EXPECT_TRUE(w->handleMenuCommand("EditCopy"));
  // The copied text also reaches the clipboard only after a while, so it is polled.
  ASSERT_TRUE(processEventsUntil(
      [] { return QApplication::clipboard()->text().contains(QStringLiteral("Catalogue shipped")); }, 10000));
}

}  // namespace
