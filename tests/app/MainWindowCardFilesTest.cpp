// The document flow of the card window on the real window, offscreen with
// data folders of each test's own: opening packages, importing compressed
// cards, restore points and reverting, renaming, duplicating and exporting.
// Dialogs, file dialogs, reveals and opened addresses go to recorders; the
// rename sheet and the history browser are the real ones.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cocoa/Mervane2015Archive.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/elementKinds.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/openFile.h"
#include "library/cardAndStyleManager.h"
#include "library/historyBrowser.h"
#include "library/renameWindow.h"
#include "model/cardSetup.h"
#include "model/undoControl.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/TextField.h"
#include "platform/native/AddressOpener.h"
#include "platform/native/Foundation.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "storage/cardManagement.h"
#include "storage/simpleCardDocument.h"
#include "tests/app/AppUnderTest.h"
#include "tests/app/RevealRecorder.h"
#include "tests/platform/archive/ArchiveTestSupport.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/RenameSheet.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using mode = mainWindow::mainWindow::windowDisplayMode;
using testing_support::readFile;
using testing_support::writeFile;

// Drives a real card window through opening, importing, saving, reverting, renaming, duplicating
// and exporting, and checks the packages on disk as well as the window. The fixture gives each
// test a library of its own in a temporary data folder, and its recorders stand in for dialogs and
// reveals. Tests mostly save a card with savedCard, open it in a window and tell versions apart by
// their number of shapes. Answers to the rename sheet and the file dialog are arranged before the
// command that asks for them. The class here only makes two inherited members callable.
class cardWindow : public mainWindow::mainWindow {
 public:
  using mainWindow::selectPage;
  using mainWindow::setDisplayMode;
};

using testing_support::actOnRenameSheet;
using testing_support::RevealRecorder;

// Types the name into the sheet and presses its action button; the
// button's state before the press goes to `enabled` when given.
void answerRenameSheet(const std::string& name, bool* enabled = nullptr) {
  // The name is copied into the closure because the sheet appears after this function has
  // returned. The pointer is not enough to keep its target alive, so the caller's bool must last
  // until the command is done.
  actOnRenameSheet([name, enabled](renameWindow::renameWindow& sheet) {
    // The sheet can open with a proposed name, so the field is emptied before the typing. With an
    // empty name nothing is typed and the field stays empty.
    sheet.nameField()->setText("");
    QTest::keyClicks(sheet.nameField(), QString::fromStdString(name));
    if (enabled) *enabled = sheet.actionButton()->isEnabled();
    // A disabled action button leads to Cancel, so a refused name still ends the sheet.
    if (sheet.actionButton()->isEnabled())
      sheet.actionButton()->push();
    else
      sheet.cancelButton()->push();
  });
}

// Searches the top-level widgets because the revert command returns only a bool and leaves the
// browser open. Hidden browsers are passed over, so one that was closed earlier is not picked up;
// the result is null when none is visible.
historyBrowser::historyBrowser* shownBrowser() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* browser = dynamic_cast<historyBrowser::historyBrowser*>(widget); browser && browser->isVisible())
      return browser;
  return nullptr;
}

// The order of the members matters. They are built from top to bottom, so the data folder exists
// before its path goes into the environment, and destroyed from bottom to top, so the window would
// go before the recorders and folders it works with.
class MainWindowCardFiles : public ::testing::Test {
 protected:
  // One posed screen of 1280 × 800 keeps the results from depending on the machine's display.
  framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  testing_support::TempDir data;
  testing_support::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};
  // Holds what must not be listed as a library card: archives, pictures, PDFs and restore points
  // made by hand.
  testing_support::TempDir outside;
  framework::ui::MessageDialogRecorder dialogs;
  framework::ui::MsgBoxRecorder boxes;
  framework::ui::FileDialogRecorder files;
  native::AddressOpenRecorder addresses;
  RevealRecorder reveals;
  std::unique_ptr<cardWindow> window;

  // The kinds are registered once for the suite, before the first test makes a card or reads one
  // back.
  static void SetUpTestSuite() {
    pageLayout::registerElementKinds();
    pageLayout::registerImageKinds();
    pageLayout::registerImageElementKinds();
    jollipostFormats::init();
  }
  void TearDown() override {
    // The readable check is set through a static function and can hold references to a test's
    // locals. Cleared here, it cannot outlive them, even when the test ended early on a failed
    // ASSERT.
    framework::FolderItem::setReadableCheck({});
    if (window) window->hide();
    window.reset();
  }

  // Replaces the fixture's window. The new window is made before reset destroys the old one, so a
  // test that needs the old one gone first must reset the pointer itself. The returned reference
  // is good until the next call or TearDown.
  cardWindow& open() {
    window.reset(::mainWindow::mainWindow::create<cardWindow>());
    return *window;
  }

  // A card saved into the library as "<name>.cardsU" with `shapes`
  // rectangles on its front page.
  static simpleCardDocumentPtr savedCard(const std::string& name, int shapes = 1,
                                         cardSetup::cardTypeOption type = cardSetup::cardTypeOption::halfFold) {
    simpleCardDocumentPtr card = simpleCardDocument::createBlank(nullptr);
    card->cardName = name;
    card->myCard->setup->cardType = type;
    // The order matters: the type is set first, the pages are worked out from it and the card is
    // resized, and only then do shapes go onto a page.
    card->myCard->setup->calcPages();
    card->myCard->changeCardSize();
    // The left edges are 20, 50, 80 and so on. With a width of 60 neighbours overlap, which does
    // no harm since the shapes are only counted.
    for (int i = 0; i < shapes; ++i) addShape(*card, 20.0f + 30 * i);
    card->save(nullptr, false);
    return card;
  }
  // Puts the shape straight onto the page, past the editor and its undo record, so the dirty flag
  // is set by hand to mark the edit as unsaved. The page index is not checked and must exist for
  // the card's type.
  static std::shared_ptr<pageLayout::squarePiece> addShape(simpleCardDocument& card, float left, size_t page = 0) {
    auto shape = std::make_shared<pageLayout::squarePiece>();
    shape->setSizeFromRect(CoreGraphics::makeRect(left, 20, 60, 40));
    card.myCard->pages[page]->addElement(shape);
    card.dirty = true;
    return shape;
  }
  // Counts all elements of the page whatever their kind, so the result is the number of shapes
  // only on cards that hold nothing else.
  static size_t shapesOn(const simpleCardDocument& card, size_t page = 0) {
    return card.myCard->pages[page]->item.size();
  }
  static std::vector<framework::FolderItemPtr> libraryCards() { return cardManagement::cardFiles(); }
  // The open card's package zipped as a compressed card in `outside`.
  std::string archiveOf(const framework::FolderItemPtr& package, const std::string& name) {
    framework::String output;
    const std::string path = outside.file(name);
    // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
    // returns a string. After a failure the path is still returned.
    EXPECT_TRUE(Mervane2015::zipTo(package, framework::FolderItem::create(path), output)) << output.toUTF8();
    return path;
  }
  // The import folders left in the data folder.
  static std::vector<std::string> strayItems() {
    std::vector<std::string> found;
    // The import folders are looked for beside the folder of the user's cards, not in it. Asking
    // rfind for a match at position 0 is a test for the start of the name, so ".cardImport-stale"
    // counts.
    const std::string support = cardManagement::usersCards()->parent()->nativePath();
    for (const auto& entry : fs::directory_iterator(support))
      if (entry.path().filename().string().rfind(".cardImport-", 0) == 0)
        found.push_back(entry.path().filename().string());
    return found;
  }
  std::vector<std::string> boxTexts() const { return boxes.texts(); }
};

