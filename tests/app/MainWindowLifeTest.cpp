// The card window's life on the real window and controls, offscreen with
// data folders of each test's own: what it restores and saves, the open
// card, closing, the faces and pages, the menu enabling and its texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/mainWindow.h"
#include "app/mainWindowViewSettings.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "elements/elementKinds.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "graphics/Geometry.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/imageRef.h"
#include "images/photoElement.h"
#include "inspector/propertyEditor.h"
#include "library/cardAndStyleManager.h"
#include "model/cardSetup.h"
#include "model/selectedPiece.h"
#include "model/undoControl.h"
#include "model/undoItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/Screens.h"
#include "platform/native/AddressOpener.h"
#include "platform/native/NSWindow.h"
#include "services/errorReporter2014r2.h"
#include "share/subscribe.h"
#include "share/whatsNewLite.h"
#include "storage/simpleCardDocument.h"
#include "tests/app/AppUnderTest.h"
#include "tests/support/TestSupport.h"
#include "ui/TQScrollView2015r21.h"

namespace {

using mode = mainWindow::mainWindow::windowDisplayMode;
using mainWindow::mainSegments;
using testing_support::processEventsUntil;

// The window with its protected operations reachable, and a card opener
// that records the files it is given and, answering true, opens a blank
// card.
class lifeWindow : public mainWindow::mainWindow {
 public:
  using mainWindow::CancelClose;
  using mainWindow::selectPage;
  using mainWindow::setDisplayMode;
  // What openCardFile answers, taken when the window is made (its Open
  // already asks).
  static inline bool nextAnswer = true;
  // Native paths in the order they were asked for, refused ones included.
  std::vector<std::string> openedFiles;
  // A copy for this window: changing nextAnswer afterwards does not affect a window that already
  // exists.
  bool openAnswer = nextAnswer;

  // Notes the path before it decides, so a test can tell a refused file from one that was not
  // asked for. The file is not read; the blank card takes its place.
  bool openCardFile(const framework::FolderItemPtr& file) override {
    openedFiles.push_back(file->nativePath());
    if (openAnswer) setDocument(simpleCardDocument::createBlank(nullptr));
    return openAnswer;
  }
  // Calls the protected handler directly, so a test can raise a save point without depending on
  // the desktop to move the focus.
  void raiseDeactivate() { Deactivate(); }
  void raiseResized() { Resized(); }
  void raiseRestore() { Restore(); }
};

// Gives each test its own posed screen, data folder and dialog recorder. Members are built in the
// order declared, so XDG_DATA_HOME already points to the new folder when a window is first made.
// Keep the window last: it is then destroyed before the things it uses.
class MainWindowLife : public ::testing::Test {
 protected:
  framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  testing_support::TempDir data;
  testing_support::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};
  framework::ui::MessageDialogRecorder dialogs;
  std::unique_ptr<lifeWindow> window;

  static void SetUpTestSuite() {
    pageLayout::registerElementKinds();
    pageLayout::registerImageKinds();
    pageLayout::registerImageElementKinds();
  }
  void SetUp() override {
    // Notification state is shared by the whole process, so anything left by an earlier test is
    // dropped before a window is made.
    tqNotificationCenter::resetForTests();
    // Makes just the folder around the settings file. The file stays absent, since having none is
    // a case of its own in the tests.
    std::filesystem::create_directories(settingsFile()->parent()->nativePath());
  }
  void TearDown() override {
    // Tests that already destroyed their window leave a null pointer here, hence the check.
    if (window) window->hide();
    window.reset();
    // The clipboard belongs to the application and outlives the test. Left-over contents would
    // enable Paste in the next one.
    QApplication::clipboard()->clear();
  }

  static framework::FolderItemPtr settingsFile() { return ::mainWindow::viewSettingsFile(); }
  static void writeSettings(const std::string& text) { testing_support::writeFile(settingsFile()->nativePath(), text); }
  static std::string settingsText() { return testing_support::readFile(settingsFile()->nativePath()); }

  lifeWindow& open(bool answer = true) {
    lifeWindow::nextAnswer = answer;
    // create runs before reset lets the old window go, so for a moment both would exist. Tests
    // that need the old one gone first call window.reset() themselves.
    window.reset(::mainWindow::mainWindow::create<lifeWindow>());
    // Puts the static answer back, so a refusal asked for once does not carry over to later
    // windows.
    lifeWindow::nextAnswer = true;
    return *window;
  }
  // Shows the window and makes it the front window.
  void showWindow() {
    window->show();
    window->activateWindow();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
  }

  // A card saved into a package "<name>.cardsU" with `shapes` rectangles
  // on its front page.
  static simpleCardDocumentPtr savedCard(const std::string& name, int shapes) {
    simpleCardDocumentPtr card = simpleCardDocument::createBlank(nullptr);
    card->cardName = name;
    for (int i = 0; i < shapes; ++i) {
      auto shape = std::make_shared<pageLayout::squarePiece>();
      // The rectangles start at x 20, 50, 80 and so on. Each is 60 wide, so neighbours overlap by
      // 30.
      shape->setSizeFromRect(CoreGraphics::makeRect(20.0f + 30 * i, 20, 60, 40));
      card->myCard->pages[0]->addElement(shape);
    }
    // This save also gives the card its file, with a package named after cardName. That is why the
    // name is set first and why tests can use card->file at once.
    card->save(nullptr, false);
    return card;
  }
  // Replaces the card's folder in the library by a plain file, so that no
  // save can reach its package, root's neither.
  static void breakPackage(const simpleCardDocument& card) {
    const std::string folder = card.file->parent()->nativePath();
    // Clears the whole folder that holds the package, along with any other card saved there, so a
    // test has to read what it still needs before this call.
    std::filesystem::remove_all(folder);
    testing_support::writeFile(folder, "not a folder");
  }
};

// ------------------------------------------------------------ restoring

