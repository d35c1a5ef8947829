// The window's print command on the real print panel and print view: the
// page range of each side choice, duplexing and card type, and prints of a
// half fold saved to PDFs read back page by page: the first side, the
// inside from the fold instructions, duplexing, back only, the accessory's
// groups for a borderless quarter fold, and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "bridge/cf/CFPreferences.h"
#include "elements/squarePiece.h"
#include "elements/textElement.h"
#include "graphics/CGColor.h"
#include "model/cardSetup.h"
#include "platform/framework/ScopeExit.h"
#include "platform/native/NSPrinter.h"
#include "platform/native/PdfTwoSidedPreference.h"
#include "print/howToFoldWindow.h"
#include "print/printOptions.h"
#include "tests/app/MainWindowProbe.h"
#include "tests/platform/native/PrintPaperFixture.h"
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
  // Names the base class explicitly so the call skips the probe's override, which would only
  // record the command, and runs the real print path with the same panel choice.
  void printCard(bool withPanel) override { ::mainWindow::mainWindow::printCard(withPanel); }
};

// Replaces the setup's recording window with one that really prints. The setup keeps ownership of
// it.
class MainWindowPrintingTest : public ::testing::Test {
 protected:
  windowSetup s;
  // Borrowed from s.window under its real type, so it is valid only until s.window is reset or
  // replaced.
  printingWindow* window = nullptr;
  testing_support::TempDir folder;

  void SetUp() override {
    // The old window is destroyed first on its own. In a single reset(create()) the argument is
    // evaluated before the old object goes, so two main windows would exist at once.
    s.window.reset();
    s.window.reset(::mainWindow::mainWindow::create<printingWindow>());
    window = static_cast<printingWindow*>(s.window.get());
    // Must follow the swap, because openCard binds the card to whichever window s.window holds at
    // that moment.
    s.openCard();
  }
  void setCardType(cardType type) {
    s.card->setup->cardType = type;
    // The pages are worked out again after each change of type, so that the page range asked for
    // next matches the new fold.
    s.card->setup->calcPages();
  }
};

// Each row sets card type, preference and side before updatePageSetup, then reads the range back
// from the same print info object. Collation follows the duplexing preference even when the range
// is a single page, as in the back only row, and a quarter fold stays on page 1 whatever side is
// left chosen.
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

// Whether a pixel of the page at 288 dpi within the rectangle (points from
// the page's lower left) is darker than paper.
bool inkWithin(const pdf_raster::Page& page, double left, double bottom, double right, double top) {
  // 288 dpi is 4 pixels to each 72 dpi point, so a left edge of 306 points becomes column 1224.
  // The right edge is cut to the page width.
  const int x0 = int(left * 4), x1 = std::min(page.width, int(right * 4));
  // Points count up from the bottom while pixel rows count down from the top, hence the
  // subtraction. On a page 792 points high (3168 rows), the band from 0 to 396 points becomes rows
  // 1584 to 3168, the lower half.
  const int y0 = std::max(0, page.height - int(top * 4)), y1 = std::min(page.height, page.height - int(bottom * 4));
  // Only the red channel is compared, so black text counts as ink while pure red, with that
  // channel at 255, does not. The red front shape is therefore looked for with colourAt instead.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (page.at(x, y)[0] < 128) return true;
  // Also the result for a rectangle that is empty or lies wholly off the page, since neither loop
  // then runs.
  return false;
}

// The window printing a card of its own through the real print panel, each
// run saved to a PDF through the card's print info. The panel offers one
// printer, chosen at first: a stand-in whose jobs the save job catches.
class MainWindowPanelPrintTest : public MainWindowPrintingTest {
 protected:
  printtest::LetterPaper paper;
  native::PrinterSource systemPrinters = native::setPrinterSource([] {
    return std::vector<native::PrinterDescription>{{"Office", "Laser", true, {native::TwoSided::LongEdge}}};
  });
  pageLayout::elementPtr frontShape;
  pageLayout::elementPtr insideText;

