// The card action menu of the shelf: a timer chooses the pop-up's item and
// acts on the rename sheet; dialogs are answered by the recorder.
#include <QApplication>
#include <QTest>

#include "platform/native/Foundation.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "tests/library/shelf/ShelfFixture.h"

namespace {

using namespace shelf_fixtures;

// Each test starts with the card "Old" in the folder C1, already listed in the loaded page, and
// calls showCardMenu directly instead of clicking a link. The menu choice, the sheet's action and
// the dialog answers have to be prepared before that call, because the checks straight after it
// expect everything to be finished when it returns.
class CardActionMenu : public shelfTest {
 protected:
  void SetUp() override {
    shelfTest::SetUp();
    package = addCard("C1", "Old");
    // The package has to be on disk before the page is built, or the page would hold no C1 entry
    // for classOfEntry to read.
    load();
  }
  // With no C1 element the script throws and the result reads as an empty string, so a wait for
  // "dead" runs out instead of passing.
  std::string classOfEntry() { return evaluate("document.getElementById('C1').className").toString().toStdString(); }
  // Keeps the path the card had at SetUp. After a rename or a removal, exists() therefore tells
  // whether the old place is still occupied.
  framework::FolderItemPtr package;
};

TEST_F(CardActionMenu, AnUnknownCardOrADismissedMenuDoesNothing) {
  // No menu choice is prepared here, since an unknown ID ends in a message box before a menu
  // opens.
  shelf.showCardMenu("nope");
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0], "Unable to find the card with ID \"nope\".");

  // The empty text makes the helper send Escape, so the menu closes with no item chosen.
  chooseFromMenu("");
  shelf.showCardMenu("C1");
  EXPECT_TRUE(package->exists());
  EXPECT_TRUE(dialogs.dialogs().empty());
  EXPECT_FALSE(shelf.rebuild);
}

TEST_F(CardActionMenu, RenameRenamesThePackageAndShowsTheNewPage) {
  chooseFromMenu("Rename card...");
  actOnRenameSheet([](renameWindow::renameWindow& sheet) {
    sheet.nameField()->setText("New");
    sheet.actionButton()->push();
  });
  // Taken before the rename, because the owner is told the old address together with the new file
  // name.
  const std::string oldURL = package->urlPath();
  shelf.showCardMenu("C1");
  const framework::FolderItemPtr renamed = package->parent()->child("New.cardsU");
  EXPECT_TRUE(renamed->exists());
  EXPECT_FALSE(package->exists());
  ASSERT_EQ(events.renamed.size(), 1u);
  EXPECT_EQ(events.renamed[0].first, oldURL);
  // A package is a folder, so its address ends in a slash, and the owner receives it in that form.
  EXPECT_EQ(events.renamed[0].first.back(), '/');
  EXPECT_EQ(events.renamed[0].second, "New.cardsU");
  // The flag stays clear because the page file has already been rewritten with the new name by the
  // time the call returns, as the next check shows.
  EXPECT_FALSE(shelf.rebuild);
  EXPECT_NE(testing_support::readFile(cardAndStyleManager::pageFile()->nativePath()).find(">New</a>"),
            std::string::npos);
  // The viewer takes up the new page later than the file is written, so this check has to wait
  // while the one on the file does not.
  EXPECT_TRUE(processEventsUntil([&] { return evaluate("document.body.innerHTML.indexOf('>New<') >= 0").toBool(); }));
}

TEST_F(CardActionMenu, ACaseOnlyRenameDoesNothing) {
  bool enabled = true;
  chooseFromMenu("Rename card...");
  actOnRenameSheet([&](renameWindow::renameWindow& sheet) {
    // "OLD" differs from "Old" in letter case only, which counts as the same name and leaves the
    // action button disabled.
    sheet.nameField()->setText("OLD");
    enabled = sheet.actionButton()->isEnabled();
    sheet.actionButton()->push();
    // Pushing the disabled button is expected to leave the sheet open, so Cancel is what closes it
    // and lets showCardMenu return.
    sheet.cancelButton()->push();
  });
  shelf.showCardMenu("C1");
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(package->exists());
  EXPECT_TRUE(events.renamed.empty());
}

