// Printing the open card: the print panel with the card options, the page
// range of the chosen sides, and the second side from the fold
// instructions.
#include "app/mainWindow.h"
#include "library/cardAndStyleManager.h"
#include "model/cardDocument.h"
#include "model/cardSetup.h"
#include "print/cardprinter.h"
#include "print/howToFoldWindow.h"
#include "print/printOptions.h"

namespace mainWindow {

namespace {

// The print panel's options: copies (0x1) and the preview (0x20000).
constexpr int32_t kCopiesAndPreview = 0x20001;
constexpr const char* kAccessoryTitle = "Card Options";

}  // namespace

// The callbacks set here are kept by the fold instructions and the printable editor and may run
// after the window has gone, so each holds a weak token from lifetime() and checks it before it
// touches the window.
void mainWindow::bindPrinting() {
  std::weak_ptr<void> alive = lifetime();
  howToFoldWindow::howToFoldWindow::setPrintBackPage([this, alive] {
    if (!alive.expired()) printBackPage();
  });
  cardprinter::windowAccess access;
  access.documentFile = [this, alive]() -> framework::FolderItemPtr {
    if (alive.expired() || !document()) return nullptr;
    return document()->file;
  };
  access.windowTitle = [this, alive]() -> std::string { return alive.expired() ? std::string() : title(); };
  printableEditor()->mainWindow = access;
}

bool mainWindow::_FilePrint_Action() {
  printCard(true);
  return true;
}

void mainWindow::printBackPage() { printCard(false); }

// With the panel the print runs modal to this window and ends in printingFinished. Without it page
// 2 alone is printed at once. Both work directly on the print info held by the card's setup, and
// nothing is printed when the card, its setup or that info is missing.
void mainWindow::printCard(bool withPrintPanel) {
  if (const simpleCardDocumentPtr open = document())
    if (open->autoSave()) cardShelf()->rebuild = true;
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  if (!card || !card->setup || !card->setup->NSPageSetup) return;
  const NSPrintInfoPtr info = card->setup->NSPageSetup;
  info->horizontalPagination(NSPrintInfo::NSClipPagination);
  info->verticalPagination(NSPrintInfo::NSClipPagination);
  // Reset before updatePageSetup, which reads it: a destination left from an earlier run would
  // otherwise count as duplexing.
  printsToFile = false;
  if (withPrintPanel) {
    updatePageSetup(info);
  } else {
    info->printAllPages(false);
    info->firstPage(2);
    info->lastPage(2);
  }
  cardprinter* view = printableEditor();
  view->card = card;
  const NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(view->handle(), info);
  operation->showsPrintPanel(withPrintPanel);
  operation->showsProgressPanel(true);
  if (withPrintPanel) {
    printOptions::printOptions* options = myPrintOptions();
    // 2 is the margin value that myPrintOptions_valueChanged passes over, so borderless paper
    // leaves the card's own margin option unchanged.
    options->setMarginOption(info->borderless() ? 2 : card->setup->marginOption);
    options->setDoubleSidedPrinting(card->setup->doubleSided());
    // The accessory view is made once and kept; later prints add the same one to their new panel.
    if (!printAccessoryView)
      printAccessoryView = PrintAccessoryNSViewController::constructor(options->handle(), kAccessoryTitle);
    operation->printPanel()->addAccessoryController(printAccessoryView);
    operation->printPanel()->options(kCopiesAndPreview);
    std::weak_ptr<void> alive = lifetime();
    operation->completed = [this, alive](const NSPrintOperationPtr& run, bool success) {
      if (!alive.expired()) printingFinished(run, success);
    };
    // The page range depends on the destination: a file takes both sides as a duplex printer does,
    // so each change works the range out again.
    operation->onDestinationChange([this, alive, info](bool toFile) {
      if (alive.expired()) return;
      printsToFile = toFile;
      updatePageSetup(info);
    });
  }
  // Set before the run starts, because myPrintOptions_valueChanged ignores changes while no
  // operation is stored.
  currentPrintOp = operation;
  if (withPrintPanel)
    operation->runOperationModalForWindow(this);
  else
    operation->runOperation();
}

// Sets the page range for the chosen side. Called at the start of a print with the panel, on a
// change of destination and on each option change during a run, so it must be repeatable on the
// same print info.
void mainWindow::updatePageSetup(const NSPrintInfoPtr& printInfo) {
  const bool duplexing = printOptions::printOptions::duplexing() || printsToFile;
  cardprinter::applyPrintSides(printInfo, myPrintOptions()->whichSide(), duplexing);
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  if (card && card->setup && card->setup->doubleSided()) return;
  // A card of one page has nothing but page 1, whichever side was chosen
  // while its sides group was shown for another card.
  printInfo->printAllPages(false);
  printInfo->firstPage(1);
  printInfo->lastPage(1);
  printInfo->mustCollate(duplexing);
}

// Only a successful run replaces the card's page setup and marks the document dirty. The running
// state is cleared and the editor redrawn on success and failure alike.
void mainWindow::printingFinished(const NSPrintOperationPtr& operation, bool success) {
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  if (success && operation && card && card->setup) {
    const NSPrintInfoPtr info = operation->printInfo();
    if (!printsToFile &&
        howToFoldWindow::shouldShowFoldInstructions(card, info, myPrintOptions()->whichSide(), success))
      howToFoldWindow::howToFoldWindow::implicitInstance()->showWithin(this);
    card->setup->NSPageSetup = info;
    if (const simpleCardDocumentPtr open = document()) open->dirty = true;
  }
  currentPrintOp = nullptr;
  printsToFile = false;
  myEditor()->invalidate(false);
}

}  // namespace mainWindow