// ------------------------------------------------------------ end to end

// The files of the package's attachments folder, by name.
std::map<std::string, std::string> attachmentsOf(const framework::FolderItemPtr& package) {
  // Names and whole contents go into the map, so two packages compare equal only when both agree.
  // The attachments folder must exist, since directory_iterator throws on a missing one.
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::directory_iterator(package->nativePath() + "/attachments"))
    found[entry.path().filename().string()] = readFile(entry.path().string());
  return found;
}

size_t restorePointsOf(const framework::FolderItemPtr& package) {
  size_t points = 0;
  // The comparison adds 1 for a .plist file and 0 for anything else in the folder.
  for (const auto& entry : fs::directory_iterator(package->nativePath() + "/documentHistory"))
    points += entry.path().extension() == ".plist";
  return points;
}

// Follows one card through a whole life: made in the editor, saved, renamed, closed, restored in a
// second window, exported and imported again. The settings, attachments and undo caption noted
// after the rename are what the imported card is measured against at the end.
TEST_F(MainWindowCardFiles, ACardMadeSavedRenamedReopenedExportedAndImportedKeepsEverything) {
  cardWindow& w = open();
  w.setDisplayMode(mode::editorWithInspector, false);
  w.show();
  // The save below is sent as a real key event, so the window has to be exposed first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
  ASSERT_TRUE(w.setDocument(simpleCardDocument::createBlank(nullptr)));
  auto text = std::make_shared<pageLayout::textElement>();
  text->Text("Happy Birthday");
  auto shape = std::make_shared<pageLayout::squarePiece>();
  // A new shape may come without a fill, so one is made before the colours are set.
  if (!shape->fill) shape->fill = std::make_shared<pageLayout::fillSetter>();
  shape->fill->style = 1;
  shape->fill->fillColor(CGColor::RGB(0, 0, 1, 1));
  shape->fill->secondFillColor(CGColor::RGB(1, 0, 0, 1));
  const std::string png = outside.file("user.png");
  QImage pixels(40, 30, QImage::Format_RGB32);
  pixels.fill(QColor(30, 160, 90));
  ASSERT_TRUE(pixels.save(QString::fromStdString(png), "PNG"));
  auto graphic = std::make_shared<pageLayout::graphicElement>();
  graphic->image = imageManagement::openFile(framework::FolderItem::create(png), "file", false);
  ASSERT_TRUE(graphic->image);
  graphic->image->retain();
  // These go through the editor and not straight onto the page, so the additions are recorded for
  // undo. The caption checked later begins with "Add " for this reason.
  for (const pageLayout::elementPtr& element : std::vector<pageLayout::elementPtr>{text, shape, graphic})
    w.myEditor()->addItemToSelectedPage(element, true, "Add ");

  // The first save gives the document its file, which the rename and the comparisons below need.
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(w.document()->file);
  EXPECT_FALSE(w.document()->dirty);
  answerRenameSheet("Birthday");
  EXPECT_TRUE(w.handleMenuCommand("FileRename"));
  ASSERT_EQ(w.document()->file->name(), "Birthday.cardsU");
  // As read back: colours read in calibrated RGB whatever space they were made in.
  const CFDictionaryPtr made = simpleCardDocument::createWithFile(w.document()->file)->myCard->settings();
  const std::map<std::string, std::string> attachments = attachmentsOf(w.document()->file);
  const std::string undoCaption = w.undoEngine()->getUndoMenuCaption().toUTF8();
  // Of the three elements only the graphic brings a file along, hence one attachment.
  ASSERT_EQ(attachments.size(), 1u);
  EXPECT_EQ(undoCaption.rfind("Undo \"Add ", 0), 0u) << undoCaption;

  EXPECT_TRUE(w.handleMenuCommand("FileClose"));
  // The first window is destroyed before the second is made, so the second has to find the last
  // card and the display mode by itself.
  window.reset();
  cardWindow& again = open();
  ASSERT_TRUE(again.document()) << "the last card is restored";
  EXPECT_EQ(again.document()->file->name(), "Birthday.cardsU");
  EXPECT_EQ(again.displayMode(), mode::editorWithInspector);

  const std::string archive = outside.file("Birthday.cards");
  files.answerWith({{archive, "Greetings Card"}});
  EXPECT_TRUE(again.handleMenuCommand("FileExport"));
  ASSERT_FALSE(archive_test::rawEntries(archive).empty());
  EXPECT_EQ(archive_test::rawEntries(archive)[0].name, "Birthday.cardsU/");

  // Passes the application's document-open event on to this window. The closure refers to a local,
  // so it is removed as soon as the event has been raised.
  App::setCardFileOpener([&](const framework::FolderItemPtr& file) { return again.openFromOutside(file); });
  AppUnderTest::get().raiseOpenDocument(framework::FolderItem::create(archive));
  App::setCardFileOpener(nullptr);
  // The exported card is still in the library, so the import makes two.
  EXPECT_EQ(libraryCards().size(), 2u);
  EXPECT_EQ(again.displayMode(), mode::editorWithInspector);
  ASSERT_FALSE(dialogs.dialogs().empty());
  EXPECT_EQ(dialogs.dialogs().back().message, "The card \"Birthday\" has been imported into your card library");
  EXPECT_EQ(dialogs.dialogs().back().explanation,
            "Any changes you make to the card will occur to the version within your library not the original card "
            "file.");
  const simpleCardDocumentPtr imported = again.document();
  ASSERT_TRUE(imported);
  // CFEqual compares the dictionaries by content, so two separately read cards can be equal.
  EXPECT_TRUE(corefoundation::CFEqual(imported->myCard->settings()->Handle(), made->Handle()))
      << "the imported card is the card made, identifiers included";
  EXPECT_EQ(attachmentsOf(imported->file), attachments);
  EXPECT_EQ(restorePointsOf(imported->file), 1u);
  EXPECT_EQ(again.undoEngine()->getUndoMenuCaption().toUTF8(), undoCaption);
}

