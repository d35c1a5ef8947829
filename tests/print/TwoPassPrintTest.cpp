// A double-sided card printed in two passes as the card window prints it:
// the first pass through the print panel, the fold instructions sheet, and
// the second pass from its "Print inside pages" button; the sides policy
// and the condition that shows the sheet, row by row.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <set>

#include "bridge/cocoa/Preferences.h"
#include "platform/native/PrintPanelDialog.h"
#include "tests/platform/native/PrintPaperFixture.h"
#include "tests/print/CardWindowHarness.h"
#include "tests/print/MarkedCard.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

using namespace printtest;
using FoldWindow = howToFoldWindow::howToFoldWindow;

namespace {

class TwoPassPrintTest : public printedCardTest {
 protected:
  // Deletes whichever sheet a test left behind, shown or hidden, so that none is carried over:
  // TheBackAlonePrintsTheInsideWithoutTheSheet expects existingInstance() to be null.
  void TearDown() override {
    if (FoldWindow* sheet = FoldWindow::existingInstance()) delete sheet;
  }

  // A print with the panel accepted by a click on Print; true once it ended.
  bool printAccepted(int32_t side) {
    window.myPrintOptions->setWhichSide(side);
    // The count is taken before printCard starts, so a completion recorded at any later moment,
    // even inside that call, raises size() above it.
    const size_t ends = window.finished.size();
    window.printCard(true);
    native::PrintPanelDialog* panel = nullptr;
    // The polling lambda also stores the panel it finds, so past this line the pointer is set. On
    // a timeout the helper returns false and the caller's ASSERT_TRUE ends the test.
    if (!testing_support::processEventsUntil([&] { return (panel = visiblePrintPanel(window)) != nullptr; }))
      return false;
    QTest::mouseClick(panel->findChild<QAbstractButton*>("print"), Qt::LeftButton, {}, QPoint(4, 6));
    // The wait is for one more entry than before, so an earlier print's result cannot be taken for
    // this one. The && keeps back() from being called on an empty list after a timeout.
    return testing_support::processEventsUntil([&] { return window.finished.size() > ends; }) && window.finished.back();
  }

  // Pending events are handled first, so a sheet opened or closed through the event loop has its
  // final state. False covers both a hidden and an absent sheet; tests that need to tell these
  // apart also compare existingInstance().
  bool sheetShown() {
    QApplication::processEvents();
    FoldWindow* sheet = FoldWindow::existingInstance();
    return sheet && sheet->isVisible() && sheet->parentWidget() == &window;
  }

  // The marker colours of each page of the output.
  std::vector<std::set<int>> pagesPrinted() {
    // The output is read afresh on each call, so the result describes the latest pass that wrote
    // it.
    const std::string pdf = testing_support::readFile(output);
    std::vector<std::set<int>> pages;
    for (int i = 0; i < pdf_raster::pageCount(pdf); ++i) {
      const pdf_raster::Page page = pdf_raster::render(pdf, 36, i);
      // A set drops position and area and keeps only which markers occur; a negative pageOfColour
      // means the pixel is no marker.
      std::set<int> colours;
      for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
          if (int c = pageOfColour(page.at(x, y)); c >= 0) colours.insert(c);
      // A page without markers still adds its empty set, so the vector's length is the page count
      // and a stray blank page fails the comparisons.
      pages.push_back(colours);
    }
    return pages;
  }
};

// The two sets share no number, so a sheet side that mixed outside and inside pages would equal
// neither of them.
const std::set<int> kOutside{0, 3};  // the front and the back
const std::set<int> kInside{1, 2};   // the inside pages

}  // namespace

TEST_F(TwoPassPrintTest, BothSidesPrintTheOutsideThenTheSheetPrintsTheInsideAlone) {
  ASSERT_TRUE(printAccepted(cardprinter::bothSides));
  // Comparing with a vector of one set checks two things at once: exactly one page came out, and
  // it carries markers 0 and 3 and no others.
  EXPECT_EQ(pagesPrinted(), std::vector<std::set<int>>{kOutside});
  ASSERT_TRUE(sheetShown());
  FoldWindow* sheet = FoldWindow::existingInstance();
  // Kept because the second pass writes to the same output, and the comparison below needs the
  // earlier bytes.
  const std::string firstPass = testing_support::readFile(output);

  QTest::mouseClick(sheet->printInside, Qt::LeftButton, {}, QPoint(4, 6));
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_NE(testing_support::readFile(output), firstPass);
  // Nothing is awaited after the click, so this also requires the second pass to have written its
  // output by the time the click returns.
  EXPECT_EQ(pagesPrinted(), std::vector<std::set<int>>{kInside});
  // Gives a late completion time to arrive; the one entry expected next is the first pass's own.
  QTest::qWait(50);
  EXPECT_EQ(window.finished.size(), 1u);  // the second pass completes nothing
  EXPECT_FALSE(sheetShown());
  EXPECT_EQ(FoldWindow::existingInstance(), sheet);  // hidden, kept

  // the next qualifying print shows that same instance again
  ASSERT_TRUE(printAccepted(cardprinter::bothSides));
  ASSERT_TRUE(sheetShown());
  EXPECT_EQ(FoldWindow::existingInstance(), sheet);
}

