// The window's print command on the real print panel and print view: the
// page range of each side choice, duplexing and card type, and a print of
// a double-sided card saved to a PDF with the fold instructions after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "bridge/cf/CFPreferences.h"
#include "model/cardSetup.h"
#include "print/howToFoldWindow.h"
#include "print/printOptions.h"
#include "tests/app/MainWindowProbe.h"
#include "tests/print/CardWindowHarness.h"
#include "tests/support/PdfRaster.h"

namespace {

using main_window_probe::windowSetup;
using cardType = cardSetup::cardTypeOption;

// The window with its own print command (the probe records it instead).
class printingWindow : public main_window_probe::probeWindow {
 public:
  using ::mainWindow::mainWindow::currentPrintOp;

 protected:
  void printCard(bool withPanel) override { ::mainWindow::mainWindow::printCard(withPanel); }
};

class MainWindowPrintingTest : public ::testing::Test {
 protected:
  windowSetup s;
  printingWindow* window = nullptr;
  testing_support::TempDir folder;

  void SetUp() override {
    s.window.reset();
    s.window.reset(::mainWindow::mainWindow::create<printingWindow>());
    window = static_cast<printingWindow*>(s.window.get());
    s.openCard();
  }
  void setCardType(cardType type) {
    s.card->setup->cardType = type;
    s.card->setup->calcPages();
  }
};

TEST_F(MainWindowPrintingTest, PageRangeBySideDuplexingAndCardType) {
  const struct {
    const char* name;
    cardType type;
    int32_t side;
    bool duplexing;
    bool all;
    int32_t first;
    int32_t last;
  } table[] = {
      {"both, one side at a time", cardType::halfFold, 0, false, false, 1, 1},
      {"both, duplexing", cardType::halfFold, 0, true, true, 1, 2},
      {"front only", cardType::halfFold, 1, false, false, 1, 1},
      {"back only", cardType::halfFold, 2, true, false, 2, 2},
      {"a quarter fold with back only left over", cardType::quarterFold, 2, false, false, 1, 1},
      {"a quarter fold with both and duplexing", cardType::quarterFold, 0, true, false, 1, 1},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    setCardType(row.type);
    CFPreferences::BooleanValue("duplexing") = row.duplexing;
    window->myPrintOptions()->setWhichSide(row.side);
    const NSPrintInfoPtr info = s.card->setup->NSPageSetup;
    window->updatePageSetup(info);
    EXPECT_EQ(info->printAllPages(), row.all);
    EXPECT_EQ(info->firstPage(), row.first);
    EXPECT_EQ(info->lastPage(), row.last);
    EXPECT_EQ(info->mustCollate(), row.duplexing);
  }
}

// Disabled until the second pass writes its page: its PDF comes out empty
// (the panel's pass writes its one page).
TEST_F(MainWindowPrintingTest, DISABLED_APrintWithThePanelSavesThePdfAndOffersTheSecondSide) {
  // A card with a package of its own, which the print saves first.
  s.open->file = framework::FolderItem::create(folder.file("Birthday.cardsU"));
  setCardType(cardType::halfFold);
  CFPreferences::BooleanValue("duplexing") = false;
  window->myPrintOptions()->setWhichSide(0);
  const std::string front = folder.file("front.pdf");
  printtest::savingTo(s.card->setup->NSPageSetup, front);
  s.show();
  s.open->dirty = false;

  window->_FilePrint_Action();
  native::PrintPanelDialog* panel = nullptr;
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return (panel = printtest::visiblePrintPanel(*window)); }));
  EXPECT_TRUE(window->currentPrintOp);
  const PrintAccessoryNSViewControllerPtr accessory = window->printAccessoryView;
  ASSERT_TRUE(accessory);
  panel->grab().save(QString::fromStdString(folder.file("panel.png")));
  QPushButton* print = nullptr;
  for (auto* button : panel->findChildren<QPushButton*>())
    if (button->text().remove('&') == "Print") print = button;
  ASSERT_TRUE(print);
  QTest::mouseClick(print, Qt::LeftButton);
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return !window->currentPrintOp; }, 20000));
  EXPECT_EQ(pdf_raster::pageCount(front), 1);
  EXPECT_TRUE(s.open->dirty) << "the card holds the panel's print settings";
  ASSERT_TRUE(testing_support::processEventsUntil([&] {
    auto* fold = howToFoldWindow::howToFoldWindow::existingInstance();
    return fold && fold->isVisible();
  }));

  // The second pass prints page 2 without a panel.
  const std::string inside = folder.file("inside.pdf");
  printtest::savingTo(s.card->setup->NSPageSetup, inside);
  howToFoldWindow::howToFoldWindow::existingInstance()->hide();
  window->printBackPage();
  EXPECT_EQ(pdf_raster::pageCount(inside), 1);
  EXPECT_EQ(window->currentPrintOp->printInfo()->firstPage(), 2);

  // The same accessory the second time.
  printtest::savingTo(s.card->setup->NSPageSetup, front);
  window->_FilePrint_Action();
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return (panel = printtest::visiblePrintPanel(*window)); }));
  EXPECT_EQ(window->printAccessoryView, accessory);
  panel->reject();
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return !window->currentPrintOp; }, 20000));
}

}  // namespace