// ------------------------------------------------------------ opening

TEST_F(MainWindowCardFiles, OpeningAPackageReportsEachFailureAndBindsOnSuccess) {
  cardWindow& w = open();
  const simpleCardDocumentPtr good = savedCard("Good");
  const simpleCardDocumentPtr garbled = savedCard("Garbled");
  // Overwritten after the save, so the package is still a proper folder and only its description
  // cannot be read.
  writeFile(garbled->file->nativePath() + "/info.plist", "garbage");
  const simpleCardDocumentPtr locked = savedCard("Locked");
  const std::string missing = data.path() + "/gone/Missing.cardsU";
  struct row {
    const char* name;
    framework::FolderItemPtr file;
    bool opens;
    const char* headline;  // the last dialog's message; nullptr for none
    std::string explanation;
    bool showFile;
  };
  // The good package stands last. The rows before it must leave the window's document as it was,
  // and the checks after the loop look at the one card that did open.
  const std::vector<row> rows = {
      {"a PDF", framework::FolderItem::create(outside.file("card.pdf")), false, nullptr, "", false},
      {"nil", nullptr, false, "NIL object passed to be opened.",
       "It has no value and therefore we can't do anything with it.", false},
      {"a missing package", framework::FolderItem::create(missing), false,
       "The file \"Missing.cardsU\" can't be opened because it doesn't exist.", missing, true},
      {"an unreadable package", locked->file, false, "The file \"Locked.cardsU\" can not be read.",
       "Please check the permissions on the file at " + locked->file->nativePath(), true},
      {"a garbled description", garbled->file, false, "The file \"Garbled.cardsU\" appears to be corrupted.",
       "Can't correctly open the file, suggest restoring from a backup. " + garbled->file->nativePath(), true},
      {"a good package", good->file, true, nullptr, "", false},
  };
  // The hook makes one path count as unreadable without touching its permissions, so the row also
  // holds for root, whom file modes do not stop.
  framework::FolderItem::setReadableCheck([&](const std::string& path) { return path != locked->file->nativePath(); });
  w.setDisplayMode(mode::editorWithAdd, false);
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The recorders collect over the whole loop, so each row compares against counts taken before
    // its own call.
    const size_t before = dialogs.dialogs().size();
    const size_t opened = addresses.addresses().size();
    const simpleCardDocumentPtr previous = w.document();
    EXPECT_EQ(w.openCardFile(r.file), r.opens);
    EXPECT_EQ(w.displayMode(), mode::editorWithAdd) << "the mode is kept";
    if (!r.headline) {
      EXPECT_EQ(dialogs.dialogs().size(), before);
    } else {
      ASSERT_GT(dialogs.dialogs().size(), before);
      const framework::ui::MessageDialogContent& shown = dialogs.dialogs().back();
      EXPECT_EQ(shown.message, r.headline);
      EXPECT_EQ(shown.explanation, r.explanation);
      EXPECT_EQ(shown.actionCaption, r.showFile ? "Show file" : "");
      EXPECT_EQ(shown.cancelCaption, r.showFile ? "Cancel" : "");
    }
    if (std::string(r.name) == "a missing package") {
      // Neither the package nor its parent "gone" exists, so the nearest existing folder is two
      // levels up, the data folder itself.
      ASSERT_EQ(addresses.addresses().size(), opened + 1) << "Show file opens the nearest folder";
      EXPECT_EQ(framework::FolderItem::fromURL(addresses.addresses().back())->nativePath(), data.path());
    }
    if (std::string(r.name) == "a garbled description") {
      EXPECT_EQ(dialogs.dialogs().size(), before + 2) << "the package's own dialog, then the window's";
    }
    if (!r.opens) {
      EXPECT_EQ(w.document(), previous);
    }
  }
  ASSERT_TRUE(w.document());
  EXPECT_EQ(w.document()->file->nativePath(), good->file->nativePath());
  EXPECT_EQ(w.title(), "Good");
  // Three rows offer "Show file", but the missing package opens an address instead, which leaves
  // two reveals.
  EXPECT_EQ(reveals.paths.size(), 2u) << "Show file reveals the unreadable and the garbled package";
}