TEST_F(TwoPassPrintTest, WithDuplexingBothSidesPrintCollatedAndTheSheetStillShows) {
  Preferences::setBoolforKey("duplexing", true);
  ASSERT_TRUE(printAccepted(cardprinter::bothSides));
  // One run now gives two pages, outside first. The extra parentheses are needed because the macro
  // would otherwise split its arguments at the comma inside the braces.
  EXPECT_EQ(pagesPrinted(), (std::vector<std::set<int>>{kOutside, kInside}));
  EXPECT_TRUE(window.card->setup->NSPageSetup->mustCollate());
  EXPECT_TRUE(sheetShown());
}

TEST_F(TwoPassPrintTest, TheBackAlonePrintsTheInsideWithoutTheSheet) {
  ASSERT_TRUE(printAccepted(cardprinter::backOnly));
  EXPECT_EQ(pagesPrinted(), std::vector<std::set<int>>{kInside});
  EXPECT_FALSE(sheetShown());
  // Stronger than the line before: the sheet was not merely hidden, it does not exist.
  EXPECT_EQ(FoldWindow::existingInstance(), nullptr);
}

// The second round starts after the first has destroyed its sheet, so it also shows that a new
// print can build another one.
TEST_F(TwoPassPrintTest, CancelOrEscapeInTheSheetPrintNothingMoreAndTheNextPrintGetsAFreshSheet) {
  for (const char* how : {"Cancel", "Escape"}) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(printAccepted(cardprinter::bothSides));
    ASSERT_TRUE(sheetShown());
    const std::string firstPass = testing_support::readFile(output);
    // A QPointer becomes null when its object is deleted, which lets the test watch the deletion
    // without touching a dangling pointer.
    QPointer<FoldWindow> sheet = FoldWindow::existingInstance();
    if (std::string(how) == "Cancel")
      QTest::mouseClick(sheet->cancel, Qt::LeftButton, {}, QPoint(4, 6));
    else
      QTest::keyClick(sheet.data(), Qt::Key_Escape);
    // The closed sheet must stop being the current instance at once, while its deletion may wait
    // for the event loop, as the next line allows.
    EXPECT_EQ(FoldWindow::existingInstance(), nullptr);
    ASSERT_TRUE(testing_support::processEventsUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(testing_support::readFile(output), firstPass);
  }
}

TEST(PrintSidesPolicy, EachSideAndDuplexingGiveTheirRangeAndCollation) {
  LetterPaper paper;
  const struct {
    const char* name;
    int32_t side;
    bool duplexing;
    bool all;
    int32_t first, last;
  } rows[] = {{"both", 0, false, false, 1, 1},  {"both, duplexing", 0, true, true, 1, 2},
              {"front", 1, false, false, 1, 1}, {"front, duplexing", 1, true, false, 1, 1},
              {"back", 2, false, false, 2, 2},  {"back, duplexing", 2, true, false, 2, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(nullptr);
    // Each field starts at a value the row does not expect (9 for both pages, the negated flags),
    // so a field that applyPrintSides failed to set would show up.
    info->printAllPages(!row.all);
    info->firstPage(9);
    info->lastPage(9);
    info->mustCollate(!row.duplexing);
    cardprinter::applyPrintSides(info, row.side, row.duplexing);
    EXPECT_EQ(info->printAllPages(), row.all);
    EXPECT_EQ(info->firstPage(), row.first);
    EXPECT_EQ(info->lastPage(), row.last);
    EXPECT_EQ(info->mustCollate(), row.duplexing);
  }
  EXPECT_THROW(cardprinter::applyPrintSides(nullptr, 0, false), framework::NilObjectException);
  for (bool doubleSided : {false, true}) {
    SCOPED_TRACE(doubleSided ? "export, double-sided" : "export, one side");
    NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(nullptr);
    // Preset to false so that the true expected below has to come from applyExportRange.
    info->printAllPages(false);
    cardprinter::applyExportRange(info, doubleSided);
    EXPECT_TRUE(info->printAllPages());
    EXPECT_EQ(info->firstPage(), 1);
    EXPECT_EQ(info->lastPage(), doubleSided ? 2 : 1);
  }
}

// Runs all 2 × 2 × 2 × 3 = 24 combinations, of which exactly one expects true: success, type 1,
// first page 1, side 0. Changing any single one of these must turn the answer to false.
TEST(FoldInstructionsCondition, OnlyASuccessfulBothSidesRunOfADoubleSidedCardFromPageOneShowsThem) {
  LetterPaper paper;
  for (bool success : {false, true})
    for (int32_t type : {1, 2})  // a half fold (double-sided) and a quarter fold
      for (int32_t first : {1, 2})
        for (int32_t side : {0, 1, 2}) {
          SCOPED_TRACE(std::string(success ? "success" : "failure") + ", type " + std::to_string(type) +
                       ", first page " + std::to_string(first) + ", side " + std::to_string(side));
          // A new card for each combination, because the first page is written into the card's own
          // print info.
          auto card = markedCard(type, 0);
          NSPrintInfoPtr info = card->setup->NSPageSetup;
          info->firstPage(first);
          const bool expected = success && type == 1 && first == 1 && side == 0;
          EXPECT_EQ(howToFoldWindow::shouldShowFoldInstructions(card, info, side, success), expected);
        }
  // Without a card the answer is false, even with side 0 and success, and the call must not fail.
  EXPECT_FALSE(howToFoldWindow::shouldShowFoldInstructions(nullptr, NSPrintInfo::initWithDictionary(nullptr), 0, true));
}
