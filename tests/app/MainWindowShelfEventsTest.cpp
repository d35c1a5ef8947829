// The card shelf's requests on the real window, offscreen, with a data
// folder of each test's own, a set clock, a style of the test's own and
// recorded dialogs: a new card of a blank format or a style, and opening,
// removing, renaming, exporting and duplicating library cards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/elementKinds.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "inspector/propertyEditor.h"
#include "library/cardAndStyleManager.h"
#include "library/renameWindow.h"
#include "library/stylesManagement.h"
#include "model/cardSetup.h"
#include "model/undoControl.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/TextField.h"
#include "share/makerSite.h"
#include "share/subscribe.h"
#include "storage/cardManagement.h"
#include "storage/simpleCardDocument.h"
#include "tests/support/LoopbackHTTPServer.h"
#include "tests/support/RenameSheet.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using mode = mainWindow::mainWindow::windowDisplayMode;
using cardType = cardSetup::cardTypeOption;
using orientation = cardSetup::orientationOption;

// Tests pass this number as text, the way the shelf's links deliver identifiers.
constexpr int32_t kStyleID = 42;
const char* const kCredit2031 =
    "Made with \"Merrowick\".\r\xC2\xA9"
    "2031 Pellorin - https://www.example.invalid/merrowick/";

// Makes setDisplayMode public so that tests can put the window into a known mode without going
// through its controls.
class cardWindow : public mainWindow::mainWindow {
 public:
  using mainWindow::setDisplayMode;
};

class MainWindowShelfEvents : public ::testing::Test {
 protected:
  // Runs once for the suite. The kinds have to be registered before shapes and texts can be
  // rebuilt from style data and saved packages.
  static void SetUpTestSuite() {
    pageLayout::registerElementKinds();
    pageLayout::registerImageKinds();
    pageLayout::registerImageElementKinds();
    jollipostFormats::init();
  }
  void SetUp() override {
    // Fixes the time at the last minute of 2031, so the credit's year does not depend on the day
    // the tests run.
    framework::DateTexts::setClock([] { return std::make_shared<framework::Date>(2031, 12, 31, 23, 59, 0.0); });
    // Styles are kept outside the window and would carry over between tests, so they are emptied
    // before the window is made and again in teardown.
    stylesManagement::resetForTests();
    window.reset(::mainWindow::mainWindow::create<cardWindow>());
  }
  void TearDown() override {
    framework::DateTexts::setClock({});
    stylesManagement::resetForTests();
    // The window may be missing if setup stopped early, hence the check.
    if (window) window->hide();
    window.reset();
  }

  // Raises the shelf's event as its link timer does.
  void newCard(const std::string& id) { window->cardShelf()->handlers.newCardWithStyleID(id); }

  // A style of the library: a quarter-fold landscape card with a shape on
  // its front page and one on its back page.
  static void addStyle() {
    auto card = std::make_shared<pageLayout::cardDocument>();
    card->CreateNew();
    card->setup->cardType = cardType::quarterFold;
    card->setup->cardOrientation = orientation::landscape;
    // Changing the fields of the setup alone does not reach the pages. Handing the setup back to
    // the card applies it, and the shapes are added after that.
    card->setCardSetup(card->setup);
    for (size_t page : {size_t(0), size_t(3)}) {
      auto shape = std::make_shared<pageLayout::squarePiece>();
      shape->setSizeFromRect(CoreGraphics::makeRect(10, 10, 50, 50));
      card->pages[page]->addElement(shape);
    }
    auto style = std::make_shared<stylesManagement::style>();
    style->objectID = kStyleID;
    style->name = "Fixture";
    // The fourth page's settings are then appended to the data's page array. The shape on that
    // page is the first of the two back page items the credit test counts.
    style->styleData = card->styleData();
    // A style may carry its own back page.
    CoreFoundation::CFValue(style->styleData, "pageArray", nullptr)
        .objectAs<CFArray>()
        ->AddValue(card->pages[3]->settings());
    stylesManagement::addStyle(style);
  }