TEST_F(CardActionMenu, AFailedRenameIsReportedAndChangesNothing) {
  // A folder already stands where the card "Zed" would go. The file put inside matters: a POSIX
  // rename may replace an empty folder but not one with content.
  const std::string blocking = package->parent()->nativePath() + "/Zed.cardsU";
  style_fixtures::makeFolders(blocking);
  testing_support::writeFile(blocking + "/keep", "x");
  chooseFromMenu("Rename card...");
  actOnRenameSheet([](renameWindow::renameWindow& sheet) {
    sheet.nameField()->setText("Zed");
    sheet.actionButton()->push();
  });
  shelf.showCardMenu("C1");
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  EXPECT_EQ(dialogs.dialogs()[0].message, "Unable to rename the card \"Old\".");
  EXPECT_FALSE(dialogs.dialogs()[0].explanation.empty());
  EXPECT_TRUE(package->exists());
  EXPECT_TRUE(events.renamed.empty());
  // A failed rename leaves the page as it was, so there is nothing to build again.
  EXPECT_FALSE(shelf.rebuild);
}

TEST_F(CardActionMenu, RemoveAsksThenTrashesTheCard) {
  SCOPED_TRACE("Cancel changes nothing");
  // One answer is given for each dialog expected, in the order in which the dialogs appear.
  dialogs.answerWith({framework::ui::MessageDialogCancelButton});
  chooseFromMenu("Remove card...");
  shelf.showCardMenu("C1");
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  const framework::ui::MessageDialogContent& asked = dialogs.dialogs()[0];
  EXPECT_EQ(asked.message, "Are you sure you want to remove \"Old\"?");
  EXPECT_EQ(asked.explanation,
            "The card will be deleted from the card library, please be certain that you no longer want this card.");
  EXPECT_EQ(asked.actionCaption, "Remove");
  EXPECT_EQ(asked.cancelCaption, "Cancel");
  EXPECT_TRUE(package->exists());
  EXPECT_TRUE(events.removed.empty());
  EXPECT_FALSE(shelf.rebuild);

  SCOPED_TRACE("Remove");
  // Read while the package still exists, to compare with the address the owner is given.
  const std::string url = package->urlPath();
  dialogs.answerWith({framework::ui::MessageDialogActionButton});
  chooseFromMenu("Remove card...");
  shelf.showCardMenu("C1");
  ASSERT_EQ(events.removed.size(), 1u);
  EXPECT_EQ(events.removed[0], url);
  // The owner is told first and the package moved afterwards, so at the time of the call the files
  // can still be found.
  EXPECT_TRUE(events.removedWhileThere[0]);
  EXPECT_FALSE(package->exists());
  // "Old" was the only package in C1, so the emptied card folder goes as well.
  EXPECT_FALSE(package->parent()->exists());
  // The Trash lies inside the test's own data folder because XDG_DATA_HOME points there, so the
  // user's real Trash is not touched.
  EXPECT_TRUE(framework::FolderItem(data() + "/Trash/files/Old.cardsU").exists());
  // Removal deletes the page file and sets rebuild, which leaves the building to the next display.
  // Until then the loaded page only marks the entry with the class "dead".
  EXPECT_FALSE(cardAndStyleManager::pageFile()->exists());
  EXPECT_TRUE(shelf.rebuild);
  EXPECT_TRUE(processEventsUntil([&] { return classOfEntry() == "dead"; }));
}

TEST_F(CardActionMenu, ARemovalTheOwnerRefusesKeepsThePackage) {
  // The owner's refusal arrives after the user has confirmed, and it stops the removal before
  // anything is moved.
  events.allowRemoval = false;
  dialogs.answerWith({framework::ui::MessageDialogActionButton});
  chooseFromMenu("Remove card...");
  shelf.showCardMenu("C1");
  ASSERT_EQ(events.removed.size(), 1u);
  EXPECT_TRUE(package->exists());
  EXPECT_FALSE(framework::FolderItem(data() + "/Trash/files/Old.cardsU").exists());
  // A refusal must not be taken for a failed move to the Trash, which would bring up a second
  // dialog.
  EXPECT_EQ(dialogs.dialogs().size(), 1u) << "no offer to delete it for good";
}

