/*
 * Checks the Open Recent menu together with the system's list of recent files behind it, which
 * lives in recently-used.xbel. Tests fill that list directly or through TQRecentItems, install the
 * menu at position 2 of a small File menu, then compare captions, item states and the list's
 * content. The installed menu is held in the static TQRecentItems::myMenu and opened files are
 * recorded on the one application object, so the fixture resets both between tests.
 */
#include "storage/TQRecentItems.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QMenu>
#include <chrono>
#include <filesystem>
#include <thread>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "tests/storage/recent/RecordingApplication.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using framework::ui::MenuItem;
using testing_support::readFile;

class RecentItems : public testing::Test {
 protected:
  // The folder must be declared before the variable that points to it, as members are initialised
  // in this order. Redirecting XDG_DATA_HOME keeps the tests away from the real recent list of
  // whoever runs them.
  testing_support::TempDir data;
  testing_support::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};
  MenuItem fileMenu{"File"};

  void SetUp() override {
    native::registerServiceClasses();
    fileMenu.append(new MenuItem("New"));
    fileMenu.append(new MenuItem("Open..."));
    recordingApplication().opened.clear();
  }
  // The static pointer would otherwise outlive this test's File menu, and the next test could not
  // start from the state before installation.
  void TearDown() override { TQRecentItems::myMenu = nullptr; }

  std::string list() const { return data.file("recently-used.xbel"); }
  // A file in the temporary folder, made when `make`.
  std::string file(const std::string& name, bool make = true) const {
    const std::string path = data.file(name);
    if (make) testing_support::writeFile(path, "card");
    return path;
  }
  // Notes the file in the system's list, as a save does, without the menu.
  static void noteInSystemList(const std::string& path) {
    auto document = Mervane2015::NSDocumentRef(framework::FolderItem::create(path));
    native::guardedSend(TQRecentItems::sharedDocumentManager(), "noteNewRecentDocument:", {document->ID()});
  }
  static void addDocument(const std::string& path) {
    auto document = Mervane2015::NSDocumentRef(framework::FolderItem::create(path));
    TQRecentItems::addNSDocument(document->ID());
  }
  // Counts what the document manager reports, which leaves out other programs' bookmarks although
  // they share the file.
  static int64_t systemCount() {
    native::Object* urls = native::guardedSend(TQRecentItems::sharedDocumentManager(), "recentDocumentURLs").object();
    return native::guardedSend(urls, "count").int64Value();
  }
  MenuItem* menu() { return TQRecentItems::myMenu; }
  std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < menu()->count(); ++i) out.push_back(menu()->item(i)->text());
    return out;
  }
  // The menu ends in a separator and Clear Menu, so these two helpers count from the end and n
  // documents give n + 2 items.
  MenuItem* clearEntry() { return menu()->item(menu()->count() - 1); }
  MenuItem* separator() { return menu()->item(menu()->count() - 2); }
  void enable() {
    for (int32_t i = 0; i < menu()->count(); ++i) menu()->item(i)->runEnabling();
  }
};

TEST_F(RecentItems, CaptionsComeFromTheFileName) {
  struct Case {
    const char* name;
    const char* path;
    const char* caption;
  };
  // Only the last extension is dropped, so archive.tar.gz keeps .tar. In 100%.cardsU the percent
  // sign is followed by ".c", which is not a pair of hex digits, so it stays as it is, while %20
  // becomes a blank. An ampersand is doubled because a single one marks a shortcut letter in a
  // menu caption.
  const Case cases[] = {
      {"letters outside ASCII", "/cards/Größe.cardsU", "Größe"},
      {"ampersand doubled", "/cards/Tom & Jerry.cardsU", "Tom && Jerry"},
      {"escaped blank", "/cards/a%20b.cardsU", "a b"},
      {"bad escape kept", "/cards/100%.cardsU", "100%"},
      {"no extension", "/cards/README", "README"},
      {"trailing separator", "/Users/me/Cards/", "Cards"},
      {"two dots", "/cards/archive.tar.gz", "archive.tar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQRecentItems entry;
    entry.setPath(c.path);
    entry.updateDisplayName(false);
    EXPECT_EQ(entry.text(), c.caption);
  }
}

TEST_F(RecentItems, SharedBaseNamesShowTheirExtensions) {
  noteInSystemList(file("Birthday.cardsU"));
  noteInSystemList(file("Birthday.pdf"));
  noteInSystemList(file("Wedding.cardsU"));
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  ASSERT_EQ(fileMenu.item(2), menu());
  EXPECT_EQ(menu()->text(), "Open Recent");
  std::vector<std::string> shown = captions();
  // Sorts the documents alone, leaving the separator and Clear Menu at the end, so the test does
  // not depend on the order of the three notes.
  std::sort(shown.begin(), shown.end() - 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"Birthday.cardsU", "Birthday.pdf", "Wedding", "-", "Clear Menu"}));
}