TEST_F(MainWindowCardFiles, ADirtyCardIsSavedBeforeAnotherReplacesItAndStaysWhenItsSaveFails) {
  cardWindow& w = open();
  const simpleCardDocumentPtr first = savedCard("First");
  const simpleCardDocumentPtr second = savedCard("Second");
  ASSERT_TRUE(w.openCardFile(first->file));
  addShape(*w.document(), 200);
  ASSERT_TRUE(w.openCardFile(second->file));
  // Read anew from disk: the shape from savedCard and the one added in the window make 2. Without
  // the save there would be 1.
  EXPECT_EQ(shapesOn(*simpleCardDocument::createWithFile(first->file)), 2u) << "saved before it was replaced";

  SCOPED_TRACE("a save that fails keeps the card");
  addShape(*w.document(), 200);
  const simpleCardDocumentPtr kept = w.document();
  const std::string folder = kept->file->parent()->nativePath();
  // A plain file takes the place of the cards folder, so nothing can be created below that path.
  // Unlike a read-only folder, this stops root as well.
  fs::remove_all(folder);
  writeFile(folder, "not a folder");
  const size_t before = dialogs.dialogs().size();
  EXPECT_FALSE(w.openCardFile(first->file));
  EXPECT_EQ(w.document(), kept);
  // The first card lay in the library folder too, so opening it would have brought up a message of
  // its own. A single new dialog shows that the open was not tried after the failed save.
  ASSERT_EQ(dialogs.dialogs().size(), before + 1) << "only the save's dialog";
}

TEST_F(MainWindowCardFiles, ReopeningTheOpenPackageKeepsItsUnsavedEdits) {
  cardWindow& w = open();
  const simpleCardDocumentPtr card = savedCard("Again");
  ASSERT_TRUE(w.openCardFile(card->file));
  addShape(*w.document(), 200);
  ASSERT_TRUE(w.openCardFile(card->file));
  // The saved shape and the unsaved one make 2; loading the package again would have brought back
  // 1.
  EXPECT_EQ(shapesOn(*w.document()), 2u);
}

TEST_F(MainWindowCardFiles, ACardOpenedInAnEditorModeTakesItsTitleAndPages) {
  cardWindow& w = open();
  const simpleCardDocumentPtr folded = savedCard("Folded");
  const simpleCardDocumentPtr post = savedCard("Post", 1, cardSetup::cardTypeOption::fullSheet);
  ASSERT_TRUE(w.openCardFile(folded->file));
  w.setDisplayMode(mode::editorWithInspector, false);
  // Index 3 exists on the folded card, but the full sheet opened next has its segments 1 and 3
  // disabled. A selection carried over would point to a page the new card does not offer, so it
  // must go back to 0.
  w.selectPage(3);
  ASSERT_TRUE(w.openCardFile(post->file));
  EXPECT_EQ(w.title(), "Post");
  EXPECT_EQ(tarnwell::listindex(w.tbPageSelector()), 0);
  EXPECT_EQ(w.myEditor()->selectedPage(), w.document()->myCard->pages[0]);
  EXPECT_FALSE(tarnwell::segmentEnabled(w.tbPageSelector(), 1));
  EXPECT_FALSE(tarnwell::segmentEnabled(w.tbPageSelector(), 3));
}

// ------------------------------------------------------------ importing

TEST_F(MainWindowCardFiles, ImportingACompressedCardAddsALibraryCardEachTime) {
  cardWindow& w = open();
  const simpleCardDocumentPtr card = savedCard("Tom   and Jerry", 2);
  const std::string archive = archiveOf(card->file, "Tom.cards");
  // The library is emptied once the archive is written, so the counts in the loop come from the
  // imports alone: 1 after the first round, 2 after the second.
  fs::remove_all(card->file->parent()->nativePath());
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    // Cleared in each round, so a true value afterwards was set by this import.
    w.cardShelf()->rebuild = false;
    ASSERT_TRUE(w.openCardFile(framework::FolderItem::create(archive)));
    EXPECT_EQ(libraryCards().size(), size_t(time));
    EXPECT_EQ(w.displayMode(), mode::editorWithInspector);
    EXPECT_TRUE(w.cardShelf()->rebuild);
    // The run of three spaces must survive the archive and the import. The second import has the
    // same package name as the first while both are listed, so a package name does not identify a
    // library card.
    EXPECT_EQ(w.document()->file->name(), "Tom   and Jerry.cardsU");
    EXPECT_EQ(shapesOn(*w.document()), 2u);
    ASSERT_EQ(dialogs.dialogs().size(), size_t(time));
    EXPECT_EQ(dialogs.dialogs().back().message,
              "The card \"Tom   and Jerry\" has been imported into your card library");
    EXPECT_EQ(dialogs.dialogs().back().explanation,
              "Any changes you make to the card will occur to the version within your library not the original "
              "card file.");
    EXPECT_EQ(dialogs.dialogs().back().icon, 0);
  }
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_TRUE(strayItems().empty());
}

TEST_F(MainWindowCardFiles, AnArchiveWithMacMetadataImports) {
  cardWindow& w = open();
  const simpleCardDocumentPtr card = savedCard("Mac");
  const std::string path = archiveOf(card->file, "Mac.cards");
  int error = 0;
  // Reopens the finished archive to add a second top-level folder, "__MACOSX". The import has to
  // overlook it, although the next test expects two ordinary top-level items to be refused.
  zip_t* zip = zip_open(path.c_str(), 0, &error);
  ASSERT_TRUE(zip);
  // libzip reads the buffer only when zip_close writes the archive, and the last argument 0 means
  // that it does not free it, so the bytes have to last until then. The size less one leaves out
  // the closing null, which gives 13 bytes.
  static const char fork[] = "resource fork";
  zip_dir_add(zip, "__MACOSX/", ZIP_FL_ENC_UTF_8);
  zip_file_add(zip, "__MACOSX/Mac.cardsU/._info.plist", zip_source_buffer(zip, fork, sizeof fork - 1, 0),
               ZIP_FL_ENC_UTF_8);
  ASSERT_EQ(zip_close(zip), 0);
  fs::remove_all(card->file->parent()->nativePath());
  EXPECT_TRUE(w.openCardFile(framework::FolderItem::create(path)));
  EXPECT_EQ(libraryCards().size(), 1u);
}