TEST_F(MainWindowLife, OpensWhatTheViewSettingsRemember) {
  struct row {
    const char* name;
    const char* text;  // nullptr: no file; "folder": a folder in its place
    bool answer;
    int32_t mode;
    bool opened;
    bool frameBound;
  };
  // The URL has its space written as %20 and ends in a slash. The path that reaches openCardFile
  // has neither, as the check in the loop shows.
  const std::string package = "file://" + data.path() + "/Birthday%20Card.cardsU/";
  // Unreadable settings give mode 0. Readable parts are used on their own: the http document is
  // ignored, yet its mode 2 holds. A card that fails to open drops the stored mode 4 back to 0.
  // The two rows with a card have null here because their text needs the package URL and is
  // written in the loop.
  const std::vector<row> rows = {
      {"no file", nullptr, true, 0, false, false},
      {"invalid JSON", "{\"displayMode\":", true, 0, false, true},
      {"a folder", "folder", true, 0, false, true},
      {"an editor mode without a card", "{\"displayMode\":4,\"extra\":[1]}", true, 4, false, true},
      {"a card over the shelf", nullptr, true, 0, true, true},
      {"a card that fails to open", nullptr, false, 0, true, true},
      {"a document that is no file URL", "{\"document\":\"http://x\",\"displayMode\":2}", true, 2, false, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // remove_all and not remove, since the row before may have left a folder under this name.
    std::filesystem::remove_all(settingsFile()->nativePath());
    const std::string name = r.name;
    if (name == "a folder")
      std::filesystem::create_directories(settingsFile()->nativePath());
    else if (name == "a card over the shelf")
      writeSettings("{\"document\":\"" + package + "\",\"displayMode\":0}");
    else if (name == "a card that fails to open")
      writeSettings("{\"document\":\"" + package + "\",\"displayMode\":4}");
    else if (r.text)
      writeSettings(r.text);
    lifeWindow& w = open(r.answer);
    EXPECT_EQ(w.displayMode(), r.mode);
    EXPECT_EQ(!w.openedFiles.empty(), r.opened);
    if (r.opened) {
      EXPECT_EQ(w.openedFiles, std::vector<std::string>{data.path() + "/Birthday Card.cardsU"});
    }
    // The frame is tied to its saved name as soon as anything lies at the settings path, even a
    // folder or broken JSON. With nothing there it is left unbound.
    EXPECT_EQ(native::NSWindow::of(&w)->frameAutosaveName() == "mainWindow", r.frameBound);
    // Restoring must not count as a change, or the next save point would write the settings
    // although nothing had been altered.
    EXPECT_FALSE(w.viewSettingsNeedSaving);
    const bool cardOpen = r.opened && r.answer;
    // Needs the shelf in front and a card that really opened. In the failing row the file was
    // asked for but refused, so the segment stays off.
    EXPECT_EQ(tarnwell::segmentEnabled(w.tbNavigationButton(), 1), cardOpen && r.mode == 0)
        << "the way back to the card";
    if (r.mode == 4) {
      App::instance()->menus()->runEnablingPass();
      for (const char* command : {"FileSave", "EditPaste", "ViewFrontPage", "FilePrint", "FileExport"})
        EXPECT_FALSE(App::instance()->menus()->named(command)->Enabled()) << command << " needs a card";
    }
    // Destroyed inside the loop, because open() would otherwise build the next window while this
    // one still exists.
    window.reset();
  }
}

// ------------------------------------------------------------ saving

TEST_F(MainWindowLife, SavePointsWriteTheViewSettingsOnceMarked) {
  lifeWindow& w = open();
  w.raiseDeactivate();
  EXPECT_FALSE(settingsFile()->exists()) << "nothing to save before the first change";
  // A resize marks the settings as changed; the deactivation after it is what writes them.
  w.raiseResized();
  w.raiseDeactivate();
  // Without a card the document key is left out altogether, not written as empty.
  EXPECT_EQ(settingsText(), "{\"displayMode\":0}");

  simpleCardDocumentPtr card = savedCard("Birthday Card", 1);
  ASSERT_TRUE(card->file && card->file->exists());
  ASSERT_TRUE(w.setDocument(card));
  w.setDisplayMode(mode::editorWithInspector, true);
  w.raiseDeactivate();
  // Compared as a whole string, so the order of the keys and the lack of spaces are part of what
  // is fixed here.
  EXPECT_EQ(settingsText(), "{\"document\":\"" + card->file->urlPath() + "\",\"displayMode\":4}");
  EXPECT_NE(settingsText().find("/Birthday%20Card.cardsU/\""), std::string::npos);
  const std::optional<::mainWindow::viewSettings> back = ::mainWindow::readViewSettings(settingsFile());
  ASSERT_TRUE(back && back->document);
  EXPECT_EQ(back->document->nativePath(), card->file->nativePath()) << "read back with its trailing slash";

  // A save that writes sets rebuild, so the flag serves as a witness. Cleared first, it must stay
  // false as long as the card is clean.
  w.cardShelf()->rebuild = false;
  w.raiseDeactivate();
  EXPECT_FALSE(w.cardShelf()->rebuild) << "a clean card is not saved";
  card->dirty = true;
  w.raiseDeactivate();
  EXPECT_TRUE(w.cardShelf()->rebuild) << "a save that wrote";
  EXPECT_FALSE(card->dirty);

  std::filesystem::remove(settingsFile()->nativePath());
  // A folder in the file's place makes the write fail whatever rights the user has.
  std::filesystem::create_directories(settingsFile()->nativePath());
  framework::SystemLog::Capture log;
  w.raiseDeactivate();
  // The failure ends up in the log, once, and the deactivation itself goes through.
  EXPECT_EQ(log.count("mainWindow.saveDocAndSettings unable to save the view settings"), 1);
  EXPECT_TRUE(settingsFile()->isFolder()) << "left untouched";
}

// ------------------------------------------------------------ the open card

TEST_F(MainWindowLife, ReplacingTheCardSavesItFirstAndKeepsItWhenThatFails) {
  lifeWindow& w = open();
  simpleCardDocumentPtr first = savedCard("First", 2);
  ASSERT_TRUE(w.setDocument(first));
  EXPECT_EQ(w.myEditor()->myCard(), first->myCard);
  EXPECT_EQ(first->window()->undoEngine(), w.undoEngine()) << "the card's window answers this window's engine";

  // A change, recorded and unsaved.
  first->myCard->pages[0]->removeElement(0);
  first->dirty = true;
  // Stores a step on the shape that is left, so that there is something in the engine for the
  // switch to empty.
  w.undoEngine()->storeValue(first->myCard->pages[0]->item[0], "opacity", "Change Fill Color", true);
  ASSERT_TRUE(w.undoEngine()->undoAvailable());
  simpleCardDocumentPtr second = simpleCardDocument::createBlank(nullptr);
  ASSERT_TRUE(w.setDocument(second));
  EXPECT_FALSE(first->dirty) << "saved before it was replaced";
  // Reads the package from disk again: two shapes less the one removed leave one, so the save took
  // in the latest change.
  EXPECT_EQ(simpleCardDocument::createWithFile(first->file)->myCard->pages[0]->item.size(), 1u);
  // The stored step belongs to an element of the first card. Kept, it would let Undo change a card
  // that is no longer open.
  EXPECT_FALSE(w.undoEngine()->undoAvailable()) << "the undo engine is emptied";
  EXPECT_EQ(w.document(), second);

  // A card whose save fails stays the open card.
  simpleCardDocumentPtr failing = savedCard("Failing", 1);
  ASSERT_TRUE(w.setDocument(failing));
  breakPackage(*failing);
  // A clean card is not saved on a switch, so without this mark the broken package would go
  // unnoticed and the switch would succeed.
  failing->dirty = true;
  const size_t shown = dialogs.dialogs().size();
  // A refusal leaves things as they were: the same card stays open and stays dirty, so its changes
  // can still be saved later.
  EXPECT_FALSE(w.setDocument(second));
  EXPECT_GT(dialogs.dialogs().size(), shown) << "the save says why";
  EXPECT_EQ(w.document(), failing);
  EXPECT_TRUE(failing->dirty);

  // Nil empties the engine and keeps the editor's card.
  failing->dirty = false;
  // Goes through because the dirty mark was cleared just before. The package is still broken, and
  // a dirty card would be refused again.
  ASSERT_TRUE(w.setDocument(nullptr));
  EXPECT_EQ(w.document(), nullptr);
  EXPECT_EQ(w.myEditor()->myCard(), failing->myCard);
}

TEST_F(MainWindowLife, ASavedHistoryMovesIntoTheUndoEngine) {
  lifeWindow& w = open();
  simpleCardDocumentPtr card = savedCard("History", 1);
  ASSERT_TRUE(w.setDocument(card));
  w.undoEngine()->storeValue(card->myCard->pages[0]->item[0], "opacity", "Change Fill Color", true);
  card->dirty = true;
  // Saved while the engine still holds the step. The setDocument(nullptr) that follows empties the
  // engine, so the history found later can have come only from the file.
  card->save(nullptr, false);
  ASSERT_TRUE(w.setDocument(nullptr));
  simpleCardDocumentPtr reopened = simpleCardDocument::createWithFile(card->file);
  ASSERT_TRUE(reopened && reopened->undoStack);
  // Hands the card's stack over to the engine instead of sharing it, so there is one owner of the
  // steps from here on.
  ASSERT_TRUE(w.setDocument(reopened));
  EXPECT_EQ(reopened->undoStack, nullptr) << "the engine holds the history now";
  EXPECT_EQ(w.undoEngine()->getUndoMenuCaption().toUTF8(), "Undo \"Change Fill Color\"");
}

// ------------------------------------------------------------ closing

TEST_F(MainWindowLife, CtrlWHidesTheWindowAndSavesTheCard) {
  lifeWindow& w = open();
  simpleCardDocumentPtr card = savedCard("Closing", 2);
  ASSERT_TRUE(w.setDocument(card));
  w.setDisplayMode(mode::editorWithInspector, true);
  showWindow();
  card->myCard->pages[0]->removeElement(1);
  // Marks the card as changed, since closing skips the save of a clean one.
  card->dirty = true;
  QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
  // Waits for the window to go, as closing may finish after the key event. The window object
  // itself lives on and can still be asked for its state.
  ASSERT_TRUE(processEventsUntil([&] { return !w.isVisible(); }));
  EXPECT_TRUE(w.closed());
  EXPECT_FALSE(card->dirty);
  // One of the two shapes was removed before the key was pressed, so a reopened card with one
  // shape proves that the save came with the close.
  EXPECT_EQ(simpleCardDocument::createWithFile(card->file)->myCard->pages[0]->item.size(), 1u);
  EXPECT_NE(settingsText().find("\"displayMode\":4"), std::string::npos);
}

TEST_F(MainWindowLife, AClosingCardThatCannotBeSavedIsAskedAbout) {
  struct row {
    const char* name;
    int32_t answer;
    bool keeps;
  };
  // The dialog's action button is Cancel, so Return keeps the card, and so does Escape. Just the
  // alternate button gives up the changes.
  const std::vector<row> rows = {
      {"Cancel or Return", framework::ui::MessageDialogActionButton, true},
      {"Escape", framework::ui::MessageDialogCancelButton, true},
      {"Close Anyway", framework::ui::MessageDialogAlternateButton, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    lifeWindow& w = open();
    simpleCardDocumentPtr card = savedCard("Lost Card", 1);
    ASSERT_TRUE(w.setDocument(card));
    showWindow();
    breakPackage(*card);
    card->dirty = true;
    // Each row has a recorder of its own, so answers not used up and dialogs already shown do not
    // run into the next row.
    framework::ui::MessageDialogRecorder asked;
    asked.answerWith({r.answer, r.answer, r.answer});  // whatever the save reports first
    // Poses as a quit in progress. A kept window has to clear the flag, while one that closes
    // leaves it set; the test then resets it for the next row.
    framework::ui::Application::setQuitting(true);
    w.close();
    EXPECT_EQ(w.isVisible(), r.keeps);
    EXPECT_EQ(w.closed(), !r.keeps);
    EXPECT_EQ(framework::ui::Application::quitting(), !r.keeps) << "a kept window stops the quit";
    framework::ui::Application::setQuitting(false);
    // Holds in all three rows: closing anyway gives up the changes but does not claim that they
    // were saved.
    EXPECT_TRUE(card->dirty);
    ASSERT_FALSE(asked.dialogs().empty());
    // The last dialog is the question, since the failed save may have shown a message of its own
    // before it.
    const framework::ui::MessageDialogContent& question = asked.dialogs().back();
    EXPECT_EQ(question.message, "The card \"Lost Card\" could not be saved.");
    EXPECT_EQ(question.explanation, "If you close now, the changes since the last save are lost.");
    EXPECT_EQ(question.actionCaption, "Cancel");
    EXPECT_EQ(question.alternateCaption, "Close Anyway");
    EXPECT_TRUE(question.escapePressesAction);
    EXPECT_EQ(question.window, &w);
    card->dirty = false;  // lets the window go
    window.reset();
  }
}

// ------------------------------------------------------------ outside

TEST_F(MainWindowLife, ACardOpenedFromOutsideOverTheShelfShowsInTheEditor) {
  // Opens a real saved card in place of the blank one and answers with setDocument's own result,
  // so title and file can be checked afterwards.
  struct opening : lifeWindow {
    simpleCardDocumentPtr card;
    bool openCardFile(const framework::FolderItemPtr& file) override {
      openedFiles.push_back(file->nativePath());
      return setDocument(card);
    }
  };
  window.reset(::mainWindow::mainWindow::create<opening>());
  auto& w = static_cast<opening&>(*window);
  w.card = savedCard("Birthday Card", 1);
  // Moves the selector off the front page first. Without this the 0 expected below would hold even
  // if nothing had reset it.
  tarnwell::setListindex(w.tbPageSelector(), 2);
  ASSERT_EQ(w.displayMode(), mode::shelf);
  ASSERT_TRUE(w.openFromOutside(w.card->file));
  EXPECT_EQ(w.displayMode(), mode::editorWithInspector);
  EXPECT_EQ(tarnwell::listindex(w.tbPageSelector()), 0);
  EXPECT_EQ(w.title(), "Birthday Card");
}

// ------------------------------------------------------------ faces

TEST_F(MainWindowLife, EverySwitchShowsItsFace) {
  lifeWindow& w = open();
  ASSERT_TRUE(w.setDocument(savedCard("Faces", 1)));
  showWindow();
  // Goes through the three side bar panels, on to the shelf and back to the editor, so leaving and
  // returning are both covered.
  for (int32_t m : {1, 2, 4, 0, 4}) {
    SCOPED_TRACE(m);
    w.setDisplayMode(mode(m), true);
    EXPECT_EQ(w.displayMode(), m);
    EXPECT_EQ(w.myEditor()->isVisible(), m != 0);
    EXPECT_EQ(w.sideBar()->isVisible(), m != 0);
    EXPECT_EQ(w.tbPageSelector()->isVisible(), m != 0);
    // Segment 0 leads to the shelf and segment 1 back to the card. The one that would lead to the
    // face already shown is off.
    EXPECT_EQ(tarnwell::segmentEnabled(w.tbNavigationButton(), 0), m != 0);
    EXPECT_EQ(tarnwell::segmentEnabled(w.tbNavigationButton(), 1), m == 0);
    // Indexed by display mode. Modes 0 and 3 have no panel, and 0 is skipped by the check below.
    const framework::ui::RectControl* panels[] = {nullptr, w.AddShapePanel(), w.clipartPanel(), nullptr,
                                                  w.propsEditor()};
    if (m != 0) {
      EXPECT_EQ(w.sideBar()->document(), panels[m]);
      EXPECT_EQ(w.sideBar()->drawsbackground(), m != 4);
    }
    EXPECT_TRUE(w.viewSettingsNeedSaving);
  }
  w.setDisplayMode(mode::editorWithAdd, true);
  // Read from the shelf and used on both sides of the comparison, so the top is deliberately left
  // open. Parked means left -200 and 100 wide, with the right edge at -100, outside the content.
  const int32_t top = w.cardShelf()->top();
  EXPECT_EQ(QRect(w.cardShelf()->left(), top, w.cardShelf()->width(), w.cardShelf()->height()),
            QRect(-200, top, 100, 100))
      << "two editor switches keep the shelf parked";
  EXPECT_EQ(w.title(), "Faces") << "the title hides the card extension";

  w.setDisplayMode(mode::shelf, true);
  // What the window needs around its content. Adding it to 900 by 600 makes the content, not the
  // window, come out at that size.
  const QSize around = w.size() - w.centralWidget()->size();
  w.resize(QSize(900, 600) + around);
  // The new size may take effect through later events, so the shelf is measured only once the
  // content has reached it.
  ASSERT_TRUE(processEventsUntil([&] { return w.centralWidget()->size() == QSize(900, 600); }));
  EXPECT_EQ(QSize(w.cardShelf()->width(), w.cardShelf()->height()), QSize(900, 600)) << "the shelf follows";

  // Modes without a panel. The window keeps reporting the clipart mode it was in and goes on
  // showing the editor.
  for (int32_t unused : {3, 7}) {
    SCOPED_TRACE(unused);
    w.setDisplayMode(mode::editorWithClipart, true);
    w.setDisplayMode(mode(unused), true);
    EXPECT_EQ(w.displayMode(), mode::editorWithClipart) << "the side bar is left as it was";
    EXPECT_TRUE(w.myEditor()->isVisible());
  }
}

TEST_F(MainWindowLife, TheClipartFaceWithoutClipartRaisesNothing) {
  lifeWindow& w = open();
  // With no rows there is no category to select, which is the state the switch to the clipart face
  // has to survive.
  w.clipartCategory()->deleteAllRows();
  // Made just before the switch, so whatever it collects comes from the switch and not from
  // opening the window.
  testing_support::UnhandledProbe probe;
  w.setDisplayMode(mode::editorWithClipart, true);
  EXPECT_EQ(w.displayMode(), mode::editorWithClipart);
  EXPECT_TRUE(probe.classNames.empty());
}

TEST_F(MainWindowLife, AnInPlaceEditIsCommittedBeforeTheShelfResizesAndRestores) {
  lifeWindow& w = open();
  simpleCardDocumentPtr card = savedCard("Editing", 0);
  ASSERT_TRUE(w.setDocument(card));
  w.setDisplayMode(mode::editorWithInspector, true);
  showWindow();
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"leaving for the shelf", [&] { w.setDisplayMode(mode::shelf, true); }},
      {"a resize", [&] { w.raiseResized(); }},
      {"a restore", [&] { w.raiseRestore(); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    // Back to the editor for each step, since the first one ends on the shelf.
    w.setDisplayMode(mode::editorWithInspector, true);
    auto text = std::make_shared<pageLayout::textElement>();
    text->setSizeFromRect(CoreGraphics::makeRect(20, 20, 200, 60));
    // Gives the element the window's engine, so that the commit has somewhere to record its step.
    text->undoEngine(w.undoEngine());
    card->myCard->pages[0]->addElement(text);
    // Emptied after the element is in place, so the caption found at the end can come only from
    // the commit.
    w.undoEngine()->reset();
    // Sets the field up by hand, without the editor's event. What is tested is that the step
    // closes a field it finds open.
    w.myTextEditor()->setTextElement(text, 1.0);
    w.myTextEditor()->setVisible(true);
    w.myTextEditor()->setText("Happy birthday");
    step();
    EXPECT_FALSE(w.myTextEditor()->isVisible());
    EXPECT_EQ(w.undoEngine()->getUndoMenuCaption().toUTF8(), "Undo \"Change the text\"");
  }
}

// ------------------------------------------------------------ pages

TEST_F(MainWindowLife, ThePageSelectorFollowsTheCardTypeAndOrientation) {
  using type = cardSetup::cardTypeOption;
  using orientation = cardSetup::orientationOption;
  struct row {
    const char* name;
    type cardType;
    orientation facing;
    bool segment1, segment3;
    const char* label1;
    const char* label2;
  };
  // The rows change one and the same card in turn. The post card row switches segments 1 and 3
  // off, and the last row proves that they come back on. Landscape names the middle pages Top and
  // Bottom; portrait and square name them Left and Right.
  const std::vector<row> rows = {
      {"one fold, portrait", type::halfFold, orientation::portrait, true, true, "Left", "Right"},
      {"one fold, landscape", type::halfFold, orientation::landscape, true, true, "Top", "Bottom"},
      {"two fold, square", type::quarterFold, orientation::square, true, true, "Left", "Right"},
      {"money holder", type::triFold, orientation::portrait, false, true, "Left", "Right"},
      {"post card after a one-fold card", type::fullSheet, orientation::landscape, false, false, "Top", "Bottom"},
      {"one fold again", type::halfFold, orientation::portrait, true, true, "Left", "Right"},
  };
  lifeWindow& w = open();
  simpleCardDocumentPtr card = savedCard("Pages", 0);
  ASSERT_TRUE(w.setDocument(card));
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    card->myCard->setup->cardType = r.cardType;
    card->myCard->setup->cardOrientation = r.facing;
    // The mode may already be the same, but the switch is what makes the window read the card's
    // setup again. Changing the setup's fields alone is not relied on here.
    w.setDisplayMode(mode::editorWithInspector, true);
    mainWindow::mainSegments* pages = w.tbPageSelector();
    EXPECT_TRUE(tarnwell::segmentEnabled(pages, 0));
    EXPECT_EQ(tarnwell::segmentEnabled(pages, 1), r.segment1);
    EXPECT_TRUE(tarnwell::segmentEnabled(pages, 2));
    EXPECT_EQ(tarnwell::segmentEnabled(pages, 3), r.segment3);
    EXPECT_EQ(tarnwell::segmentLabel(pages, 0).toUTF8(), "Front");
    EXPECT_EQ(tarnwell::segmentLabel(pages, 1).toUTF8(), r.label1);
    EXPECT_EQ(tarnwell::segmentLabel(pages, 2).toUTF8(), r.label2);
    EXPECT_EQ(tarnwell::segmentLabel(pages, 3).toUTF8(), "Back");
  }
  // A post card still shows its back page.
  ASSERT_TRUE(App::instance()->menus()->named("ViewBackPage"));
  w.handleMenuCommand("ViewBackPage");
  EXPECT_EQ(w.myEditor()->selectedPage(), card->myCard->pages[3]);
  EXPECT_EQ(tarnwell::listindex(w.tbPageSelector()), 3);
}

TEST_F(MainWindowLife, CtrlOneToFourSelectThePages) {
  lifeWindow& w = open();
  simpleCardDocumentPtr card = savedCard("Keys", 0);
  ASSERT_TRUE(w.setDocument(card));
  w.setDisplayMode(mode::editorWithInspector, true);
  showWindow();
  // In this order each key leads to a page other than the one shown, so no step can pass because
  // nothing had to change.
  for (int32_t page : {3, 1, 2, 0}) {
    SCOPED_TRACE(page);
    // Qt's digit keys have consecutive codes, so page 0 is Ctrl+1 and page 3 is Ctrl+4.
    QTest::keyClick(&w, Qt::Key(Qt::Key_1 + page), Qt::ControlModifier);
    EXPECT_EQ(w.myEditor()->selectedPage(), card->myCard->pages[size_t(page)]);
    EXPECT_EQ(tarnwell::listindex(w.tbPageSelector()), page);
  }
}

TEST_F(MainWindowLife, SelectingAPageWithoutACardDoesNothing) {
  lifeWindow& w = open();
  w.setDisplayMode(mode::editorWithInspector, true);
  testing_support::UnhandledProbe probe;
  // The editor face can show without a card, as after restoring such settings, so a page may be
  // asked for when there are none.
  w.selectPage(2);
  EXPECT_EQ(w.myEditor()->selectedPage(), nullptr);
  EXPECT_TRUE(probe.classNames.empty());
}

// ------------------------------------------------------------ commands

TEST_F(MainWindowLife, TheViewCommandsSwitchFacesAndTheWindowTitleSettingToggles) {
  lifeWindow& w = open();
  ASSERT_TRUE(w.setDocument(savedCard("Views", 0)));
  struct row {
    const char* command;
    int32_t from, to;
  };
  // viewCardEditor goes to mode 4 from the shelf but leaves an editor face that already shows,
  // here mode 2, as it is. FileNew leads to the shelf.
  for (const row& r : std::vector<row>{{"viewCardEditor", 0, 4},
                                       {"viewCardEditor", 2, 2},
                                       {"ViewCardsTemplares", 4, 0},
                                       {"ViewCardsTemplares", 0, 0},
                                       {"FileNew", 1, 0}}) {
    SCOPED_TRACE(std::string(r.command) + " from " + std::to_string(r.from));
    w.setDisplayMode(mode(r.from), true);
    EXPECT_TRUE(w.handleMenuCommand(r.command));
    EXPECT_EQ(w.displayMode(), r.to);
  }
  // The setting belongs to the application, not the window. It is read first and toggled twice, so
  // the test leaves it as it was.
  const int32_t first = App::WindowTitleVisibility();
  const std::string title = w.title();
  EXPECT_TRUE(w.handleMenuCommand("ViewWindowTitle"));
  EXPECT_EQ(App::WindowTitleVisibility(), first == 0 ? 1 : 0);
  EXPECT_EQ(w.title(), title) << "the title stays shown on this desktop";
  EXPECT_TRUE(w.handleMenuCommand("ViewWindowTitle"));
  EXPECT_EQ(App::WindowTitleVisibility(), first) << "twice: as at first";
  EXPECT_EQ(w.title(), title);

  w.cardShelf()->rebuild = false;
  EXPECT_TRUE(w.handleMenuCommand("ViewReload"));
  EXPECT_FALSE(w.cardShelf()->rebuild) << "shown again, so rebuilt";
}

// ------------------------------------------------------------ enabling

TEST_F(MainWindowLife, TheEnablingPassFollowsTheFaceTheSelectionAndTheClipboard) {
  // The expected strings below list their commands in this order, so a name added here has to go
  // into them at the same place.
  const std::vector<std::string> names = {"FileNew",
                                          "viewCardEditor",
                                          "ViewReload",
                                          "EditCopy",
                                          "EditCut",
                                          "EditClear",
                                          "ElementDuplicate",
                                          "elementMovetoBack",
                                          "elementMoveBackwards",
                                          "elementmoveForwards",
                                          "elementMovetoFront",
                                          "ElementRevealinFinder",
                                          "ViewFrontPage",
                                          "ViewBackPage",
                                          "EditUndo",
                                          "EditRedo",
                                          "FileSave",
                                          "EditPaste",
                                          "FilePrint",
                                          "fileCardSetup",
                                          "FileExport",
                                          "FileRename",
                                          "FileReverttoSaved",
                                          "FileDuplicate"};
  // Hidden items (Add Graphic to Library among them) cannot be enabled on
  // this desktop, so the snapshot leaves them out.
  lifeWindow& w = open();
  showWindow();
  MenuBar1& bar = *App::instance()->menus();
  // The enabled items of `names` after the Edit menu is about to show.
  auto enabled = [&] {
    // Raising aboutToShow sets off the enabling pass as opening the menu would, without a menu on
    // the screen.
    emit bar.named("EditMenu")->submenu()->aboutToShow();
    std::string on;
    for (const std::string& name : names)
      if (bar.named(name.c_str())->Enabled()) on += (on.empty() ? "" : " ") + name;
    return on;
  };
  EXPECT_EQ(enabled(), "ViewReload") << "the shelf without a card";
  EXPECT_TRUE(bar.named("ViewCardsTemplares")->HasCheckMark());

  // Three shapes are the fewest that give a bottom, a middle and a top element.
  simpleCardDocumentPtr card = savedCard("Enabling", 3);
  ASSERT_TRUE(w.setDocument(card));
  EXPECT_EQ(enabled(), "viewCardEditor ViewReload") << "the shelf with a card";

  w.setDisplayMode(mode::editorWithInspector, true);
  // Undo, Redo, Paste and Revert to Saved are missing here: the card has just been saved, nothing
  // is recorded, and the clipboard was cleared after the test before.
  const std::string editor =
      "FileNew viewCardEditor ViewFrontPage ViewBackPage FileSave FilePrint fileCardSetup FileExport FileRename "
      "FileDuplicate";
  EXPECT_EQ(enabled(), editor) << "nothing selected";
  EXPECT_TRUE(bar.named("viewCardEditor")->HasCheckMark());
  EXPECT_TRUE(bar.named("ViewFrontPage")->HasCheckMark());
  EXPECT_FALSE(bar.named("ViewBackPage")->HasCheckMark());

  const pageLayout::pagePtr page = card->myCard->pages[0];
  // Writes the selection straight into the card, past the editor. The page's ID goes with it,
  // since a selection names both its element and its page.
  auto select = [&](const pageLayout::elementPtr& e) {
    card->myCard->selItem = std::make_shared<pageLayout::selectedPiece>();
    card->myCard->selItem->piece = e;
    card->myCard->selItem->pageID = page->ID;
  };
  const std::string selected = "EditCopy EditCut EditClear ElementDuplicate";
  struct row {
    const char* name;
    std::function<pageLayout::elementPtr()> element;
    std::string expected;
  };
  auto inserted = [&](const pageLayout::elementPtr& e) {
    // A page lists its elements from bottom to top, so one added at the end lies on top and can be
    // moved back but not forwards.
    page->addElement(e);
    return e;
  };
  auto library = std::make_shared<imageManagement::imageRef>();
  library->location = "library";
  auto userFile = std::make_shared<imageManagement::imageRef>();
  userFile->location = "file";
  // Elements are given as functions because the later rows add to the page. "The top element" must
  // be looked up when its row runs, not when the table is built.
  const std::vector<row> rows = {
      {"the bottom element", [&] { return page->item[0]; },
       selected + " elementmoveForwards elementMovetoFront ViewFrontPage"},
      {"a middle element", [&] { return page->item[1]; },
       selected + " elementMovetoBack elementMoveBackwards elementmoveForwards elementMovetoFront ViewFrontPage"},
      {"the top element", [&] { return page->item.back(); },
       selected + " elementMovetoBack elementMoveBackwards ViewFrontPage"},
      {"a library graphic on top",
       [&] {
         auto graphic = std::make_shared<pageLayout::graphicElement>();
         graphic->image = library;
         return inserted(graphic);
       },
       selected + " elementMovetoBack elementMoveBackwards ElementRevealinFinder ViewFrontPage"},
      {"a user graphic on top",
       [&] {
         auto graphic = std::make_shared<pageLayout::graphicElement>();
         graphic->image = userFile;
         return inserted(graphic);
       },
       selected + " elementMovetoBack elementMoveBackwards ElementRevealinFinder ViewFrontPage"},
      {"a photo with an image",
       [&] {
         auto photo = std::make_shared<pageLayout::photoElement>();
         photo->image = userFile;
         return inserted(photo);
       },
       selected + " elementMovetoBack elementMoveBackwards ElementRevealinFinder ViewFrontPage"},
      {"a photo without an image", [&] { return inserted(std::make_shared<pageLayout::photoElement>()); },
       selected + " elementMovetoBack elementMoveBackwards ViewFrontPage"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    select(r.element());
    const std::string got = enabled();
    // The commands from ViewBackPage on are the same in these rows, so the comparison stops before
    // them. If that name were absent, find would give npos and the whole string would be compared,
    // which then fails.
    EXPECT_EQ(got.substr(0, got.find(" ViewBackPage")), "FileNew viewCardEditor " + r.expected);
  }
  while (page->item.size() > 1) page->removeElement(int32_t(page->item.size()) - 1);
  select(page->item[0]);
  EXPECT_EQ(enabled().find("elementMove"), std::string::npos) << "alone on its page";
  // Clears the selection, so that the clipboard rows differ in the clipboard alone.
  card->myCard->selItem = nullptr;

  struct paste {
    const char* name;
    std::function<void(QMimeData&)> fill;
    bool enabled;
  };
  // Paste looks for the window's own element type or for text. A picture without either does not
  // enable it.
  for (const paste& p : std::vector<paste>{
           {"element data", [](QMimeData& m) { m.setData(::mainWindow::mainWindow::kElementClipboardType, "x"); },
            true},
           {"text", [](QMimeData& m) { m.setText("Hello"); }, true},
           {"a picture alone", [](QMimeData& m) { m.setImageData(QImage(2, 2, QImage::Format_RGB32)); }, false},
           {"nothing", [](QMimeData&) {}, false}}) {
    SCOPED_TRACE(p.name);
    // The clipboard takes ownership in setMimeData, so the object is made with new and not deleted
    // here.
    auto* contents = new QMimeData;
    p.fill(*contents);
    QApplication::clipboard()->setMimeData(contents);
    // Called for the pass it runs; the string it returns is not needed.
    enabled();
    EXPECT_EQ(bar.named("EditPaste")->Enabled(), p.enabled);
  }

  w.undoEngine()->storeValue(page->item[0], "opacity", "Change Fill Color", true);
  enabled();
  EXPECT_TRUE(bar.named("EditUndo")->Enabled());
  EXPECT_EQ(bar.named("EditUndo")->text(), "Undo \"Change Fill Color\"");
  // With the step gone the item has to lose its caption as well as its enabled state, and reads
  // plain "Undo" again.
  w.undoEngine()->reset();
  enabled();
  EXPECT_FALSE(bar.named("EditUndo")->Enabled());
  EXPECT_EQ(bar.named("EditUndo")->text(), "Undo");

  // Deletes the package behind the open card's back. The next pass has to look at the disk and not
  // trust that the card has a file.
  std::filesystem::remove_all(card->file->nativePath());
  EXPECT_EQ(enabled().find("FileExport"), std::string::npos) << "a deleted package";

  EXPECT_TRUE(bar.named("ElementDuplicate")->KeyboardShortcut() == "Ctrl+D");
  // One shape is left and nothing is selected, so a key that got through to the command would show
  // as a second shape.
  QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(page->item.size(), 1u) << "Ctrl+D with nothing selected does nothing";
}

// ------------------------------------------------------------ notifications

// The shelf's page takes the Edit keys while it has the focus; the editor
// leaves them to the window.
TEST_F(MainWindowLife, TheShelfTakesTheEditKeysWhileFocusedAndTheEditorLeavesThemToTheWindow) {
  lifeWindow& w = open();
  showWindow();
  ASSERT_EQ(w.displayMode(), mode::shelf);
  cardAndStyleManager& shelf = *w.cardShelf();
  // The page loads in its own time, so the wait is given up to 30 seconds.
  ASSERT_TRUE(processEventsUntil([&] { return shelf.pageLoaded(); }, 30000));
  std::vector<std::string> taken;
  // Stands in for the window's own Copy and Select All. The comma expression notes the name and
  // then answers true; a name in the list means that the command got past the shelf.
  for (const char* name : {"EditCopy", "EditSelectAll"})
    w.addMenuHandler(name, [&taken, name] { return taken.push_back(name), true; });
  MenuBar1& bar = *App::instance()->menus();
  QApplication::clipboard()->clear();

  shelf.setFocus();
  // The focus may settle on a child of the shelf, so either counts.
  ASSERT_TRUE(processEventsUntil([&] { return shelf.hasFocus() || shelf.isAncestorOf(QApplication::focusWidget()); }));
  // The shelf's page has no selectable text; its fields have.
  QString focused;
  // Puts a text field into the page unless it is already there, and focuses it. The script's
  // result arrives later through the callback, so the test waits for the field's id before it goes
  // on.
  shelf.page()->runJavaScript(
      "if (!document.getElementById('field'))"
      "  document.body.innerHTML = '<input id=\"field\" value=\"Shelf words\">';"
      "document.getElementById('field').focus(); document.activeElement.id",
      [&focused](const QVariant& id) { focused = id.toString(); });
  ASSERT_TRUE(processEventsUntil([&] { return focused == "field"; }));
  bar.runEnablingPass();
  for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
    EXPECT_TRUE(bar.named(name)->Enabled()) << name << " while the shelf has the focus";
  bar.named("EditSelectAll")->trigger();
  // The page carries out the command on its own time, so the selection is waited for. Copying
  // before it exists would copy nothing.
  ASSERT_TRUE(processEventsUntil([&] { return shelf.page()->selectedText().contains("Shelf words"); }));
  bar.named("EditCopy")->trigger();
  EXPECT_TRUE(processEventsUntil([] { return QApplication::clipboard()->text().contains("Shelf words"); }));
  // Emptied again, so the text found after Ctrl+C cannot be left over from the menu's Copy.
  QApplication::clipboard()->clear();
  // Sent to the widget that has the focus, which may be a child of the shelf and not the shelf
  // itself.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(processEventsUntil([] { return QApplication::clipboard()->text().contains("Shelf words"); }))
      << "Ctrl+C copies the shelf's selection";
  EXPECT_TRUE(taken.empty()) << "the window's handlers come after the shelf's";

  simpleCardDocumentPtr card = savedCard("Keys", 2);
  ASSERT_TRUE(w.setDocument(card));
  w.setDisplayMode(mode::editorWithInspector, true);
  w.selectPage(0);
  // Gives the editor a selected element, since Copy is off without one.
  card->myCard->selItem = std::make_shared<pageLayout::selectedPiece>();
  card->myCard->selItem->piece = card->myCard->pages[0]->item[0];
  card->myCard->selItem->pageID = card->myCard->pages[0]->ID;
  w.myEditor()->setFocus();
  ASSERT_TRUE(processEventsUntil([&] { return w.myEditor()->hasFocus(); }));
  QTest::keyClick(w.myEditor(), Qt::Key_C, Qt::ControlModifier);
  // Exactly one entry: the earlier Copy and Select All on the shelf added none, and this one
  // reached the window.
  EXPECT_EQ(taken, std::vector<std::string>{"EditCopy"}) << "the editor leaves Copy to the window";
}

TEST_F(MainWindowLife, ASubscriptionChangeRedisplaysTheShelfOnlyWhenItShows) {
  lifeWindow& w = open();
  framework::ui::MsgBoxRecorder boxes;
  // The status is shared by the process, so it is kept here and put back at the end.
  const int32_t before = subscribe::subscribe::status();
  subscribe::subscribe::setStatus(subscribe::subscribed);
  struct row {
    int32_t mode;
    bool rebuildAfter;  // displayShelf clears it
  };
  // Over the editor the flag stays set until the shelf next shows. Over the shelf it is displayed
  // at once, which clears the flag again.
  for (const row& r : {row{4, true}, row{0, false}}) {
    SCOPED_TRACE(r.mode);
    w.setDisplayMode(mode(r.mode), true);
    // Cleared after the switch and before the notification, so in the mode 4 row a true can come
    // only from the notification.
    w.cardShelf()->rebuild = false;
    tqNotificationCenter::send(tqNotificationCenter::kSubscriptionChange);
    // The number of message boxes tells when the notification has been handled: one after the
    // first row, two after the second.
    ASSERT_TRUE(processEventsUntil([&] { return boxes.texts().size() == size_t(r.mode == 4 ? 1 : 2); }));
    EXPECT_EQ(w.cardShelf()->rebuild, r.rebuildAfter);
  }
  EXPECT_EQ(boxes.texts().back(),
            "Thank you for subscribing to our mailling list\n\nIn return we've unlocked the \"Post Cards\" category "
            "for you.");
  subscribe::subscribe::setStatus(before);
  tqNotificationCenter::send(tqNotificationCenter::kWhatsNewStatusHasChanged);
  // That something does not appear cannot be waited for by a condition, so a short fixed time has
  // to do.
  QTest::qWait(20);
  // isVisibleTo asks whether the button would show along with its window. This test does not show
  // the window, so isVisible would be false in any case.
  EXPECT_FALSE(w.tbNewButton()->isVisibleTo(&w)) << "no news";
}

// The What's New button shows exactly while there is unseen news: at open
// and on each status notification; its click opens the news page.
TEST_F(MainWindowLife, TheNewsButtonShowsWhileThereIsNewsAndItsClickOpensThePage) {
  whatsNewLite::resetForTesting();
  // Collects the addresses the window asks to open, so the test can count them.
  native::AddressOpenRecorder opened;
  // Reads the window member on every call and so keeps working after the window is replaced
  // further down.
  auto newsShown = [this] { return window->tbNewButton()->isVisibleTo(window.get()); };
  open();
  showWindow();
  EXPECT_FALSE(newsShown()) << "no news at open";
  whatsNewLite::check(true);  // unseen news at once
  EXPECT_TRUE(processEventsUntil(newsShown)) << "the status notification shows it";

  mainSegments* button = window->tbNewButton();
  // Clicks the middle of the first segment, because the control acts on the segment hit.
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->segmentRect(0).center());
  EXPECT_EQ(opened.addresses().size(), 1u) << "the news page";
  EXPECT_TRUE(processEventsUntil([&] { return !newsShown(); })) << "seen: hidden again";

  whatsNewLite::check(true);
  // The old window goes first, so the news shown below is found by the new window on opening and
  // not by a notification to the old one.
  window.reset();
  open();
  showWindow();
  EXPECT_TRUE(newsShown()) << "news at open";
  // The news state outlives the window, so it is reset for the tests that follow.
  whatsNewLite::resetForTesting();
}

// The error reporter's Quit saves the default window's changed card first,
// asking nothing.
TEST_F(MainWindowLife, TheReportersQuitSavesAChangedCardWithoutAsking) {
  AppUnderTest& app = AppUnderTest::get();
  // The application is shared between tests. Its default window is opened only if no earlier test
  // has left one.
  if (!app.mainWindow()) app.raiseOpen();
  auto* cards = dynamic_cast<mainWindow::mainWindow*>(app.mainWindow());
  ASSERT_NE(cards, nullptr);
  simpleCardDocumentPtr card = savedCard("Reported", 2);
  ASSERT_TRUE(cards->setDocument(card));
  card->myCard->pages[0]->removeElement(1);
  card->dirty = true;
  int exitStatus = -1;
  // Replaces the real exit, which would end the test process at the click, and keeps the status it
  // was given.
  errorReporter2014r2::setExitFunction([&exitStatus](int status) { exitStatus = status; });
  auto* report = new errorReporter2014r2;
  report->reportError(framework::RuntimeException("quit"));
  QTest::mouseClick(report->quitButton(), Qt::LeftButton);
  // Taken out before the test ends, because the lambda refers to the local exitStatus.
  errorReporter2014r2::setExitFunction(nullptr);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_FALSE(card->dirty);
  EXPECT_TRUE(dialogs.dialogs().empty()) << "nothing asked";
  // Two shapes less the one removed leave one in the package, so the change was on disk when the
  // exit was asked for.
  EXPECT_EQ(simpleCardDocument::createWithFile(card->file)->myCard->pages[0]->item.size(), 1u);
  report->close();
  delete report;
  // This window belongs to the application and outlives the test's data folder, so the card is
  // taken out of it here.
  EXPECT_TRUE(cards->setDocument(nullptr));
}

// ------------------------------------------------------------ texts

TEST(MainWindowTexts, UntranslatedLanguagesGetTheEnglishTexts) {
  using W = mainWindow::mainWindow;
  // Pairs of a text function, which takes a language code, and the English text it falls back to.
  // The doubled ampersand is part of the text.
  const std::vector<std::pair<std::string (*)(const std::string&), std::string>> texts = {
      {&W::kOpenFileMessage, "Opening the file \"<fileName>\"..."},
      {&W::kshareFrontPageOnly, "Front Page"},
      {&W::kshareFrontAndInsidePages, "Front && Inside Message"},
      {&W::kEditSnapfitStyleProperties, "Edit Snapfit Style Properties..."},
      {&W::kMyStyles, "My Styles"},
      {&W::kDeleteSnapfitStyle, "Delete Snapfit Style"},
      {&W::kUpdateSnapfitStyle, "Update Snapfit Style"},
      {&W::kExportSnapfitStyle, "Export Snapfit Style..."},
      {&W::kFromAFile, "From a File..."},
      {&W::kFromGraphicLibrary, "From Graphic Library"},
      {&W::kAddText, "Add Text"},
      {&W::kAddShape, "Add Shape"},
      {&W::kGettingStarted, "Getting Started"},
      {&W::kSnapfitStyles, "Snapfit Styles"},
      {&W::kAddGraphic, "Add Graphic"},
      {&W::kAddPhotoHolder, "Add Photo Holder"},
      {&W::kCardSetup, "Card Setup"},
      {&W::kShare, "Share"},
      {&W::kPrint, "Print"},
      {&W::kNoPrinterSelected, "No Printer Selected"},
      {&W::kClickHereToChooseYourPrinter, "Click here to choose your printer"},
      {&W::kChoosePrinter, "Choose Printer"},
  };
  for (const auto& [text, english] : texts) {
    SCOPED_TRACE(english);
    EXPECT_EQ(text("xx"), english);
  }
  // Defines one text to show that the lookup uses the constant's name with "mainWindow." in front,
  // and that a found translation wins over the English.
  framework::Localized::define("de", "mainWindow.kAddText", "Text hinzufügen");
  EXPECT_EQ(W::kAddText("de"), "Text hinzufügen") << "looked up under its key";
  // Definitions are shared by the process, so this one is dropped before other tests ask for
  // texts.
  framework::Localized::reset();
}

}  // namespace