  // A card saved into the library as "<name>.cardsU" with one shape.
  static simpleCardDocumentPtr savedCard(const std::string& name) {
    // The shape is added before saving and marks the card dirty. The check after the save requires
    // both a file and a cleared flag, since callers go on to use the file without testing it.
    simpleCardDocumentPtr card = simpleCardDocument::createBlank(nullptr);
    card->cardName = name;
    addShape(*card);
    card->save(nullptr, false);
    EXPECT_TRUE(card->file && !card->dirty);
    return card;
  }
  // The shape goes straight into the page model, so the dirty flag is set by hand. Tests call this
  // whenever they need a card that must be saved before it can be replaced or closed.
  static void addShape(simpleCardDocument& card) {
    auto shape = std::make_shared<pageLayout::squarePiece>();
    shape->setSizeFromRect(CoreGraphics::makeRect(20, 20, 60, 40));
    card.myCard->pages[0]->addElement(shape);
    card.dirty = true;
  }
  // Opens the saved card in the editor with the inspector.
  simpleCardDocumentPtr openSaved(const std::string& name) {
    // The card is first saved on its own and then opened from its file. The result is the window's
    // document, not the object that was saved, so changes to it are changes to the open card.
    const simpleCardDocumentPtr saved = savedCard(name);
    EXPECT_TRUE(window->openCardFile(saved->file));
    window->setDisplayMode(mode::editorWithInspector, false);
    return window->document();
  }
  // Makes the open card's next save fail: its card folder becomes a file.
  void breakPackageOf(const simpleCardDocumentPtr& card) {
    // Takes the folder that contains the package and replaces it with a plain file, so no path
    // below it can be created. Other cards saved in that folder are lost too, so a test should do
    // this after it has finished with them.
    const std::string folder = card->file->parent()->nativePath();
    fs::remove_all(folder);
    testing_support::writeFile(folder, "not a folder");
  }

  // The inspector shows card options when the window itself is its card document and no element is
  // selected. Both halves are needed, as a selected element would show its own options.
  bool inspectorShowsCardOptions() const {
    return window->propsEditor()->myCardDoc() == window.get() && !window->propsEditor()->myElement();
  }
  int32_t pageSegment() const { return tarnwell::listindex(window->tbPageSelector()); }
  static size_t libraryCardCount() { return cardManagement::cardFiles().size(); }

  // A fixed screen of 1280 by 800 keeps window geometry the same on every machine.
  framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  testing_support::TempDir data;
  // Declared after the folder because its initialiser reads the path. The library then lives in
  // this test's own folder, which is why card counts can start from zero.
  testing_support::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};
  testing_support::ScopedPreferences preferences;
  framework::ui::MessageDialogRecorder dialogs;
  framework::ui::MsgBoxRecorder boxes;
  framework::ui::FileDialogRecorder files;
  // Declared last so that it would be destroyed first, while the recorders and the data folder
  // still exist. Teardown normally empties it earlier.
  std::unique_ptr<cardWindow> window;
};

// ------------------------------------------------------------ new card

TEST_F(MainWindowShelfEvents, TheBlankFormatsGiveTheirTypeAndOrientationInTheAddPanel) {
  // The identifiers mix upper and lower case on purpose: "BLANKLANDSCAPE" has to be recognised
  // just like "blankPortrait".
  const struct {
    const char* id;
    cardType type;
    orientation orient;
  } cases[] = {
      {"blankPortrait", cardType::halfFold, orientation::portrait},
      {"blanksquare", cardType::halfFold, orientation::square},
      {"BLANKLANDSCAPE", cardType::halfFold, orientation::landscape},
      {"blankMoneyHolderLandscape", cardType::triFold, orientation::landscape},
      {"blankmoneyholderPORTRAIT", cardType::triFold, orientation::portrait},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Detaches the inspector before each request, so that finding the card options afterwards
    // shows this request attached it again.
    window->propsEditor()->myCardDoc(nullptr);
    newCard(c.id);
    const simpleCardDocumentPtr card = window->document();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->myCard->setup->cardType, c.type);
    EXPECT_EQ(card->myCard->setup->cardOrientation, c.orient);
    EXPECT_EQ(window->displayMode(), mode::editorWithAdd);
    EXPECT_TRUE(card->myCard->pages[3]->item.empty()) << "no credit on a blank format";
    EXPECT_EQ(window->myEditor()->myCard(), card->myCard);
    EXPECT_TRUE(inspectorShowsCardOptions());
    const Mervane2015::TQSize64 page = card->myCard->setup->pageSize;
    // Landscape allows equal sides while portrait must be strictly taller than wide. The square
    // format is checked through its orientation only.
    if (c.orient == orientation::landscape) {
      EXPECT_GE(page.width, page.height);
    }
    if (c.orient == orientation::portrait) {
      EXPECT_LT(page.width, page.height);
    }
  }
  window->show();
  // The window has to be on the offscreen screen before it is grabbed. The picture is for looking
  // at, and nothing is asserted about it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
  QApplication::processEvents();
  window->grab().save(QDir::current().filePath("new-blank-card.png"));
}

