#pragma once
// The card window's part in printing, played for the tests: the print
// command with and without the print panel, the page setup from the card
// options, the completion that offers the fold instructions, the second
// pass, and the card options' change handler. The window holds the print
// view and the card options (outside its visible area) as its controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "bridge/cocoa/PrintAccessoryNSViewController.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/PrintPanelDialog.h"
#include "print/cardprinter.h"
#include "print/howToFoldWindow.h"
#include "print/printOptions.h"
#include "tests/platform/native/PrintPaperFixture.h"
#include "tests/print/MarkedCard.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace printtest {

inline void savingTo(const NSPrintInfoPtr& info, const std::string& path) {
  Mervane2015::setValueForKey(info->dictionary(), framework::Variant(framework::FolderItem::create(path)),
                              "NSPrintJobSavingURL");
  info->jobDisposition("NSPrintSaveJob");
}

class cardWindow : public framework::ui::Window {
 public:
  cardprinter* printableEditor = new cardprinter(centralWidget());
  printOptions::printOptions* myPrintOptions = new printOptions::printOptions(centralWidget());
  std::shared_ptr<pageLayout::cardDocument> card;
  NSPrintOperationPtr currentPrintOp;
  PrintAccessoryNSViewControllerPtr printAccessoryView;
  // The completions of prints with the panel, by success.
  std::vector<bool> finished;

  cardWindow() {
    resize(800, 600);
    printableEditor->setLeft(0);
    printableEditor->setTop(0);
    printableEditor->setWidth(20);
    printableEditor->setHeight(20);
    myPrintOptions->setLeft(-96);
    myPrintOptions->setTop(-337);
    myPrintOptions->setValueChangedHandler([this] { optionsChanged(); });
    howToFoldWindow::howToFoldWindow::setPrintBackPage([this] { printBackPage(); });
  }
  ~cardWindow() override { howToFoldWindow::howToFoldWindow::setPrintBackPage(nullptr); }

  void updatePageSetup(const NSPrintInfoPtr& info) {
    cardprinter::applyPrintSides(info, myPrintOptions->whichSide(), printOptions::printOptions::duplexing());
  }

  void printCard(bool withPanel) {
    NSPrintInfoPtr info = card->setup->NSPageSetup;
    info->horizontalPagination(NSPrintInfo::NSClipPagination);
    info->verticalPagination(NSPrintInfo::NSClipPagination);
    if (withPanel) {
      updatePageSetup(info);
    } else {
      info->printAllPages(false);
      info->firstPage(2);
      info->lastPage(2);
    }
    printableEditor->card = card;
    NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(printableEditor->handle(), info);
    operation->showsPrintPanel(withPanel);
    operation->showsProgressPanel(true);
    if (withPanel) {
      myPrintOptions->setMarginOption(info->borderless() ? 2 : card->setup->marginOption);
      myPrintOptions->setDoubleSidedPrinting(card->setup->doubleSided());
      if (!printAccessoryView)
        printAccessoryView = PrintAccessoryNSViewController::constructor(myPrintOptions->handle(), "Card Options");
      operation->printPanel()->addAccessoryController(printAccessoryView);
      operation->printPanel()->options(131073);
      operation->completed = [this](const NSPrintOperationPtr& op, bool success) { printingFinished(op, success); };
    }
    currentPrintOp = operation;
    if (withPanel)
      operation->runOperationModalForWindow(this);
    else
      operation->runOperation();
  }

  void printBackPage() { printCard(false); }

  void printingFinished(const NSPrintOperationPtr& operation, bool success) {
    if (success) {
      NSPrintInfoPtr info = operation->printInfo();
      if (howToFoldWindow::shouldShowFoldInstructions(card, info, myPrintOptions->whichSide(), success))
        howToFoldWindow::howToFoldWindow::implicitInstance()->showWithin(this);
      card->setup->NSPageSetup = info;
    }
    finished.push_back(success);
    currentPrintOp = nullptr;
  }

  void optionsChanged() {
    if (!currentPrintOp) return;
    updatePageSetup(currentPrintOp->printInfo());
    printableEditor->diagnosticMode = myPrintOptions->diagnostics();
    const int32_t margin = myPrintOptions->marginOption();
    if (margin != 2 && margin != card->setup->marginOption) {
      card->setup->marginOption = margin;
      card->setup->calcPages();
      card->changeCardSize();
    }
    printAccessoryView->updatePrintPreview();
  }
};

// The print panel the window shows now; nil when none is visible.
inline native::PrintPanelDialog* visiblePrintPanel(const QWidget& window) {
  native::PrintPanelDialog* shown = nullptr;
  for (auto* panel : window.findChildren<native::PrintPanelDialog*>("NSPrintPanel"))
    if (panel->isVisible()) shown = panel;
  return shown;
}

// A shown card window with a portrait half fold on letter paper, printing
// into `output`, with preferences of its own.
class printedCardTest : public ::testing::Test {
 protected:
  testing_support::ScopedPreferences preferences;
  LetterPaper paper;
  testing_support::TempDir folder;
  cardWindow window;
  std::string output = folder.file("card.pdf");

  void SetUp() override {
    window.card = markedCard(1, 0);
    savingTo(window.card->setup->NSPageSetup, output);
    window.show();
  }
};

}  // namespace printtest