namespace {

// ------------------------------------------------------------ as seen

TEST_F(MainWindowLife, TheEditorAndTheShelfAsTheUserSeesThem) {
  lifeWindow& w = open();
  simpleCardDocumentPtr card = savedCard("Landscape", 0);
  card->myCard->setup->cardOrientation = cardSetup::orientationOption::landscape;
  // Applies the new orientation to the card's size. It comes after the orientation is set and
  // before the window takes the card, so the page is landscape from the start.
  card->myCard->changeCardSize();
  ASSERT_TRUE(w.setDocument(card));
  // Adds what the window has around its content, so the content measures 1180 by 780.
  w.resize(QSize(1180, 780) + (w.size() - w.centralWidget()->size()));
  showWindow();
  w.setDisplayMode(mode::editorWithInspector, true);
  w.selectPage(0);
  QTest::qWait(100);
  const std::string folder = std::string(MERROWICK_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(folder);
  const QImage editor = w.grab().toImage();
  editor.save(QString::fromStdString(folder + "/card-window-editor.png"));
  const QWidget* canvas = w.myEditor()->widget();
  // The canvas's centre in the window's coordinates, since the picture is of the whole window.
  const QPoint middle = canvas->mapTo(&w, canvas->rect().center());
  // The picture is in device pixels, the point in logical ones. At a ratio of 2 the point (300,
  // 200) is read at (600, 400).
  EXPECT_EQ(editor.pixelColor(middle * editor.devicePixelRatio()), QColor(Qt::white)) << "the page at the centre";
  EXPECT_EQ(w.sideBar()->document(), static_cast<framework::ui::RectControl*>(w.propsEditor()));
  // The landscape card has to give the selector its Top and Bottom labels on the opened window as
  // well.
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(tarnwell::segmentLabel(w.tbPageSelector(), i).toUTF8(),
              std::vector<std::string>({"Front", "Top", "Bottom", "Back"})[size_t(i)]);

  w.setDisplayMode(mode::shelf, true);
  ASSERT_TRUE(processEventsUntil([&] { return w.cardShelf()->pageLoaded(); }, 30000));
  // A page that has loaded need not have been painted yet, so the picture waits a little longer.
  QTest::qWait(300);
  const QImage shelfImage = w.grab().toImage();
  shelfImage.save(QString::fromStdString(folder + "/card-window-shelf.png"));
  EXPECT_EQ(w.cardShelf()->widget()->geometry(), QRect(QPoint(0, 0), w.centralWidget()->size()))
      << "the shelf fills the content";
  // The shelf painted by itself serves as the reference for the window's picture.
  const QImage shelfAlone = w.cardShelf()->widget()->grab().toImage();
  // Four pixels in from the bottom right corner, a place where a side bar or editor left in front
  // would cover the shelf and change the colour.
  const QPoint far = w.cardShelf()->widget()->rect().bottomRight() - QPoint(4, 4);
  EXPECT_EQ(shelfImage.pixelColor(w.cardShelf()->widget()->mapTo(&w, far) * shelfImage.devicePixelRatio()),
            shelfAlone.pixelColor(far * shelfAlone.devicePixelRatio()))
      << "nothing of the editor shows over it";
}

}  // namespace