  // The base SetUp has already opened the five-rectangle card, so the printed card has to replace
  // it in the setup, in the open document and in the editor alike; otherwise saving, editing and
  // printing would work on different cards.
  void SetUp() override {
    MainWindowPrintingTest::SetUp();
    s.card = printedCard();
    s.open->myCard = s.card;
    window->myEditor()->myCard(s.card);
    window->myEditor()->SelectPage(0);
    // Gives the card a place to be saved without asking for one. The name without its extension is
    // also the title expected in the PDF.
    s.open->file = framework::FolderItem::create(folder.file("Birthday.cardsU"));
    // Duplexing off and both sides chosen is the starting point the tests rely on: the printer
    // gets one side at a time.
    CFPreferences::BooleanValue("duplexing") = false;
    window->myPrintOptions()->setWhichSide(0);
    s.show();
  }
  void TearDown() override {
    // The fold window is reached through a shared instance, so one left visible would make the
    // next test's check for it succeed too early.
    if (auto* fold = howToFoldWindow::howToFoldWindow::existingInstance()) fold->hide();
    native::setPrinterSource(systemPrinters);
  }

  // A portrait half fold on a print info of its own: a red shape over the
  // front page's top-left quarter, a text box in the inside message's.
  pageLayout::cardDocumentPtr printedCard() {
    auto card = std::make_shared<pageLayout::cardDocument>();
    card->CreateNew();
    card->setup->NSPageSetup = NSPrintInfo::initWithDictionary(nullptr);
    card->setup->NSPageSetup->orientation(NSPrintInfo::NSPortraitOrientation);
    // Type and orientation are set before calcPages and changeCardSize, and the page size is read
    // only after both, because the elements below are sized from it.
    card->setup->cardType = cardType::halfFold;
    card->setup->calcPages();
    card->changeCardSize();
    const double w = card->setup->pageSize.width, h = card->setup->pageSize.height;
    auto shape = std::make_shared<pageLayout::squarePiece>();
    shape->setSizeFromRect(CoreGraphics::makeRect(0, 0, w / 2, h / 2));
    // The fill may be missing on a new piece, so one is supplied before its colour is set.
    if (!shape->fill) shape->fill = std::make_shared<pageLayout::fillSetter>();
    shape->fill->fillColor(CGColor::RGB(1, 0, 0, 1));
    card->pages[0]->addElement(frontShape = shape);
    auto text = std::make_shared<pageLayout::textElement>();
    // Inset by 10 units on each side of the quarter: starting at 10 with a width of w / 2 - 20,
    // the box ends at w / 2 - 10.
    text->setSizeFromRect(CoreGraphics::makeRect(10, 10, w / 2 - 20, h / 2 - 20));
    text->Text("Happy birthday, happy birthday, happy birthday");
    // Index 2 is the card's own page, not a printed side. The inside message comes out on printed
    // page 2, together with the other inside page.
    card->pages[2]->addElement(insideText = text);
    return card;
  }