TEST_F(MainWindowCardFiles, ArchivesThatHoldNoCardImportNothing) {
  cardWindow& w = open();
  const simpleCardDocumentPtr kept = savedCard("Kept");
  ASSERT_TRUE(w.openCardFile(kept->file));
  // Stands for what an interrupted import leaves behind. No row creates it again, so already the
  // first refused import has to clear it away.
  const std::string stale = cardManagement::usersCards()->parent()->nativePath() + "/.cardImport-stale";
  fs::create_directories(stale + "/Old.cardsU");
  const std::string outsideName = "escaped";
  struct row {
    const char* name;
    std::function<void(archive_test::ZipBuilder&)> entries;
    const char* error;  // the text after the headline's two line breaks, before the path
  };
  const char* unableToImport = "Unable to import the file into the card library ";
  const char* couldNotDecompress = "Couldn't decompress the data at ";
  // The first three archives unpack but do not hold exactly one package folder at the top; the
  // other four fail while being unpacked. The two error texts tell these stages apart.
  const std::vector<row> rows = {
      {"a top folder that is no package", [](auto& z) { z.folder("Notes/").file("Notes/a.txt", "x"); }, unableToImport},
      {"two top items", [](auto& z) { z.folder("A.cardsU/").file("A.cardsU/info.plist", "x").file("b.txt", "y"); },
       unableToImport},
      {"a top file with the package extension", [](auto& z) { z.file("Flat.cardsU", "x"); }, unableToImport},
      {"a parent step", [&](auto& z) { z.file("../" + outsideName, "x"); }, couldNotDecompress},
      {"an absolute path", [&](auto& z) { z.file("/tmp/" + outsideName, "x"); }, couldNotDecompress},
      {"a duplicate entry", [](auto& z) { z.folder("D.cardsU/").file("D.cardsU/a", "1").file("D.cardsU/b", "2"); },
       couldNotDecompress},
      {"an empty archive", [](auto&) {}, couldNotDecompress},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = outside.file(std::string(r.name) + ".cards");
    {
      archive_test::ZipBuilder zip(path);
      r.entries(zip);
      ASSERT_TRUE(zip.close());
    }
    // The second entry is renamed in the finished file. "D.cardsU/b" and "D.cardsU/a" are equally
    // long, so the sizes and offsets stored in the archive stay right.
    if (std::string(r.name) == "a duplicate entry") archive_test::patchBytes(path, "D.cardsU/b", "D.cardsU/a");
    const size_t before = boxTexts().size();
    EXPECT_FALSE(w.openCardFile(framework::FolderItem::create(path)));
    ASSERT_EQ(boxTexts().size(), before + 1);
    EXPECT_EQ(boxTexts().back(), "Sorry, I was unable to open the file \"" + std::string(r.name) + ".cards\".\n\n" +
                                     r.error + Mervane2015::prettyPath(path).toUTF8());
    // The count of 1 is the card saved at the start, so a refused archive has added nothing, and
    // the window must still show that card.
    EXPECT_EQ(libraryCards().size(), 1u);
    EXPECT_EQ(w.document()->file->nativePath(), kept->file->nativePath());
    EXPECT_TRUE(strayItems().empty()) << "no import folder is left, a stale one neither";
    EXPECT_FALSE(fs::exists(outside.path() + "/" + outsideName));
    EXPECT_FALSE(fs::exists("/tmp/" + outsideName));
  }
  EXPECT_TRUE(reveals.paths.empty());
  EXPECT_TRUE(dialogs.dialogs().empty());
}

TEST_F(MainWindowCardFiles, AnImportedCardThatCannotOpenGoesAgain) {
  cardWindow& w = open();
  const std::string path = outside.file("Bad.cards");
  archive_test::ZipBuilder zip(path);
  // The archive has the right shape, so the import gets past the checks on its entries. Only
  // opening the package meets the unreadable description, and what was already put into the
  // library has to be taken out again.
  zip.folder("Bad.cardsU/").file("Bad.cardsU/info.plist", "garbage");
  ASSERT_TRUE(zip.close());
  EXPECT_FALSE(w.openCardFile(framework::FolderItem::create(path)));
  EXPECT_TRUE(boxTexts().empty()) << "the package branch's dialogs are the only message";
  ASSERT_FALSE(dialogs.dialogs().empty());
  EXPECT_EQ(dialogs.dialogs().back().message, "The file \"Bad.cardsU\" appears to be corrupted.");
  // The whole cards folder must be empty, so an enclosing folder left without its package would
  // fail as well.
  EXPECT_TRUE(fs::is_empty(cardManagement::usersCards()->nativePath()));
  EXPECT_TRUE(strayItems().empty());
}

// ------------------------------------------------------------ saving and reverting

