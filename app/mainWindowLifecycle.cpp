// The window's life: what it restores when it opens, the save points of
// its resizing, deactivation and closing, the open card and the
// notifications it listens to.
#include <optional>

#include "app/mainWindow.h"
#include "app/mainWindowViewSettings.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/TQ_Sandbox_KitWindowFile.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "library/cardAndStyleManager.h"
#include "model/undoControl.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "share/subscribe.h"
#include "share/whatsNewLite.h"

namespace mainWindow {

namespace {

// The package's name as the window shows it: without the card extension.
std::string packageTitle(const framework::FolderItemPtr& package) {
  const std::string name = package->name();
  const std::string extension = framework::pathExtension(name);
  // Only the card extension is cut, together with its dot; names with other extensions are shown
  // whole. If "ext" were that extension, "Party.ext" would keep 9 - 3 - 1 = 5 characters, "Party".
  if (!extension.empty() && jollipostFormats::cardsGreetingsCardUncompressed()->hasExtension(extension))
    return name.substr(0, name.size() - extension.size() - 1);
  return name;
}

// The file's name goes before the card's own name, which serves only while the card has no file.
std::string cardTitle(const simpleCardDocument& card) { return card.file ? packageTitle(card.file) : card.cardName; }

}  // namespace

// Restores the saved card first and the face second, because setDisplayMode reads the open card
// for the title, the segments and the pages. Without readable settings the window starts on the
// shelf.
void mainWindow::Open() {
  int32_t mode = shelf;
  const framework::FolderItemPtr settings = viewSettingsFile();
  if (!settings) {
    framework::SystemLog::log("mainWindow.Open can't restore settings as the file is NIL");
  } else if (const std::optional<viewSettings> saved = readViewSettings(settings)) {
    mode = saved->displayMode;
    // A saved card that cannot be opened sends the window to the shelf, whereas a saved editor
    // mode with no card is kept.
    if (saved->document && !openCardFile(saved->document)) mode = shelf;
    tarnwell::setFrameAutoSave(this, "mainWindow");
  }
  setDisplayMode(windowDisplayMode(mode), false);
  // Restoring sets this mark through setDisplayMode, and through setDocument when a card is
  // opened, so it is cleared only after both.
  viewSettingsNeedSaving = false;
  // The listener is the forwarder that bindLowerLayers creates, so that method must run before
  // this one.
  tqNotificationCenter::listen(notificationListener(),
                               std::vector<framework::String>{tqNotificationCenter::kWhatsNewStatusHasChanged,
                                                              tqNotificationCenter::kSubscriptionChange});
  tbNewButton()->setVisible(whatsNewLite::displayButton());
  tbNavigationButton()->setFocus();
}

// Does nothing while the text field is hidden, so callers need not test for an open edit.
void mainWindow::commitTextEdit() {
  if (myTextEditor()->isVisible()) myTextEditor()->hideTextArea();
}

void mainWindow::Resizing() {
  commitTextEdit();
  myEditor()->reduceQuality(true);
}

void mainWindow::Resized() {
  Resizing();
  viewSettingsNeedSaving = true;
}

void mainWindow::Restore() { commitTextEdit(); }

void mainWindow::Deactivate() {
  // The dialog of a failed save takes the focus from the window: the
  // deactivation that causes saves nothing, so failure dialogs never nest.
  static bool saving = false;
  if (saving) return;
  saving = true;
  // Clears the flag on each way out, an exception included; otherwise later deactivations would
  // save nothing.
  const framework::ScopeExit done([] { saving = false; });
  saveDocAndSettings();
}

// Returns true to keep the window open. The window is hidden while it saves and comes back only if
// the card is still dirty; then "Close Anyway" is the one answer that lets the close go on.
bool mainWindow::CancelClose() {
  hide();
  saveDocAndSettings();
  const simpleCardDocumentPtr card = document();
  if (!card || !card->dirty) return false;
  show();
  framework::ui::MessageDialogContent question;
  question.window = this;
  question.message = "The card \"" + cardTitle(*card) + "\" could not be saved.";
  question.explanation = "If you close now, the changes since the last save are lost.";
  question.icon = 1;
  question.actionCaption = "Cancel";
  question.alternateCaption = "Close Anyway";
  question.escapePressesAction = true;
  return framework::ui::MessageDialogAsk(question) != framework::ui::MessageDialogAlternateButton;
}

// The card gets its chance to save on each call, the view settings only when marked. A card
// without a file is recorded as no document.
void mainWindow::saveDocAndSettings() {
  if (const simpleCardDocumentPtr card = document())
    if (card->autoSave()) cardShelf()->rebuild = true;
  if (!viewSettingsNeedSaving) return;
  const simpleCardDocumentPtr card = document();
  if (!writeViewSettings(viewSettingsFile(), card ? card->file : nullptr, displayMode()))
    framework::SystemLog::log("mainWindow.saveDocAndSettings unable to save the view settings");
}

// Returns false when the old card has unsaved changes that could not be written; nothing is
// replaced then. A null card empties the undo engine but leaves the editor's card as it was, a
// state editorShowsDocument tells apart.
bool mainWindow::setDocument(const simpleCardDocumentPtr& card) {
  if (mdocument && mdocument != card && mdocument->dirty) {
    mdocument->autoSave();
    if (mdocument->dirty) return false;  // the save showed why; the card stays open
  }
  undoEngine()->reset();
  mdocument = card;
  if (card) {
    card->setWindow(documentHost());
    myEditor()->myCard(card->myCard);
    myEditor()->refreshSelectedPage();
    if (card->undoStack) {
      // Follows the reset above, which would otherwise wipe the restored steps. The card's own
      // stack is dropped afterwards, so it is handed over only once.
      undoEngine()->restoreStack(card->undoStack, card->myCard->AllObjects());
      card->undoStack = nullptr;
    }
  }
  viewSettingsNeedSaving = true;
  return true;
}

bool mainWindow::openFromOutside(const framework::FolderItemPtr& file) {
  if (!openCardFile(file)) return false;
  // Only a window on the shelf changes its face and goes to the front page; an open editor keeps
  // its side-bar panel.
  if (displayMode() == shelf) {
    tarnwell::setListindex(tbPageSelector(), 0);
    setDisplayMode(editorWithInspector, true);
  }
  return true;
}

void mainWindow::representPackage(const framework::FolderItemPtr& package) {
  TQ_Sandbox_Kit::folderitem(this, package);
  setTitle(packageTitle(package));
}

void mainWindow::notificationReceived(const framework::String& name, const framework::Variant&,
                                      const framework::Variant&) {
  if (name == framework::String(tqNotificationCenter::kWhatsNewStatusHasChanged)) {
    tbNewButton()->setVisible(whatsNewLite::displayButton());
    return;
  }
  if (name != framework::String(tqNotificationCenter::kSubscriptionChange)) return;
  if (subscribe::subscribe::hasSubscribed())
    framework::ui::MsgBox(
        "Thank you for subscribing to our mailling list\n\nIn return we've unlocked the \"Post Cards\" category for "
        "you.");
  // Any subscription change makes the shelf stale, not just a new subscription. Behind an editor
  // the mark is enough, as setDisplayMode calls displayShelf on the way back.
  cardShelf()->rebuild = true;
  if (displayMode() == shelf) cardShelf()->displayShelf(false);
}

bool mainWindow::_FileClose_Action() {
  close();
  return true;
}

}  // namespace mainWindow