  // Runs Print... into `pdf` up to the shown panel; nil when none shows.
  native::PrintPanelDialog* openPanel(const std::string& pdf) {
    // The output path goes onto the card's print info before the command runs, as the job takes
    // its settings from there.
    printtest::savingTo(s.card->setup->NSPageSetup, pdf);
    window->_FilePrint_Action();
    native::PrintPanelDialog* panel = nullptr;
    // The assignment inside the predicate is deliberate: it ends the wait as soon as a panel is
    // found and leaves the pointer null if the wait runs out.
    testing_support::processEventsUntil([&] { return (panel = printtest::visiblePrintPanel(*window)); });
    return panel;
  }
  // Clicks the panel's Print button and waits for the run's end.
  void acceptPanel(native::PrintPanelDialog* panel) {
    QPushButton* print = nullptr;
    // Button texts may carry an & marking the shortcut key, so it is removed before the exact
    // comparison with "Print".
    for (auto* button : panel->findChildren<QPushButton*>())
      if (button->text().remove('&') == "Print") print = button;
    // A failed assertion in this helper returns from the helper only; the calling test carries on
    // with its own checks.
    ASSERT_TRUE(print);
    QTest::mouseClick(print, Qt::LeftButton);
    // The window drops its current operation when the run ends, so a null pointer is the signal.
    // Callers that need the print info afterwards must take it before this call.
    ASSERT_TRUE(testing_support::processEventsUntil([&] { return !window->currentPrintOp; }, 20000));
  }
  static bool foldInstructionsShown() {
    auto* fold = howToFoldWindow::howToFoldWindow::existingInstance();
    return fold && fold->isVisible();
  }
  // The PDF's first page at 288 dpi, kept as a PNG among the screenshots.
  static pdf_raster::Page rendered(const std::string& pdf, const std::string& png, int page = 0) {
    const pdf_raster::Page shown = pdf_raster::render(testing_support::readFile(pdf), 288, page);
    // The QImage only wraps the rendered bytes without copying them, so it has to be saved while
    // the page is still alive. Each row is width * 4 bytes, one byte for each RGBA channel.
    QImage(shown.rgba.data(), shown.width, shown.height, shown.width * 4, QImage::Format_RGBA8888)
        .save(screenshot(png));
    return shown;
  }
  // The path of a PNG kept among the build's screenshots.
  static QString screenshot(const std::string& png) {
    const std::string folder = std::string(MERROWICK_BUILD_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    return QString::fromStdString(folder + "/" + png);
  }
};

// Whether the PDF names its document `title` (Qt writes it in UTF-16).
bool pdfTitled(const std::string& pdf, const std::string& title) {
  // The two bytes are the big-endian UTF-16 byte order mark. Each ASCII character then follows a
  // zero byte, so "Bi" is searched for as 00 42 00 69. The closing bracket is not part of the
  // search, so a longer title with the same beginning matches too.
  std::string utf16 = "\xFE\xFF";
  for (char c : title) utf16 += std::string(1, '\0') + c;
  return testing_support::readFile(pdf).find("/Title (" + utf16) != std::string::npos;
}

TEST_F(MainWindowPanelPrintTest, APrintSavesTheCardThenPrintsTheFrontAndTheFoldWindowPrintsTheInside) {
  s.open->dirty = true;  // an unsaved edit, saved before the panel shows
  const std::string front = folder.file("front.pdf");
  native::PrintPanelDialog* panel = openPanel(front);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(std::filesystem::exists(folder.file("Birthday.cardsU")));
  EXPECT_FALSE(s.open->dirty);
  ASSERT_TRUE(window->currentPrintOp);
  // Held in a variable because the operation is gone once the panel is accepted, while the ID is
  // compared after that.
  const NSPrintInfoPtr panelInfo = window->currentPrintOp->printInfo();
  EXPECT_FALSE(window->myPrintOptions()->sidesContainer->isHidden()) << "a half fold offers the sides";
  EXPECT_EQ(panelInfo->horizontalPagination(), NSPrintInfo::NSClipPagination);
  EXPECT_EQ(panelInfo->verticalPagination(), NSPrintInfo::NSClipPagination);
  // The preview is drawn while events are processed, so the screenshot waits for the first render.
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return panel->previewRenders() > 0; }));
  panel->grab().save(screenshot("print-panel.png"));
  QStringList panes;
  for (auto* pane : panel->findChildren<QGroupBox*>()) panes << pane->title();
  EXPECT_TRUE(panes.contains("Card Options")) << panes.join(", ").toStdString();
  EXPECT_TRUE(window->myPrintOptions()->isVisibleTo(panel)) << "the card options show in their pane";
  acceptPanel(panel);
  EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(front)), 1);
  EXPECT_TRUE(pdfTitled(front, "Birthday"));
  // The save before the panel cleared this flag, so finding it set again shows that the print
  // itself changed the card.
  EXPECT_TRUE(s.open->dirty) << "the card holds the panel's print settings";
  EXPECT_EQ(s.card->setup->NSPageSetup->ID(), panelInfo->ID());
  ASSERT_TRUE(testing_support::processEventsUntil(foldInstructionsShown));

  // "Print inside pages" prints page 2 without a panel.
  const std::string inside = folder.file("inside.pdf");
  printtest::savingTo(s.card->setup->NSPageSetup, inside);
  QPushButton* printInside = howToFoldWindow::howToFoldWindow::existingInstance()->printInside;
  QTest::mouseClick(printInside, Qt::LeftButton);
  EXPECT_FALSE(foldInstructionsShown());
  // Read straight after the click with no waiting, so the inside must be fully written by the time
  // the click returns, even though the operation is still held.
  EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(inside)), 1);
  ASSERT_TRUE(window->currentPrintOp);
  EXPECT_EQ(window->currentPrintOp->printInfo()->firstPage(), 2);
  EXPECT_FALSE(printtest::visiblePrintPanel(*window));

  // Side 1: the front above the back, turned a quarter; side 2: the inside
  // message in the lower right, turned three quarters.
  const pdf_raster::Page side1 = rendered(front, "print-front-side.png");
  // On a 612 × 792 page the fold lies at 396, so 486 and 90 are the same spot, 90 points up, in
  // the upper and the lower left quarter. 0 is the result for the red shape and -1 for blank
  // paper.
  EXPECT_EQ(printtest::colourAt(side1, 144, 486), 0) << "the front shape";
  EXPECT_EQ(printtest::colourAt(side1, 144, 90), -1) << "the back is blank";
  const pdf_raster::Page side2 = rendered(inside, "print-inside-side.png");
  EXPECT_TRUE(inkWithin(side2, 306, 0, 612, 396)) << "the inside text box";
  EXPECT_FALSE(inkWithin(side2, 0, 396, 612, 792)) << "the inside left is blank";
  // Starts at 324, 18 points right of the centre at 306, to keep clear of the middle.
  EXPECT_FALSE(inkWithin(side1, 324, 0, 612, 792)) << "the front side's right half is blank";
}