TEST_F(MainWindowCardFiles, RestoringAVersionBringsItBackAndKeepsThePresentOne) {
  cardWindow& w = open();
  const simpleCardDocumentPtr original = savedCard("Birthday", 0);
  ASSERT_TRUE(w.openCardFile(original->file));
  w.setDisplayMode(mode::editorWithInspector, false);
  w.show();
  // The shapes go on page 3, which starts empty. It holds 1 at the first save, 2 at the second and
  // 3 in memory before the revert, so the count tells which version is open.
  addShape(*w.document(), 20, 3);
  w.cardShelf()->rebuild = false;
  EXPECT_TRUE(w.handleMenuCommand("FileSave"));
  EXPECT_TRUE(w.cardShelf()->rebuild);
  addShape(*w.document(), 100, 3);
  EXPECT_TRUE(w.handleMenuCommand("FileSave"));
  const framework::FolderItemPtr history = w.document()->file->child("documentHistory");
  auto points = [&] {
    // The size is tested first because size() - 6 would wrap around for a shorter name and make
    // substr throw.
    size_t n = 0;
    for (const auto& item : history->children())
      n += item->name().size() > 6 && item->name().substr(item->name().size() - 6) == ".plist";
    return n;
  };
  EXPECT_EQ(points(), 2u);
  w.selectPage(3);
  addShape(*w.document(), 180, 3);
  EXPECT_EQ(shapesOn(*w.document(), 3), 3u);

  EXPECT_TRUE(w.handleMenuCommand("FileReverttoSaved"));
  historyBrowser::historyBrowser* browser = shownBrowser();
  ASSERT_TRUE(browser);
  // The button is enabled without a click in the list, so the browser opens with a version already
  // chosen; the count below shows that it is the newest.
  ASSERT_TRUE(browser->restoreButton()->isEnabled());
  browser->restoreButton()->push();
  EXPECT_EQ(shapesOn(*w.document(), 3), 2u) << "the newest version";
  // Compared with the page of the document as it is now, so an editor still holding a page object
  // from before the restore would fail.
  EXPECT_EQ(w.myEditor()->selectedPage(), w.document()->myCard->pages[3]);
  EXPECT_FALSE(w.document()->dirty);
  EXPECT_FALSE(w.undoEngine()->undoAvailable());
  EXPECT_EQ(points(), 3u) << "the state before the revert is a restore point";
  // Read back from disk: the restored version has been written into the package and not just
  // loaded into the window.
  EXPECT_EQ(shapesOn(*simpleCardDocument::createWithFile(w.document()->file), 3), 2u);
  EXPECT_TRUE(boxTexts().empty());

  SCOPED_TRACE("the pre-revert point is offered");
  EXPECT_TRUE(w.handleMenuCommand("FileReverttoSaved"));
  browser = shownBrowser();
  ASSERT_TRUE(browser);
  browser->restoreButton()->push();
  // The newest point is now the state kept before the first revert, with its 3 shapes, so
  // restoring once more brings back what that revert took away.
  EXPECT_EQ(shapesOn(*w.document(), 3), 3u);
}