TEST_F(MainWindowShelfEvents, AStyleGivesItsCardWithTheCreditTopmostOnTheBackPage) {
  addStyle();
  // Mode, page selector and inspector are first set to something other than the expected result,
  // with the selector on page index 3. The checks for the inspector mode and segment 0 can then
  // only pass if the new card reset them.
  window->setDisplayMode(mode::editorWithAdd, false);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
  window->tbPageSelector()->item(3)->setSelected(true);
  window->propsEditor()->myCardDoc(nullptr);

  newCard("42");
  const simpleCardDocumentPtr card = window->document();
  ASSERT_TRUE(card);
  const pageLayout::cardDocumentPtr& model = card->myCard;
  EXPECT_EQ(model->setup->cardType, cardType::quarterFold);
  EXPECT_EQ(model->setup->cardOrientation, orientation::landscape);
  EXPECT_EQ(model->pages[0]->item.size(), 1u) << "the style's front page";
  // Elements are drawn in list order, so the last item is the topmost. The style's own shape comes
  // first and the credit is added after it.
  ASSERT_EQ(model->pages[3]->item.size(), 2u) << "the style's shape, then the credit";
  auto credit = std::dynamic_pointer_cast<pageLayout::textElement>(model->pages[3]->item.back());
  ASSERT_TRUE(credit);
  EXPECT_EQ(credit->Text().toUTF8(), kCredit2031);
  const Mervane2015::TQSize64 page = model->setup->pageSize;
  const CoreGraphics::rect box = credit->getRect();
  // The credit's box starts at the origin and has the size of the page, so the text is placed by
  // its layout inside the box and not by the box's position.
  EXPECT_FLOAT_EQ(box.x, 0);
  EXPECT_FLOAT_EQ(box.y, 0);
  EXPECT_FLOAT_EQ(box.width, float(page.width));
  EXPECT_FLOAT_EQ(box.height, float(page.height));

  EXPECT_EQ(window->displayMode(), mode::editorWithInspector);
  EXPECT_TRUE(inspectorShowsCardOptions());
  EXPECT_EQ(pageSegment(), 0);
  EXPECT_EQ(window->title(), "Untitled Card");
  EXPECT_TRUE(window->windowFilePath().isEmpty());
  // The window title and the card's own name differ in one capital letter, "Untitled Card" and
  // "Untitled card", so they are compared separately.
  EXPECT_EQ(card->cardName, "Untitled card");
  EXPECT_FALSE(card->file);
  // Adding the credit must not count as an edit: the card stays unmodified, offers no undo and has
  // no file until the user changes something.
  EXPECT_FALSE(card->dirty);
  EXPECT_FALSE(window->undoEngine()->undoAvailable());
  EXPECT_EQ(libraryCardCount(), 0u) << "nothing written";
  QApplication::processEvents();
  window->grab().save(QDir::current().filePath("new-card-from-style.png"));
  // The credit is on the back page, so that page is selected before the second picture is taken.
  window->myEditor()->SelectPage(3);
  QApplication::processEvents();
  window->grab().save(QDir::current().filePath("new-card-credit.png"));
}

