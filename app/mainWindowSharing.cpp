// The card image handed to a sharing service, and the print panel's
// option changes while a print runs.
#include <memory>
#include <string>

#include "app/mainWindow.h"
#include "app/shareFileName.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "bridge/cocoa/Preferences.h"
#include "imageio/imageDestination.h"
#include "inspector/propertyEditor.h"
#include "model/cardDocument.h"
#include "model/cardSetup.h"
#include "model/undoControl.h"
#include "model/undoItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PrivateFolder.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "print/cardprinter.h"
#include "print/printOptions.h"
#include "share/TQSharingDelegate.h"

namespace mainWindow {

namespace {

constexpr const char* kUnableToSaveLog =
    "mainWindow.sharingService.collectItemUnable to save the file preview because: ";
constexpr const char* kNotPrepared = "The card could not be prepared for sharing.";
constexpr const char* kChangeMargins = "Change Margins";
// The print options' margin value while the margin choice is hidden.
constexpr int32_t kMarginChoiceHidden = 2;

// The program's private folder for shared images, made when missing; nil
// with the reason in `error` when there is no cache folder or the folder
// is refused.
framework::FolderItemPtr shareFolder(std::string& error) {
  const framework::FolderItemPtr cache = framework::SpecialFolder::caches();
  if (!cache) {
    error = "There is no cache folder (neither XDG_CACHE_HOME nor HOME is set).";
    return nullptr;
  }
  const std::string path = cache->nativePath() + "/" + Mervane2015::bundleIdentifier().toUTF8() + "/share";
  try {
    framework::makePrivateFolder(path);
  } catch (const framework::IOException& refusal) {
    error = refusal.message();
    return nullptr;
  }
  return framework::FolderItem::create(path);
}

// Writes the card as a JPEG into the file, an old item of that name removed
// first; "" once written, else why it was not.
std::string writeShareImage(pageLayout::cardDocument& card, const framework::FolderItemPtr& file) {
  try {
    if (file->exists()) file->remove();
  } catch (const framework::IOException& error) {
    return error.message();
  }
  const bool withInside = card.hasInsideMessage() && Preferences::boolForKey("shareFrontAndInsidePage");
  CoreGraphics::imageDestination destination;
  destination.Add(card.generateCardImage(1280, withInside, false));
  if (destination.Save(file, "public.jpeg", 0.5f)) return {};
  return destination.Error;
}

}  // namespace

void mainWindow::sharingService_collectItem(TQSharingDelegate& control, const framework::String&,
                                            framework::FolderItemPtr& file, framework::String&) {
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  if (!card) return;
  std::string error;
  framework::FolderItemPtr written;
  if (const framework::FolderItemPtr folder = shareFolder(error)) {
    written = folder->child(shareFileName(title()));
    error = writeShareImage(*card, written);
  }
  if (!error.empty()) {
    framework::SystemLog::log(kUnableToSaveLog + error);
    framework::ui::MessageDialog(kNotPrepared, error, 1);
    return;
  }
  file = written;
  control.Tag = framework::Variant(written);
  if (framework::optionKeyDown()) Mervane2015::showInFinder(written);
}

void mainWindow::sharingService_completed(TQSharingDelegate&) {}

void mainWindow::myPrintOptions_valueChanged(printOptions::printOptions& control) {
  if (!currentPrintOp) return;
  updatePageSetup(currentPrintOp->printInfo());
  printableEditor()->diagnosticMode = control.diagnostics();
  const int32_t margin = control.marginOption();
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  if (margin != kMarginChoiceHidden && card && card->setup && margin != card->setup->marginOption)
    changeMargins(*card, margin);
  if (printAccessoryView) printAccessoryView->updatePrintPreview();
}

void mainWindow::changeMargins(pageLayout::cardDocument& card, int32_t margin) {
  auto item = std::make_shared<undoItem>();
  item->action = undoItem::kEditCardSetup;
  item->caption = kChangeMargins;
  item->Value = framework::Variant(card.setup->settings());
  undoEngine()->add(item);
  card.setup->marginOption = margin;
  card.setup->calcPages();
  card.changeCardSize();
  myEditor()->invalidate(false);
  // The card options, when shown, show the new margin.
  if (!propsEditor()->myElement()) propsEditor()->editElement(nullptr, this);
}

}  // namespace mainWindow