TEST_F(MainWindowCardFiles, RestorePointsThatCannotBeUsedChangeNothing) {
  cardWindow& w = open();
  const simpleCardDocumentPtr original = savedCard("Birthday", 1);
  ASSERT_TRUE(w.openCardFile(original->file));
  w.setDisplayMode(mode::editorWithInspector, false);
  const std::string folder = outside.path();
  // A well-formed property list whose root is an array, so reading the file works and only the
  // type of its root is wrong.
  writeFile(folder + "/array.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>");
  writeFile(folder + "/nodata.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>other</key><dict/></dict></plist>");
  // The expected documentData key is there, but pageArray holds a string, so the failure comes
  // from the card data itself.
  writeFile(folder + "/refused.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>documentData</key><dict><key>pageArray</key>"
            "<string>no pages</string><key>pageSize</key><string>x</string></dict></dict></plist>");
  struct row {
    const char* name;
    std::string file;
    std::string error;
  };
  // The last row uses the same file as the second but expects another error, so keeping the
  // present version has to come before the restore point's data is judged.
  const std::vector<row> rows = {
      {"no dictionary", "array.plist", "Unable to open the restore point \"array.plist\"."},
      {"no card data", "nodata.plist", "Unable to extract the document data from restore point \"nodata.plist\"."},
      {"refused card data", "refused.plist",
       "Unable to extract the document data from restore point \"refused.plist\"."},
      {"a history that takes no point", "nodata.plist", "Unable to keep the current version as a restore point."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Only the last row's error contains the word "keep", which is how the loop picks out the row
    // that needs a read-only history folder.
    const bool readOnly = r.error.find("keep") != std::string::npos;
    const std::string history = w.document()->file->nativePath() + "/documentHistory";
    if (readOnly) {
      if (geteuid() == 0) continue;  // root writes into a read-only folder
      ::chmod(history.c_str(), 0500);
    }
    // The card is not reset between rows, so the shapes add up: the saved one and one more for
    // each row so far.
    addShape(*w.document(), 200);
    const size_t before = boxTexts().size();
    w.restoreDocument(framework::FolderItem::create(folder + "/" + r.file));
    ASSERT_EQ(boxTexts().size(), before + 1);
    EXPECT_EQ(boxTexts().back(), "Unable to revert the document \"Birthday\".\n\n" + r.error);
    // The address difference is the row's index, which works because r refers to the element
    // inside the vector. Row 0 expects 2 shapes, row 1 expects 3 and row 2 expects 4.
    const size_t expected = 2u + (&r - rows.data());
    if (!readOnly) {
      EXPECT_EQ(shapesOn(*w.document()), expected) << "the card is unchanged";
    }
  }
}

// ------------------------------------------------------------ renaming

TEST_F(MainWindowCardFiles, RenamingMovesThePackageAndTheWindowFollows) {
  cardWindow& w = open();
  const simpleCardDocumentPtr original = savedCard("Birthday");
  ASSERT_TRUE(w.openCardFile(original->file));
  w.setDisplayMode(mode::editorWithInspector, false);
  const framework::FolderItemPtr folder = original->file->parent();

  // Starts as the opposite of the expected value, so a sheet that never appeared would fail the
  // check.
  bool enabled = true;
  answerRenameSheet("birthday", &enabled);
  EXPECT_TRUE(w.handleMenuCommand("FileRename"));
  EXPECT_FALSE(enabled) << "a change of case alone is no new name";
  EXPECT_TRUE(original->file->exists());

  // Both flags are cleared here, so they can only be true later if the rename set them.
  w.cardShelf()->rebuild = false;
  w.viewSettingsNeedSaving = false;
  // Left unsaved on purpose: the renamed package is read from disk below and must hold this shape
  // too.
  addShape(*w.document(), 200);
  answerRenameSheet("Birthday 2");
  EXPECT_TRUE(w.handleMenuCommand("FileRename"));
  const framework::FolderItemPtr renamed = folder->child("Birthday 2.cardsU");
  EXPECT_TRUE(renamed->exists());
  EXPECT_FALSE(original->file->exists());
  EXPECT_EQ(w.document()->file->nativePath(), renamed->nativePath());
  EXPECT_EQ(w.title(), "Birthday 2");
  EXPECT_TRUE(w.cardShelf()->rebuild);
  EXPECT_TRUE(w.viewSettingsNeedSaving);
  EXPECT_EQ(shapesOn(*simpleCardDocument::createWithFile(renamed)), 2u) << "saved before the rename";
  addShape(*w.document(), 300);
  // A document that still remembered its old path would bring the old package back with this save.
  w.document()->autoSave();
  EXPECT_FALSE(original->file->exists()) << "the next save goes to the new name";
  // The folder holds the renamed package alone; a second package or a left-over working file would
  // make the count 2.
  EXPECT_EQ(folder->count(), 1);

  SCOPED_TRACE("a name that is taken");
  // The folder with the taken name is given some content, because a POSIX rename may replace an
  // empty folder without an error.
  fs::create_directories(folder->nativePath() + "/Taken.cardsU/inside");
  answerRenameSheet("Taken");
  // The command counts as handled even though the rename fails; the failure shows only in the
  // dialog and in the unchanged file and title.
  EXPECT_TRUE(w.handleMenuCommand("FileRename"));
  ASSERT_FALSE(dialogs.dialogs().empty());
  EXPECT_EQ(dialogs.dialogs().back().message, "Unable to rename the card \"Birthday 2\".");
  EXPECT_FALSE(dialogs.dialogs().back().explanation.empty());
  EXPECT_EQ(dialogs.dialogs().back().icon, 1);
  EXPECT_EQ(w.document()->file->nativePath(), renamed->nativePath());
  EXPECT_EQ(w.title(), "Birthday 2");
  EXPECT_TRUE(renamed->exists());
}

// ------------------------------------------------------------ duplicating

TEST_F(MainWindowCardFiles, DuplicatingCopiesWithTheUnsavedEditsAndOpensTheCopy) {
  cardWindow& w = open();
  const simpleCardDocumentPtr original = savedCard("Birthday");
  ASSERT_TRUE(w.openCardFile(original->file));
  w.setDisplayMode(mode::editorWithInspector, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
  addShape(*w.document(), 200);
  std::string proposed;
  std::string caption;
  bool enabled = false;
  // Pushes the button without typing, so the copy gets the proposed name. The values are noted
  // before the push, while the sheet is still up.
  actOnRenameSheet([&](renameWindow::renameWindow& sheet) {
    proposed = sheet.nameField()->text();
    caption = sheet.actionButton()->caption();
    enabled = sheet.actionButton()->isEnabled();
    sheet.actionButton()->push();
  });
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(proposed, "Birthday Copy");
  EXPECT_EQ(caption, "Duplicate");
  EXPECT_TRUE(enabled);
  ASSERT_EQ(libraryCards().size(), 2u);
  EXPECT_EQ(w.document()->file->name(), "Birthday Copy.cardsU");
  EXPECT_EQ(w.title(), "Birthday Copy");
  EXPECT_EQ(shapesOn(*w.document()), 2u);
  // The unsaved shape is expected in both packages: the original is saved first and the copy then
  // made from it.
  EXPECT_EQ(shapesOn(*simpleCardDocument::createWithFile(original->file)), 2u) << "the original was saved";

  SCOPED_TRACE("from the shelf");
  w.setDisplayMode(mode::shelf, false);
  // From here on this name means the document and hides the fixture's function. Keeping the
  // pointer lets the check below show that the window still has the very same document object.
  const simpleCardDocumentPtr open = w.document();
  w.cardShelf()->rebuild = false;
  answerRenameSheet("Shelf copy");
  w.duplicateCardFile(original->file);
  EXPECT_EQ(libraryCards().size(), 3u);
  EXPECT_EQ(w.document(), open) << "the copy is not opened";

  SCOPED_TRACE("an emptied name");
  // Nothing is typed, so the action button is expected to be disabled and the helper cancels. The
  // library stays at 3 cards.
  answerRenameSheet("");
  w.duplicateCardFile(original->file);
  EXPECT_EQ(libraryCards().size(), 3u);
}

// ------------------------------------------------------------ exporting

TEST_F(MainWindowCardFiles, ExportingWritesACompressedCardOrAPDF) {
  cardWindow& w = open();
  const simpleCardDocumentPtr original = savedCard("Birthday");
  ASSERT_TRUE(w.openCardFile(original->file));
  w.setDisplayMode(mode::editorWithInspector, false);
  addShape(*w.document(), 200);
  const std::string archive = outside.file("Birthday.cards");
  // One answer for each of the first two exports, in order: the menu command takes the archive and
  // the next call the PDF. "gift" has no extension on purpose; the file is expected as "gift.pdf".
  files.answerWith({{archive, "Greetings Card"}, {outside.file("gift"), "PDF Document"}});
  EXPECT_TRUE(w.handleMenuCommand("FileExport"));
  ASSERT_EQ(files.dialogs().size(), 1u);
  const framework::ui::FileDialogContent& asked = files.dialogs()[0];
  EXPECT_EQ(asked.prompt, "Choose a location to export the card too");
  EXPECT_EQ(asked.suggestedName, "Birthday.cards");
  EXPECT_EQ(asked.typeNames, "Greetings Card;PDF Document;");
  EXPECT_EQ(reveals.paths, std::vector<std::string>{archive});
  framework::String output;
  EXPECT_EQ(Mervane2015::zipTopLevelItem(framework::FolderItem::create(archive), output).toUTF8(), "Birthday.cardsU");
  EXPECT_EQ(archive_test::rawEntries(archive).at(0).name, "Birthday.cardsU/");

  // Now 3 shapes are in memory, while the archive already written holds 2.
  addShape(*w.document(), 300);  // unsaved: the PDF draws the card in memory
  w.exportCard(w.document()->file, true);
  const std::string pdf = outside.file("gift.pdf");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pdf_raster::pageCount(readFile(pdf)), 2) << "a one-fold card prints both sides";
  EXPECT_EQ(reveals.paths.back(), pdf);

  SCOPED_TRACE("from the shelf: one type");
  // Both answers are used up by now. This call is made for the types it offers, and with false the
  // PDF type is missing.
  w.exportCard(w.document()->file, false);
  EXPECT_EQ(files.dialogs().back().typeNames, "Greetings Card;");
  EXPECT_TRUE(boxTexts().empty());

  SCOPED_TRACE("the imported archive holds the unsaved edit of before the export");
  ASSERT_TRUE(w.openCardFile(framework::FolderItem::create(archive)));
  // The saved shape and the one added before the archive was written make 2; the third came later
  // and must not appear.
  EXPECT_EQ(shapesOn(*w.document()), 2u);
}

TEST_F(MainWindowCardFiles, FailedExportsSayWhyAndRevealNothing) {
  cardWindow& w = open();
  const simpleCardDocumentPtr original = savedCard("Birthday");
  ASSERT_TRUE(w.openCardFile(original->file));
  w.setDisplayMode(mode::editorWithInspector, false);
  // This folder is never created, so both exports fail on writing, whichever user runs the test.
  const std::string noFolder = outside.path() + "/missing";
  files.answerWith({{noFolder + "/x.cards", "Greetings Card"}, {noFolder + "/x.pdf", "PDF Document"}});
  w.exportCard(w.document()->file, true);
  ASSERT_EQ(boxTexts().size(), 1u);
  // Only the headline is fixed here, since the rest is the reason the archive step gives. The next
  // check merely asks that some reason follows it.
  EXPECT_EQ(boxTexts()[0].rfind("Unable to export the file \"x.cards\".\n\n", 0), 0u) << boxTexts()[0];
  EXPECT_GT(boxTexts()[0].size(), std::string("Unable to export the file \"x.cards\".\n\n").size());
  w.exportCard(w.document()->file, true);
  ASSERT_EQ(boxTexts().size(), 2u);
  EXPECT_EQ(boxTexts()[1], "Unable to export the file \"x.pdf\".\n\nThe PDF could not be written to " +
                               Mervane2015::prettyPath(noFolder).toUTF8() + ".");
  // A failed export must not create the missing folder on its way.
  EXPECT_FALSE(fs::exists(noFolder));
  EXPECT_TRUE(reveals.paths.empty());
}

TEST_F(MainWindowCardFiles, AQuarterFoldPDFHasOnePageShowingTheShapesGradient) {
  cardWindow& w = open();
  const simpleCardDocumentPtr card = savedCard("Quarter", 0, cardSetup::cardTypeOption::quarterFold);
  auto shape = addShape(*card, 20);
  shape->setSizeFromRect(CoreGraphics::makeRect(20, 20, 100, 60));
  if (!shape->fill) shape->fill = std::make_shared<pageLayout::fillSetter>();
  shape->fill->style = 1;  // a two-colour gradient: red to blue
  shape->fill->gradientDirection = 0;
  shape->fill->fillColor(CGColor::RGB(0, 0, 1, 1));
  shape->fill->secondFillColor(CGColor::RGB(1, 0, 0, 1));
  // The shape was added after savedCard had written the package, and the window reads the card
  // from disk, so it has to be saved a second time.
  card->save(nullptr, false);
  ASSERT_TRUE(w.openCardFile(card->file));
  const std::string pdf = outside.file("Quarter.pdf");
  files.answerWith({{pdf, "PDF Document"}});
  w.exportCard(card->file, true);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pdf_raster::pageCount(readFile(pdf)), 1);
  // At 72 dots per inch one pixel is one point, so the card's coordinates can be used as pixel
  // positions without scaling.
  const pdf_raster::Page page = pdf_raster::render(readFile(pdf), 72);
  ASSERT_GT(page.width, 0);
  // The image borrows the page's buffer, which therefore has to outlive it. A row takes width × 4
  // bytes, one each for red, green, blue and alpha.
  QImage shown(page.rgba.data(), page.width, page.height, page.width * 4, QImage::Format_RGBA8888);
  shown.save(QString::fromStdString(outside.file("quarterFold.png")));
  // Setting this variable keeps a copy of the picture for a look by eye, as the temporary folder
  // is the test's own.
  if (const char* keep = std::getenv("MERROWICK_KEEP_GRABS")) shown.save(QString(keep) + "/quarterFold.png");
  // The front lies in the page's top-left corner, turned half a turn: the
  // shape's page rectangle (20, 20, 100 × 60) lands mirrored about the
  // front's centre.
  const Mervane2015::TQSize64 front = card->myCard->setup->pageSize;
  // Half a turn sends x to width − x and y to height − y. The shape's x from 20 to 120 becomes
  // width − 120 to width − 20, and its y from 20 to 80 becomes height − 80 to height − 20.
  const double right = front.width - 20, bottom = front.height - 20;
  const double left = right - 100, top = bottom - 60;
  // Fractions are cut off and alpha is left out. Positions are not checked here, so a probe has to
  // lie inside the page.
  auto pixel = [&](double x, double y) {
    const uint8_t* p = page.at(int(x), int(y));
    return std::vector<int>{p[0], p[1], p[2]};
  };
  struct probe {
    const char* name;
    double x, y;
    std::vector<int> colour;  // within 40 each
  };
  // The probes keep 3 pixels inside the shape's edges and 6 outside, away from pixels where an
  // edge is blended. Over a height of 60, 3 pixels are a twentieth of the gradient, so red is
  // still about 242, and the middle is close to 128 in both red and blue.
  for (const probe& at : {probe{"the top edge: red", (left + right) / 2, top + 3, {255, 0, 0}},
                          probe{"the bottom edge: blue", (left + right) / 2, bottom - 3, {0, 0, 255}},
                          probe{"the middle: both", (left + right) / 2, (top + bottom) / 2, {128, 0, 128}},
                          probe{"above the shape: paper", (left + right) / 2, top - 6, {255, 255, 255}},
                          probe{"left of the shape: paper", left - 6, (top + bottom) / 2, {255, 255, 255}}}) {
    SCOPED_TRACE(at.name);
    const std::vector<int> got = pixel(at.x, at.y);
    // The tolerance of 40 allows for blending, yet keeps the probes apart: the middle may have 88
    // to 168 of red, while the top edge needs at least 215.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], at.colour[i], 40) << "channel " << i;
  }
}

}  // namespace