TEST_F(MainWindowPanelPrintTest, DuplexingSideChoicesPanelGroupsTheAccessoryAndCancel) {
  struct {
    const char* name;
    bool duplexing;
    int32_t side;
    int pages;
    bool instructions;
  } const runs[] = {
      {"both sides, duplexing: pages 1 and 2 collated", true, 0, 2, true},
      {"back only: no instructions", false, 2, 1, false},
  };
  PrintAccessoryNSViewControllerPtr accessory;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    CFPreferences::BooleanValue("duplexing") = run.duplexing;
    window->myPrintOptions()->setWhichSide(run.side);
    const std::string pdf = folder.file(std::string(run.name) + ".pdf");
    native::PrintPanelDialog* panel = openPanel(pdf);
    ASSERT_TRUE(panel);
    // Filled on the first run only; later runs and the borderless print compare with it.
    if (!accessory) accessory = window->printAccessoryView;
    EXPECT_EQ(window->printAccessoryView, accessory) << "one accessory for every print";
    const NSPrintInfoPtr info = window->currentPrintOp->printInfo();
    acceptPanel(panel);
    EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(pdf)), run.pages);
    EXPECT_EQ(info->mustCollate(), run.duplexing);
    // The two limits differ because a success ends the wait early, whereas proving that nothing
    // appears always costs the full time, here 300 ms.
    EXPECT_EQ(testing_support::processEventsUntil(foldInstructionsShown, run.instructions ? 5000 : 300),
              run.instructions);
    // Hidden between runs so that the back only run does not see the window shown by the duplexing
    // one.
    if (auto* fold = howToFoldWindow::howToFoldWindow::existingInstance()) fold->hide();
  }
  const std::string rendered2 = folder.file(std::string(runs[0].name) + ".pdf");
  EXPECT_EQ(printtest::colourAt(rendered(rendered2, "print-duplex-side-1.png", 0), 144, 486), 0);
  EXPECT_TRUE(inkWithin(rendered(rendered2, "print-duplex-side-2.png", 1), 306, 0, 612, 396));

  SCOPED_TRACE("a borderless print info hides the margin choice, a quarter fold the sides group");
  window->myPrintOptions()->setWhichSide(0);
  const native::PrinterMargins noMargins{0, 0, 0, 0};
  native::PrinterMarginSource previous =
      native::setPrinterMarginSource([noMargins](native::NSSize32) { return noMargins; });
  // Restores the margin source on every way out, including the early return of a failed ASSERT
  // below.
  const framework::ScopeExit restore([&] { native::setPrinterMarginSource(previous); });
  setCardType(cardType::quarterFold);
  native::PrintPanelDialog* panel = openPanel(folder.file("borderless.pdf"));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(s.card->setup->NSPageSetup->borderless());
  EXPECT_EQ(window->myPrintOptions()->marginOption(), 2);
  EXPECT_TRUE(window->myPrintOptions()->sidesContainer->isHidden());
  EXPECT_EQ(window->printAccessoryView, accessory);

  SCOPED_TRACE("Cancel");
  // Cleared while the panel is open, so the check after Cancel shows that a rejected panel leaves
  // the card unchanged.
  s.open->dirty = false;
  // Created after the panel is up, so only later paints count. The wait then needs both the end of
  // the operation and a fresh repaint of the editor.
  main_window_probe::paintCounter editor(window->myEditor()->widget());
  panel->reject();
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return !window->currentPrintOp && editor.paints > 0; }));
  EXPECT_FALSE(s.open->dirty);
  EXPECT_FALSE(foldInstructionsShown());
}