TEST_F(RecentItems, AnEmptyListShowsOnlyADisabledClearEntry) {
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  // The separator is still an item of the menu when hidden, so it shows up among the captions.
  EXPECT_EQ(captions(), (std::vector<std::string>{"-", "Clear Menu"}));
  enable();
  EXPECT_FALSE(clearEntry()->Enabled());
  EXPECT_FALSE(separator()->Visible());
}

TEST_F(RecentItems, ClearingThenSavingPutsTheCardOnTop) {
  noteInSystemList(file("Old.cardsU"));
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  ASSERT_EQ(captions(), (std::vector<std::string>{"Old", "-", "Clear Menu"}));
  enable();
  EXPECT_TRUE(clearEntry()->Enabled());

  clearEntry()->trigger();
  EXPECT_EQ(captions(), (std::vector<std::string>{"-", "Clear Menu"}));
  EXPECT_EQ(systemCount(), 0);
  enable();
  EXPECT_FALSE(clearEntry()->Enabled());

  const std::string saved = file("New Card.cardsU");
  addDocument(saved);
  EXPECT_EQ(captions(), (std::vector<std::string>{"New Card", "-", "Clear Menu"}));
  // Read before enable() runs again: adding a document must itself bring back the separator that
  // the empty list had hidden.
  EXPECT_TRUE(separator()->Visible());
  enable();
  EXPECT_TRUE(clearEntry()->Enabled());
  EXPECT_EQ(systemCount(), 1);
  EXPECT_EQ(menu()->item(0)->toolTip().toStdString(), saved);
}

TEST_F(RecentItems, ADocumentAlreadyListedIgnoringCaseIsNotAddedAgain) {
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  addDocument(file("Card.cardsU"));
  // Comparing the whole file shows that a repeated document does not even refresh its entry in the
  // system list. The repeats pass false so that no second file is made for the other spelling.
  const std::string before = readFile(list());
  addDocument(file("CARD.cardsU", false));
  addDocument(file("Card.cardsU", false));
  EXPECT_EQ(captions(), (std::vector<std::string>{"Card", "-", "Clear Menu"}));
  EXPECT_EQ(readFile(list()), before);
}

TEST_F(RecentItems, ChoosingAnEntryOpensItsFileOrSaysItIsGone) {
  const std::string kept = file("Kept.cardsU");
  const std::string gone = file("Gone.cardsU");
  noteInSystemList(kept);
  noteInSystemList(gone);
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  // Removed after installation, so the menu still holds an entry for it.
  fs::remove(gone);
  framework::ui::MsgBoxRecorder messages;
  // Stops before the last two items, since triggering Clear Menu would empty the list under test.
  for (int32_t i = 0; i < menu()->count() - 2; ++i) menu()->item(i)->trigger();

  EXPECT_EQ(recordingApplication().opened, (std::vector<std::string>{kept}));
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Unable to open the file \"Gone\"."}));
  // Two documents, the separator and Clear Menu: the entry of the missing file stays after the
  // message.
  EXPECT_EQ(menu()->count(), 4);
}