TEST_F(CardActionMenu, RemovingOneOfTwoPackagesKeepsTheOther) {
  // A second package in the same card folder C1. "Old" sorts before "Other", as "l" comes before
  // "t", so the menu acts on "Old" and the folder has to survive for the other one.
  const framework::FolderItemPtr other = addCard("C1", "Other");
  // No dialog answer is prepared, so this test relies on the recorder confirming the removal by
  // default.
  chooseFromMenu("Remove card...");
  shelf.showCardMenu("C1");  // the first package in name order: "Old"
  EXPECT_FALSE(package->exists());
  EXPECT_TRUE(other->exists());
  EXPECT_EQ(cardManagement::cardFiles().size(), 1u);
}

TEST_F(CardActionMenu, AFailedTrashAsksBeforeDeletingForGood) {
  // Makes each move to the Trash fail without touching the disk. The mover is shared state that
  // outlives the test, and TearDown takes it out again.
  cardAndStyleManager::setTrashMover([](const framework::FolderItemPtr&) { return false; });
  SCOPED_TRACE("Cancel keeps the card");
  // The first answer confirms the removal, the second declines the permanent deletion offered
  // after the move has failed.
  dialogs.answerWith({framework::ui::MessageDialogActionButton, framework::ui::MessageDialogCancelButton});
  chooseFromMenu("Remove card...");
  shelf.showCardMenu("C1");
  ASSERT_EQ(dialogs.dialogs().size(), 2u);
  EXPECT_EQ(dialogs.dialogs()[1].message, "The card \"Old\" can't be moved to the Trash.");
  EXPECT_EQ(dialogs.dialogs()[1].explanation, "Delete it permanently? This can't be undone.");
  EXPECT_EQ(dialogs.dialogs()[1].actionCaption, "Delete Permanently");
  EXPECT_EQ(dialogs.dialogs()[1].cancelCaption, "Cancel");
  EXPECT_TRUE(package->exists());
  // The card is kept, yet rebuild is set, unlike after Cancel in the first dialog. By now the
  // removal had been confirmed and tried.
  EXPECT_TRUE(shelf.rebuild);

  SCOPED_TRACE("Delete Permanently deletes it");
  dialogs.answerWith({framework::ui::MessageDialogActionButton, framework::ui::MessageDialogActionButton});
  chooseFromMenu("Remove card...");
  shelf.showCardMenu("C1");
  EXPECT_FALSE(package->exists());
  EXPECT_FALSE(package->parent()->exists());
}

TEST_F(CardActionMenu, DuplicateExportAndShowReachTheirReceivers) {
  std::vector<std::string> revealed;
  // The class has to be registered before classNamed can find it.
  native::registerServiceClasses();
  native::ClassRecord* workspace = native::classNamed("NSWorkspace");
  ASSERT_TRUE(workspace);
  // The replacement notes the address instead of opening a file manager. It refers to the local
  // list, and the class record outlives this test, so the previous method must be put back before
  // the test ends.
  const native::Implementation previous = native::replaceMethod(
      workspace, "activateFileViewerSelectingURLs:", "v@:@",
      [&](const native::Value&, native::SEL, const native::Arguments& args) -> native::Value {
        // The method takes an array of URL objects; the first one is the card's.
        native::Object* first = native::sendMessage(args[0], "objectAtIndex:", {int64_t(0)}).object();
        revealed.push_back(native::stringText(native::sendMessage(first, "absoluteString").object()));
        return native::Value();
      });
  for (const char* item : {"Duplicate card...", "Export card...", "Show in File Manager"}) {
    SCOPED_TRACE(item);
    chooseFromMenu(item);
    shelf.showCardMenu("C1");
  }
  native::replaceMethod(workspace, "activateFileViewerSelectingURLs:", "v@:@", previous);
  // Each item was chosen once, and each list holds exactly one entry, so no item reached another's
  // receiver.
  EXPECT_EQ(events.duplicated, std::vector<std::string>{package->nativePath()});
  EXPECT_EQ(events.exported, std::vector<std::string>{package->nativePath()});
  ASSERT_EQ(revealed.size(), 1u);
  // Compared as paths, so that the way the address is escaped makes no difference.
  EXPECT_EQ(framework::FolderItem::fromURL(revealed[0])->nativePath(), package->nativePath());
}

}  // namespace