TEST_F(MainWindowPanelPrintTest, PrintToFileTakesBothSidesInOneJobWithoutTheFoldInstructions) {
  const struct {
    const char* name;
    int32_t side;
    int pages;
  } runs[] = {{"both sides", 0, 2}, {"front only", 1, 1}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    window->myPrintOptions()->setWhichSide(run.side);
    // This path is set for the printer. The file chosen in the panel must win over it, which the
    // check that caught.pdf does not exist confirms.
    native::PrintPanelDialog* panel = openPanel(folder.file("caught.pdf"));
    ASSERT_TRUE(panel);
    auto* destination = panel->findChild<QComboBox*>("printer");
    auto* file = panel->findChild<QLineEdit*>("outputFile");
    auto* twoSided = panel->findChild<QComboBox*>("twoSided");
    auto* pageNumber = panel->findChild<QLabel*>("pageNumber");
    ASSERT_TRUE(destination && file && twoSided && pageNumber);
    EXPECT_EQ(destination->currentText(), "Office");
    EXPECT_EQ(twoSided->currentText(), "Off") << "one side at a time on the printer";
    destination->setCurrentIndex(destination->findText("Print to File"));
    // The page label follows the change of destination only after events are processed, so it is
    // polled: "1 of 2" for both sides, "1 of 1" for the front.
    EXPECT_TRUE(testing_support::processEventsUntil([&] {
      return pageNumber->text() == QString("1 of %1").arg(run.pages);
    })) << pageNumber->text().toStdString();
    EXPECT_EQ(twoSided->currentText(), "Long edge binding") << "the file's job collates its sides";
    const std::string pdf = folder.file(std::string(run.name) + ".pdf");
    file->setText(QString::fromStdString(pdf));
    acceptPanel(panel);
    EXPECT_FALSE(std::filesystem::exists(folder.file("caught.pdf")));
    const std::string written = testing_support::readFile(pdf);
    EXPECT_EQ(pdf_raster::pageCount(written), run.pages);
    EXPECT_EQ(native::twoSidedPreferenceOf(written), "DuplexFlipLongEdge");
    EXPECT_FALSE(testing_support::processEventsUntil(foldInstructionsShown, 300)) << "the file holds both sides";
  }
  // Side 2 of the file: the inside message in the lower right.
  EXPECT_TRUE(inkWithin(rendered(folder.file("both sides.pdf"), "print-to-file-side-2.png", 1), 306, 0, 612, 396));

  SCOPED_TRACE("the printer again: one side at a time with the fold instructions");
  // The last run left the front side chosen, and the fold instructions are expected only when the
  // inside is still to be printed.
  window->myPrintOptions()->setWhichSide(0);
  const std::string caught = folder.file("caught.pdf");
  native::PrintPanelDialog* panel = openPanel(caught);
  ASSERT_TRUE(panel);
  // The choice of Print to File does not carry over: a new panel starts on the printer again, and
  // caught.pdf is now the file that gets written.
  EXPECT_EQ(panel->findChild<QComboBox*>("printer")->currentText(), "Office");
  acceptPanel(panel);
  EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(caught)), 1);
  EXPECT_TRUE(testing_support::processEventsUntil(foldInstructionsShown));
}

}  // namespace