TEST_F(MainWindowShelfEvents, AnIdentifierOfNoStyleOrAStyleWithoutCardDataGivesTheBlankCardWithTheCredit) {
  addStyle();
  // This style can be found by its number but has no card data, so it must lead to the same blank
  // card as an identifier that matches nothing.
  auto withoutData = std::make_shared<stylesManagement::style>();
  withoutData->objectID = 43;
  stylesManagement::addStyle(withoutData);
  for (const char* id : {"abc", "7", "42.9abc", "", "43"}) {
    SCOPED_TRACE(id);
    newCard(id);
    const simpleCardDocumentPtr card = window->document();
    ASSERT_TRUE(card);
    // The number is read from the start of the text up to the first character that does not fit an
    // integer, so "42.9abc" finds style 42 and gives its quarter-fold landscape card. The other
    // four give a half-fold portrait card.
    const bool isStyle = std::string(id) == "42.9abc";  // read as 42
    EXPECT_EQ(card->myCard->setup->cardType, isStyle ? cardType::quarterFold : cardType::halfFold);
    EXPECT_EQ(card->myCard->setup->cardOrientation, isStyle ? orientation::landscape : orientation::portrait);
    ASSERT_FALSE(card->myCard->pages[3]->item.empty());
    // The credit is looked for at the end of the list, because the style's back page already has a
    // shape before it.
    auto credit = std::dynamic_pointer_cast<pageLayout::textElement>(card->myCard->pages[3]->item.back());
    ASSERT_TRUE(credit);
    EXPECT_EQ(credit->Text().toUTF8(), kCredit2031);
    EXPECT_EQ(window->displayMode(), mode::editorWithInspector);
  }
}

TEST_F(MainWindowShelfEvents, ANewCardSavesOnlyAModifiedPreviousCard) {
  const simpleCardDocumentPtr previous = openSaved("Previous");
  ASSERT_FALSE(window->windowFilePath().isEmpty()) << "bound to its package";
  // The modification time of the package's property list shows whether a save took place. It has
  // to be the same after an unmodified card is replaced.
  const fs::file_time_type written = fs::last_write_time(previous->file->nativePath() + "/info.plist");
  newCard("blankPortrait");
  EXPECT_EQ(fs::last_write_time(previous->file->nativePath() + "/info.plist"), written) << "unchanged: not saved";
  EXPECT_TRUE(window->windowFilePath().isEmpty()) << "no file shown for the new card";

  // The first new card took the window's place, so the saved card is opened again and this time
  // modified through the window's document.
  ASSERT_TRUE(window->openCardFile(previous->file));
  addShape(*window->document());
  newCard("blankSquare");
  EXPECT_NE(window->document(), previous);
  // The package is read afresh from disk. One shape came from savedCard and one was added after
  // reopening, so two shapes prove that the modified card was written before it was replaced.
  EXPECT_EQ(simpleCardDocument::createWithFile(previous->file)->myCard->pages[0]->item.size(), 2u) << "saved first";
  EXPECT_EQ(libraryCardCount(), 1u) << "the new card is not written";
}

TEST_F(MainWindowShelfEvents, APreviousCardThatCannotBeSavedKeepsTheWindowAsItWas) {
  const simpleCardDocumentPtr previous = openSaved("Kept");
  addShape(*previous);
  breakPackageOf(previous);
  const std::string title = window->title();
  // A failure may be told through either kind of dialog, so the two recorders are added together.
  // Two requests are made below, which accounts for the expected increase of two.
  const size_t dialogsBefore = dialogs.dialogs().size() + boxes.texts().size();
  for (const char* id : {"blankPortrait", "42"}) {
    SCOPED_TRACE(id);
    newCard(id);
    // The failed save has to stop the request before anything is switched: document, editor, mode
    // and title all stay, and the card remains dirty so the edit is not forgotten.
    EXPECT_EQ(window->document(), previous);
    EXPECT_EQ(window->myEditor()->myCard(), previous->myCard);
    EXPECT_EQ(window->displayMode(), mode::editorWithInspector);
    EXPECT_EQ(window->title(), title);
    EXPECT_TRUE(previous->dirty);
  }
  EXPECT_EQ(dialogs.dialogs().size() + boxes.texts().size(), dialogsBefore + 2) << "each failed save said why";
}

// ------------------------------------------------------------ shelf events

TEST_F(MainWindowShelfEvents, AClickedBlankFormatOnTheShownShelfMakesTheCard) {
  window->setDisplayMode(mode::shelf, false);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
  // The shelf's page loads asynchronously, and the script needs its links to exist. The generous
  // limit matters only on failure, as the wait ends once the page is ready.
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return window->cardShelf()->pageLoaded(); }, 30000));
  // Matches the link by the start of its address, so anything that follows the format's name does
  // not matter.
  window->cardShelf()->ExecuteJavaScript(
      "document.querySelector('a[href^=\"newCardWithStyle:blankSquare\"]').click();");
  // The click does not call the handler directly; the request arrives while events are processed,
  // so the test waits for the mode to change.
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return window->displayMode() == mode::editorWithAdd; }, 10000));
  ASSERT_TRUE(window->document());
  EXPECT_EQ(window->document()->myCard->setup->cardOrientation, orientation::square);
  EXPECT_EQ(window->title(), "Untitled Card");
}