TEST_F(RecentItems, NilDocumentsAreLoggedAndChangeNothing) {
  TQRecentItems::addNSDocument(nullptr);  // before installation: nothing at all
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  framework::SystemLog::Capture log;
  TQRecentItems::addNSDocument(nullptr);
  // A document that exists but has no file URL takes a different path from nil and logs its own
  // line. The test owns it and releases it below.
  native::Object* withoutURL = Mervane2015::init(Mervane2015::alloc(native::classNamed("NSDocument")));
  TQRecentItems::addNSDocument(withoutURL);
  Mervane2015::release(withoutURL);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"TQRecentItems.addNSDocument nil document",
                                                   "TQRecentItems.addNSDocument nil document.fileURL"}));
  EXPECT_EQ(menu()->count(), 2);
  EXPECT_FALSE(fs::exists(list()));
}

TEST_F(RecentItems, MissingFilesAskForTheIconOfTheirType) {
  TQRecentItems entry;
  entry.setPath(file("README", false));
  EXPECT_NO_THROW(entry.updateIcon());
  EXPECT_EQ(entry.toolTip().toStdString(), entry.path());
}

// Another program's bookmark, with elements this program does not know.
TEST_F(RecentItems, OtherProgramsBookmarksSurviveNoteAndClear) {
  fs::copy_file(testing_support::fixturesPath() + "/storage/recently-used-other-program.xbel", list());
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  // The other program's bookmark is in the file but not in the menu, which has just its two fixed
  // items.
  EXPECT_EQ(menu()->count(), 2);
  addDocument(file("Mine.cardsU"));
  EXPECT_EQ(systemCount(), 1);
  TQRecentItems::clearMenu();
  EXPECT_EQ(systemCount(), 0);

  QDomDocument document;
  // With namespace processing off, tags are compared as written, so bookmark:group is not taken
  // for a bookmark.
  ASSERT_TRUE(document.setContent(QByteArray::fromStdString(readFile(list())), false));
  const QDomNodeList bookmarks = document.documentElement().elementsByTagName("bookmark");
  ASSERT_EQ(bookmarks.size(), 1);
  const QDomElement other = bookmarks.at(0).toElement();
  EXPECT_EQ(other.attribute("href"), "file:///home/someone/Letter.odt");
  const std::string text = readFile(list());
  // Searched in the raw text, since these parts must come through two rewrites of the file, one
  // for the note and one for the clear.
  for (const char* kept : {"name=\"Writer\"", "count=\"3\"", "<bookmark:group>Office</bookmark:group>", ">kept</"}) {
    SCOPED_TRACE(kept);
    EXPECT_NE(text.find(kept), std::string::npos);
  }
}

TEST_F(RecentItems, ADamagedListIsNeverWrittenOver) {
  const std::string damaged = testing_support::fixturesPath() + "/storage/recently-used-truncated.xbel";
  fs::copy_file(damaged, list());
  framework::SystemLog::Capture log;
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  addDocument(file("Mine.cardsU"));
  TQRecentItems::clearMenu();
  // Neither adding nor clearing may rewrite a list that cannot be parsed, as that would lose the
  // entries of other programs.
  EXPECT_EQ(readFile(list()), readFile(damaged));
  EXPECT_TRUE(log.contains("NSDocumentController.noteNewRecentDocument: unable to read"));
}

TEST_F(RecentItems, TheSystemListKeepsTheNewestTenOfThisProgram) {
  for (int i = 0; i < 12; ++i) noteInSystemList(file("Card " + std::to_string(i) + ".cardsU"));
  // Gives the last note a later time than Card 11, so the order does not hang on equal time
  // stamps.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  noteInSystemList(file("Card 0.cardsU", false));  // refreshed: newest again
  TQRecentItems::InstallRecentMenu(&fileMenu, 2);
  // Ten documents plus the two fixed items; that twelve files were noted is a coincidence. Card 0
  // and Cards 11 down to 3 remain.
  EXPECT_EQ(menu()->count(), 12);
  EXPECT_EQ(menu()->item(0)->text(), "Card 0");
  EXPECT_EQ(menu()->item(1)->text(), "Card 11");
}

}  // namespace
