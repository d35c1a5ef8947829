// The page setup panel: a confirmed panel changes the print info in place
// and answers true, a cancelled one changes nothing; the sheet form
// returns at once; no print info raises before any panel shows.
#include "bridge/cocoa/NSPageLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QTimer>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "tests/platform/native/PrintPaperFixture.h"
#include "tests/support/TestSupport.h"

using printtest::LetterPaper;

namespace {

QPageSetupDialog* shownPageSetup() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QPageSetupDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

// When the panel shows: with `accept`, A4 in landscape is chosen and the
// panel confirmed; otherwise the same is chosen and the panel cancelled.
void answerThePanel(bool accept) {
  QTimer::singleShot(0, [accept] {
    testing_support::processEventsUntil([] { return shownPageSetup() != nullptr; });
    QPageSetupDialog* dialog = shownPageSetup();
    if (!dialog) return;
    if (auto* paper = dialog->findChild<QComboBox*>("pageSizeCombo")) {
      const int a4 = paper->findText("A4", Qt::MatchStartsWith);
      if (a4 >= 0) paper->setCurrentIndex(a4);
    }
    if (auto* landscape = dialog->findChild<QRadioButton*>("landscape")) landscape->click();
    if (accept)
      dialog->accept();
    else
      dialog->reject();
  });
}

}  // namespace

TEST(PageLayoutPanel, ConfirmingChangesThePrintInfoCancellingChangesNothing) {
  LetterPaper paper;
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "confirmed" : "cancelled");
    NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(nullptr);
    answerThePanel(accept);
    EXPECT_EQ(NSPageLayout::pageLayout()->runModalWithPrintInfo(info), accept);
    if (accept) {
      EXPECT_TRUE(info->landscape());
      EXPECT_NEAR(info->paperSize().width, 842, 1);  // A4 across
      EXPECT_NEAR(info->paperSize().height, 595, 1);
    } else {
      EXPECT_FALSE(info->landscape());
      EXPECT_EQ(info->paperSize().width, 612);
      EXPECT_EQ(info->paperSize().height, 792);
    }
  }
}

TEST(PageLayoutPanel, TheSheetReturnsAtOnceAndNoPrintInfoRaisesFirst) {
  LetterPaper paper;
  framework::ui::Window window;
  window.show();
  NSPageLayoutPtr panel = NSPageLayout::pageLayout();
  NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(nullptr);
  panel->beginSheetWithPrintInfo(info, &window);
  QPageSetupDialog* sheet = nullptr;
  ASSERT_TRUE(testing_support::processEventsUntil([&] {
    sheet = window.findChild<QPageSetupDialog*>();
    return sheet && sheet->isVisible();
  }));
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  sheet->reject();
  EXPECT_THROW(panel->runModalWithPrintInfo(nullptr), framework::NilObjectException);
  EXPECT_THROW(panel->beginSheetWithPrintInfo(nullptr, &window), framework::NilObjectException);
  EXPECT_EQ(shownPageSetup(), nullptr);
}