TEST_F(MainWindowShelfEvents, TheSameCardTestComparesDecodedPathsExactly) {
  testing_support::TempDir place;
  const std::string package = place.path() + "/My Card.cardsU";
  fs::create_directories(package);
  // The address is taken while the folder exists and ends with a slash. Cutting that one character
  // gives the second spelling, and both must name the same card.
  const std::string url = framework::FolderItem::create(package)->urlPath();  // ends with "/"
  const std::string bare = url.substr(0, url.size() - 1);
  const struct {
    const char* name;
    std::string eventPath;
    bool cardHasPackage;
    bool same;
  } cases[] = {
      {"equal, the folder's trailing slash", url, true, true},
      {"no trailing slash", bare, true, true},
      {"escaped blank", "file://" + place.path() + "/My%20Card.cardsU", true, true},
      {"blank left unescaped", "file://" + place.path() + "/My Card.cardsU/", true, true},
      {"other letter case", "file://" + place.path() + "/my%20card.cardsU/", true, false},
      {"another package", "file://" + place.path() + "/Other.cardsU/", true, false},
      {"not a file URL", package, true, false},
      {"a card without a package", url, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh card is set in every round, because a matching event closes the document and would
    // leave nothing for the next case.
    auto card = simpleCardDocument::createBlank(nullptr);
    if (c.cardHasPackage) card->file = framework::FolderItem::create(package);
    ASSERT_TRUE(window->setDocument(card));
    // The handler's result says whether the removal may go ahead. It is true for a card that does
    // not match as well, so only the document shows whether the two were taken to be the same.
    EXPECT_TRUE(window->cardShelf()->handlers.cardRemoved(c.eventPath));
    EXPECT_EQ(window->document() == nullptr, c.same);
  }
  SCOPED_TRACE("no card");
  ASSERT_TRUE(window->setDocument(nullptr));
  EXPECT_TRUE(window->cardShelf()->handlers.cardRemoved(url));
}

TEST_F(MainWindowShelfEvents, OpeningTheOwnEntryOnlyShowsTheEditorAgain) {
  const simpleCardDocumentPtr open = openSaved("Own");
  // Leaves page 2 selected and the inspector empty before going to the shelf. Opening the card
  // again would reset these, so finding them unchanged shows that only the mode was switched.
  window->myEditor()->SelectPage(2);
  window->tbPageSelector()->item(2)->setSelected(true);
  window->propsEditor()->myCardDoc(nullptr);
  window->setDisplayMode(mode::shelf, false);

  window->cardShelf()->handlers.openCard(open->file->urlPath());
  EXPECT_EQ(window->document(), open) << "not opened again";
  EXPECT_EQ(window->myEditor()->selectedPage(), open->myCard->pages[2]);
  EXPECT_EQ(pageSegment(), 2);
  EXPECT_EQ(window->propsEditor()->myCardDoc(), nullptr) << "the inspector as it was";
  EXPECT_EQ(window->displayMode(), mode::editorWithInspector);
}

TEST_F(MainWindowShelfEvents, OpeningAnotherCardSavesTheOpenOneAndAFailureKeepsTheMode) {
  const simpleCardDocumentPtr first = openSaved("First");
  const simpleCardDocumentPtr second = savedCard("Second");
  // The open card is modified and shown on page 1 with the inspector empty, so the checks below
  // can tell that it was saved and that the second card started on page 0 with its options shown.
  addShape(*first);
  window->myEditor()->SelectPage(1);
  window->tbPageSelector()->item(1)->setSelected(true);
  window->setDisplayMode(mode::shelf, false);
  window->propsEditor()->myCardDoc(nullptr);

  window->cardShelf()->handlers.openCard(second->file->urlPath());
  ASSERT_TRUE(window->document());
  EXPECT_EQ(window->document()->file->nativePath(), second->file->nativePath());
  EXPECT_FALSE(first->dirty) << "saved before the other opened";
  EXPECT_EQ(window->displayMode(), mode::editorWithInspector);
  EXPECT_EQ(pageSegment(), 0);
  EXPECT_TRUE(inspectorShowsCardOptions());
  EXPECT_EQ(window->title(), "Second");

  // This trace stays active to the end of the test, so a failure further down is reported with it.
  SCOPED_TRACE("a package that cannot be opened");
  window->setDisplayMode(mode::shelf, false);
  const simpleCardDocumentPtr shown = window->document();
  // Counts the messages so far, so that exactly one more can be required for the missing package.
  // The shown card and the shelf mode have to survive the attempt.
  const size_t told = dialogs.dialogs().size() + boxes.texts().size();
  window->cardShelf()->handlers.openCard("file://" + data.path() + "/missing.cardsU/");
  EXPECT_EQ(window->document(), shown);
  EXPECT_EQ(window->displayMode(), mode::shelf);
  EXPECT_EQ(dialogs.dialogs().size() + boxes.texts().size(), told + 1);
}

TEST_F(MainWindowShelfEvents, RemovingTheOpenCardClosesItUnlessItsSaveFails) {
  const simpleCardDocumentPtr open = openSaved("Removed");
  const simpleCardDocumentPtr other = savedCard("Other");
  window->setDisplayMode(mode::shelf, false);
  // Segment 1 of the navigation button is enabled only while a card is open, so it serves below as
  // a second sign that the card was kept or closed.
  ASSERT_TRUE(tarnwell::segmentEnabled(window->tbNavigationButton(), 1));

  SCOPED_TRACE("another card leaves the open one");
  EXPECT_TRUE(window->cardShelf()->handlers.cardRemoved(other->file->urlPath()));
  EXPECT_EQ(window->document(), open);
  EXPECT_TRUE(tarnwell::segmentEnabled(window->tbNavigationButton(), 1));

  SCOPED_TRACE("the open card, modified: saved, then closed");
  // Makes the removed card dirty, so the closing has to go through a save. The cleared flag on the
  // kept pointer shows that it did, although the window no longer holds the card.
  addShape(*open);
  EXPECT_TRUE(window->cardShelf()->handlers.cardRemoved(open->file->urlPath()));
  EXPECT_FALSE(window->document());
  EXPECT_FALSE(open->dirty);
  EXPECT_FALSE(tarnwell::segmentEnabled(window->tbNavigationButton(), 1));
  EXPECT_FALSE(window->undoEngine()->undoAvailable());

  SCOPED_TRACE("a save that fails keeps the card and forbids the removal");
  ASSERT_TRUE(window->openCardFile(other->file));
  window->setDisplayMode(mode::shelf, false);
  const simpleCardDocumentPtr kept = window->document();
  addShape(*kept);
  // Done last because it also takes away the folder the other cards are in.
  breakPackageOf(kept);
  // False tells the shelf not to remove the package. The unsaved changes exist only in memory at
  // this point, so the card must stay open and dirty.
  EXPECT_FALSE(window->cardShelf()->handlers.cardRemoved(kept->file->urlPath()));
  EXPECT_EQ(window->document(), kept);
  EXPECT_TRUE(kept->dirty);
  EXPECT_TRUE(tarnwell::segmentEnabled(window->tbNavigationButton(), 1));
}

TEST_F(MainWindowShelfEvents, RenamingRepointsTheOpenCardAndKeepsItsState) {
  const simpleCardDocumentPtr open = openSaved("Before");
  addShape(*open);
  // Gives the undo history an entry, so the check after the rename can tell a kept history from an
  // emptied one.
  window->undoEngine()->add(std::make_shared<undoItem>());
  const pageLayout::cardDocumentPtr model = open->myCard;
  const framework::FolderItemPtr oldFile = open->file;
  const std::string cardName = open->cardName;
  // Taken before the move, because the event names the package by its old address while the files
  // already have the new one.
  const std::string oldURL = oldFile->urlPath();
  oldFile->moveTo(*oldFile->parent()->child("After.cardsU"));  // as the shelf renames it
  window->viewSettingsNeedSaving = false;

  // The rename is reported with and without the trailing slash. File and title are put back first,
  // so each round starts from the state before the rename.
  for (const std::string& eventPath : {oldURL, oldURL.substr(0, oldURL.size() - 1)}) {
    SCOPED_TRACE(eventPath);
    open->file = oldFile;
    window->setTitle("Before");
    window->cardShelf()->handlers.cardRenamed(eventPath, "After.cardsU");
    EXPECT_EQ(open->file->nativePath(), oldFile->parent()->child("After.cardsU")->nativePath());
    // The title is the new package name without its extension, so "After.cardsU" shows as "After".
    // The name stored in the card is a separate value and does not change.
    EXPECT_EQ(window->title(), "After");
    EXPECT_TRUE(window->viewSettingsNeedSaving);
    EXPECT_EQ(window->document(), open);
    EXPECT_EQ(open->myCard, model);
    EXPECT_TRUE(open->dirty);
    EXPECT_TRUE(window->undoEngine()->undoAvailable());
    EXPECT_EQ(open->cardName, cardName);
  }

  SCOPED_TRACE("another card's rename and a card without a package change nothing");
  window->cardShelf()->handlers.cardRenamed("file:///elsewhere/Before.cardsU/", "X.cardsU");
  EXPECT_EQ(open->file->name(), "After.cardsU");
  // A card that was never saved has no file to compare with the event's address. The handler has
  // to cope with that and leave file and title alone.
  ASSERT_TRUE(window->setDocument(simpleCardDocument::createBlank(nullptr)));
  window->setTitle("Untitled Card");
  window->cardShelf()->handlers.cardRenamed(open->file->urlPath(), "Y.cardsU");
  EXPECT_FALSE(window->document()->file);
  EXPECT_EQ(window->title(), "Untitled Card");
}

TEST_F(MainWindowShelfEvents, ExportAndDuplicateTakeTheClickedPackage) {
  // A different card is open while the events name "Clicked", so a handler that used the window's
  // document would export or copy the wrong one.
  openSaved("Open");
  const simpleCardDocumentPtr clicked = savedCard("Clicked");
  window->setDisplayMode(mode::shelf, false);

  testing_support::TempDir outside;
  const std::string archive = outside.file("Clicked.cards");
  // The answer is queued before the export, since the dialog is asked for inside the call and has
  // to be answered there.
  files.answerWith({{archive, "Greetings Card"}});
  window->cardShelf()->handlers.ExportCard(clicked->file);
  EXPECT_TRUE(fs::exists(archive));

  // Set up before the duplicate request for the same reason. The sheet must suggest the old name
  // followed by "Copy", and pushing its button accepts that name.
  testing_support::actOnRenameSheet([](renameWindow::renameWindow& sheet) {
    EXPECT_EQ(sheet.nameField()->text(), "Clicked Copy");
    sheet.actionButton()->push();
  });
  window->cardShelf()->handlers.duplicateCard(clicked->file);
  // The copy is looked up by its package name in the library, because the order of the listed
  // files is not something to rely on.
  bool copied = false;
  for (const framework::FolderItemPtr& card : cardManagement::cardFiles())
    copied = copied || card->name() == "Clicked Copy.cardsU";
  EXPECT_TRUE(copied);
  EXPECT_EQ(window->displayMode(), mode::shelf) << "over the shelf the copy is listed, not opened";
}

TEST_F(MainWindowShelfEvents, TheSubscribeActionOpensTheSignUpWindowWhenAsked) {
  // The sign-up page is served from this machine, so the test needs no network and can count the
  // requests for the page.
  testing_support::LoopbackHTTPServer server;
  server.html("/v5/inproductSignup.php", "<html><body>Join the list</body></html>");
  makerSite::setBase(server.base());
  subscribe::subscribe::setStatus(subscribe::dismissed);  // a silent offer would show nothing

  window->cardShelf()->handlers.handleExternalAction("news");
  // A guarded pointer becomes null when the window is deleted, which lets the wait and the closing
  // below check it without touching a dead object.
  QPointer<subscribe::subscribe> signup = subscribe::subscribe::instance();
  EXPECT_FALSE(signup->isVisible()) << "another action does nothing";

  // Written in capitals to show that letter case does not matter, while "news" above was ignored.
  window->cardShelf()->handlers.handleExternalAction("SUBSCRIBE");
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return signup && signup->isVisible(); }, 20000));
  // A visible window alone does not prove that the page was asked for, so the server's request
  // count is awaited as well.
  EXPECT_TRUE(
      testing_support::processEventsUntil([&] { return server.requests("/v5/inproductSignup.php") > 0; }, 20000));
  if (signup) signup->close();
  // Carries out deletions that were put off until the event loop, so a closed window does not
  // linger into later tests or outlive the local server.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  makerSite::setBase("");
}

}  // namespace
