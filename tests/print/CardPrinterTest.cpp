// The print view: its answers to the print system, the paint driver's
// drawing on a recorded printer context, and the real print path into PDF
// files read back page by page.
#include "print/cardprinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "graphics/printErrorMessages.h"
#include "model/element.h"
#include "model/page.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/native/NSPrintOperation.h"
#include "tests/platform/native/PrintPaperFixture.h"
#include "tests/print/MarkedCard.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/RecordingContext.h"
#include "tests/support/TestSupport.h"

using printtest::colourAt;
using printtest::kPageColours;
using printtest::LetterPaper;
using printtest::markedCard;
using printtest::quarterMarker;
using testing_support::TempDir;

namespace {

// Two settings work together here: the disposition turns the job into a save, and the URL in the
// info's dictionary names the file it goes to.
void savingTo(const NSPrintInfoPtr& info, const std::string& path) {
  Mervane2015::setValueForKey(info->dictionary(), framework::Variant(framework::FolderItem::create(path)),
                              "NSPrintJobSavingURL");
  info->jobDisposition("NSPrintSaveJob");
}

// Prints the view's card with a save job: side 0 both (with or without
// duplexing), 1 front, 2 back; the answer of the run.
bool printSides(cardprinter& view, int32_t sides, bool duplexing, const std::string& path) {
  // This is the print info of the card itself, so what is set here stays on the card after the
  // run. Callers that need a fresh start make a new card.
  NSPrintInfoPtr info = view.card->setup->NSPageSetup;
  info->horizontalPagination(NSPrintInfo::NSClipPagination);
  info->verticalPagination(NSPrintInfo::NSClipPagination);
  const bool all = sides == cardprinter::bothSides && duplexing;
  info->printAllPages(all);
  info->firstPage(sides == cardprinter::backOnly ? 2 : 1);
  // The range by arguments: both sides with duplexing is 1 to 2, both without duplexing 1 to 1,
  // front 1 to 1 whatever the duplexing, back 2 to 2. Both sides without duplexing thus print only
  // the first pass.
  info->lastPage(sides == cardprinter::frontOnly ? 1 : (sides == cardprinter::backOnly || duplexing ? 2 : 1));
  info->mustCollate(duplexing);
  savingTo(info, path);
  NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(view.handle(), info);
  // Without the panels the operation runs through at once and needs nobody to answer a dialog.
  operation->showsPrintPanel(false);
  operation->showsProgressPanel(false);
  return operation->runOperation();
}

// Writes the print area alone, without the paper's margins: the rectangle comes from printSize, so
// a portrait Letter card gives pages of 576 × 756 points. The file is passed to the operation
// directly, so no save disposition is set.
bool exportPDF(cardprinter& view, const std::string& path) {
  NSPrintInfoPtr info = view.card->setup->NSPageSetup;
  info->printAllPages(true);
  info->firstPage(1);
  info->lastPage(view.card->setup->doubleSided() ? 2 : 1);
  const Mervane2015::TQSize64 size = view.card->setup->printSize;
  NSPrintOperationPtr operation = NSPrintOperation::PDFOperationWithView(
      view.handle(), std::make_shared<framework::ui::Rect>(0, 0, int32_t(size.width), int32_t(size.height)),
      framework::FolderItem::create(path), info);
  return operation->runOperation();
}

class CardPrinterTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the paper and the folder are in
  // place for the view's whole life.
  LetterPaper paper;
  TempDir folder;
  cardprinter view;
};

}  // namespace

TEST_F(CardPrinterTest, PageRangesByCardTypeOverWhateverTheRangeHeld) {
  const struct {
    int32_t type;
    uint32_t length;
  } cases[] = {{0, 2}, {1, 2}, {2, 1}, {3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("card type " + std::to_string(c.type));
    view.card = markedCard(c.type, 0);
    // Values that no case expects, so both the first page and the length have to be written by the
    // view.
    uint32_t range[2] = {77, 99};
    // The view answers through the pointer: two 32-bit numbers, first page and then length. Pages
    // count from 1, and the length is the number of sheet sides, two for the full sheet and the
    // half fold, one for the other folds.
    EXPECT_TRUE(native::sendMessage(view.handle(), "knowsPageRange:", {native::Value::pointer(range)}).boolValue());
    EXPECT_EQ(range[0], 1u);
    EXPECT_EQ(range[1], c.length);
  }
}

TEST_F(CardPrinterTest, JobTitleIsTheCardFilesNameElseTheWindowTitle) {
  view.card = markedCard(1, 0);
  view.mainWindow.windowTitle = [] { return std::string("Untitled card"); };
  // Sends the message anew on each call, so a handler set between two calls takes effect.
  auto title = [&] {
    return Mervane2015::textOf(native::sendMessage(view.handle(), "printJobTitle").object()).toUTF8();
  };
  EXPECT_EQ(title(), "Untitled card");
  // Once there is a file its name wins over the window title, and the extension is dropped.
  view.mainWindow.documentFile = [] { return framework::FolderItem::create("/cards/Grandma's birthday.cardsU"); };
  EXPECT_EQ(title(), "Grandma's birthday");
}

TEST_F(CardPrinterTest, AViewWithoutALivePrintViewGetsTheNeutralAnswers) {
  // It understands the same messages but has no cardprinter behind it, so each method has to cope
  // with finding none: the range stays untouched, the rectangle is zero and the title nil.
  framework::ui::Canvas other;  // a view of the same native class
  uint32_t range[2] = {77, 99};
  EXPECT_FALSE(native::sendMessage(other.handle(), "knowsPageRange:", {native::Value::pointer(range)}).boolValue());
  EXPECT_EQ(range[0], 77u);
  EXPECT_EQ(range[1], 99u);
  // Filled with ones, so a width of 0 afterwards shows that the answer was really read into it.
  native::NSRect32 rect{1, 1, 1, 1};
  native::sendMessage(other.handle(), "rectForPage:", {native::Value::int64(1)}).structure().read(rect);
  EXPECT_EQ(rect.width, 0);
  EXPECT_EQ(native::sendMessage(other.handle(), "printJobTitle").object(), nullptr);
  // outside a run the print view's own page rectangle is zero
  view.card = markedCard(1, 0);
  EXPECT_EQ(view.rectForPage(0).size.width, 0);
}

namespace {

// A print view whose paint is recorded on the page's own context.
class recordedPrinter : public cardprinter {
 public:
  testing_support::RecordingContext recorder{1, 1};
  double shadowOffsetSeen = -1;

 protected:
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>& areas) override {
    auto* current = native::NSGraphicsContext::current();
    // Without a current context nothing is recorded, but the painting still goes on.
    coregraphics::CGContextRef cg = current ? current->cgContext() : nullptr;
    if (cg) cg->setObserver(&recorder);
    // Takes the observer off on every way out of Paint, also when a page raises. Otherwise the
    // context would keep a pointer to a recorder that may be gone before it.
    struct Detach {
      coregraphics::CGContextRef cg;
      ~Detach() {
        if (cg) cg->setObserver(nullptr);
      }
    } detach{cg};
    cardprinter::Paint(g, areas);
  }
};

}  // namespace

TEST_F(CardPrinterTest, MarksAreOneDashedTranslucentPathOfSegmentsOfTwoThirdsOfAnInch) {
  recordedPrinter printer;
  printer.card = markedCard(3, 0);
  ASSERT_TRUE(exportPDF(printer, folder.file("trifold.pdf")));
  const auto strokes = printer.recorder.log("strokePath");
  // A tri-fold has one sheet side, so a single stroke has to cover all four marks; stroking each
  // mark by itself would log four.
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_NE(strokes[0].find("width 0.25"), std::string::npos);
  EXPECT_NE(strokes[0].find("#40000000"), std::string::npos) << strokes[0];  // black at alpha 0.25
  const auto moves = printer.recorder.log("moveTo");
  const auto lines = printer.recorder.log("lineTo");
  EXPECT_EQ(moves.size(), 4u);
  ASSERT_EQ(lines.size(), 4u);
  // The points are those of the imposition: fold lines at y 246 and 510, each mark 47.52 long. The
  // last line ends at the right edge of the upper fold.
  EXPECT_EQ(moves[0], "moveTo 0 246");
  EXPECT_EQ(lines[0], "lineTo 47.52 246");
  EXPECT_EQ(moves[1], "moveTo 528.48 246");
  EXPECT_EQ(lines[3], "lineTo 576 510");
  // The offset is a static of element, shared by all cards, so a value left behind would turn the
  // shadows of whatever is drawn next.
  EXPECT_EQ(pageLayout::element::shadowOffset, 0);
}

TEST_F(CardPrinterTest, DiagnosticModeDrawsOutlinesAndMarksOnly) {
  recordedPrinter printer;
  printer.card = markedCard(3, 0);
  printer.diagnosticMode = true;
  ASSERT_TRUE(exportPDF(printer, folder.file("test page.pdf")));
  const auto outlines = printer.recorder.log("strokeRect");
  ASSERT_EQ(outlines.size(), 3u);  // one outline per panel, on the panel's own rectangle
  // rfind with position 0 tests for a prefix, so anything logged after the rectangle is ignored.
  // The size is 228 × 576, the upright page, although the panel lies turned on the sheet: the
  // outline is drawn in the panel's own coordinates.
  for (const std::string& outline : outlines) EXPECT_EQ(outline.rfind("strokeRect 0 0 228 576", 0), 0u) << outline;
  EXPECT_TRUE(printer.recorder.log("fillRect").empty());     // no page content
  EXPECT_EQ(printer.recorder.log("strokePath").size(), 1u);  // the marks
}

TEST_F(CardPrinterTest, TheShadowOffsetIsZeroAfterAPaintAlsoWhenAPageRaises) {
  view.card = markedCard(1, 0);
  // Page 0 is on the first sheet side of a half fold, so the error comes up during the first
  // paint.
  auto marker = std::dynamic_pointer_cast<quarterMarker>(view.card->pages[0]->item[0]);
  marker->throws = true;
  // The exception has to travel through the print operation to the caller, and no partly written
  // file may remain.
  EXPECT_THROW(exportPDF(view, folder.file("raising.pdf")), std::runtime_error);
  EXPECT_EQ(pageLayout::element::shadowOffset, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.file("raising.pdf")));
}

TEST_F(CardPrinterTest, AWidgetPaintDrawsNothingAndChangesNothing) {
  view.card = markedCard(1, 0);
  view.resize(50, 50);
  // A paint for printing drops the messages of the side before, so a message that survives the
  // grab shows that the widget's paint did not take that path.
  printErrorMessages::postMessage("test", "kept");
  NSPrintInfoPtr before = view.card->setup->NSPageSetup;
  const QImage shot = view.grab().toImage();
  EXPECT_TRUE(printErrorMessages::hasMessages());
  EXPECT_EQ(view.card->setup->NSPageSetup, before);
  // The messages are kept statically and would otherwise reach the tests that follow.
  printErrorMessages::clearMessages();
  (void)shot;
}

TEST_F(CardPrinterTest, ProblemsOfOneSheetSideAreGoneWhenTheNextStartsAndNoDialogShows) {
  framework::ui::MsgBoxRecorder boxes;
  view.card = markedCard(1, 0);
  view.card->pages[3]->item[0] = std::make_shared<quarterMarker>(1, 0, 1, 10, 10);  // side 1 only
  // Posts its problem in the middle of drawing and then draws as usual, so the page itself does
  // not fail.
  struct posting : quarterMarker {
    using quarterMarker::quarterMarker;
    void Draw(const CoreGraphics::contextPtr& c, pageLayout::paintAttributes& a) override {
      printErrorMessages::postMessage("test.back", "a problem on the first side");
      quarterMarker::Draw(c, a);
    }
  };
  view.card->pages[3]->item[0] = std::make_shared<posting>(1, 0, 1, 10, 10);
  // The back lies on side 1 alone, so the problem is posted there and has to be gone once side 2
  // has begun. This needs both sides in one run, hence the duplexing.
  ASSERT_TRUE(printSides(view, cardprinter::bothSides, true, folder.file("both.pdf")));
  EXPECT_FALSE(printErrorMessages::hasMessages());
  EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(CardPrinterTest, ThePrintPathIntoPDF) {
  struct Case {
    const char* name;
    int32_t type, orientation;
    bool landscapeSheet;
  } cases[] = {{"full sheet", 0, 0, false},
               {"half fold", 1, 0, false},
               {"quarter fold", 2, 0, false},
               {"tri-fold", 3, 0, false},
               {"square full sheet", 0, 1, false},
               {"square half fold", 1, 1, false},
               {"square quarter fold", 2, 1, false},
               {"square tri-fold", 3, 1, false},
               {"half fold, landscape sheet", 1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the full sheet and the half fold have something on a second sheet side; the quarter
    // fold and the tri-fold put all their panels on one.
    const bool twoPages = c.type == 0 || c.type == 1;
    const double paperW = c.landscapeSheet ? 792 : 612, paperH = c.landscapeSheet ? 612 : 792;
    struct Run {
      const char* name;
      int32_t sides;
      bool duplexing;
      // Zero arises for the back of a quarter fold or tri-fold: the run asks for page 2 of a view
      // that has one page.
      int pages;  // 0: the run answers false and writes nothing
    } runs[] = {{"both, duplex", 0, true, twoPages ? 2 : 1},
                {"both, no duplex", 0, false, 1},
                {"front", 1, false, 1},
                {"back", 2, false, twoPages ? 1 : 0}};
    for (const Run& run : runs) {
      SCOPED_TRACE(run.name);
      // A new card for each run, because printSides leaves its page range and file in the card's
      // print info.
      view.card = markedCard(c.type, c.orientation, c.landscapeSheet);
      const std::string path = folder.file(std::string(c.name) + " " + run.name + ".pdf");
      EXPECT_EQ(printSides(view, run.sides, run.duplexing, path), run.pages > 0);
      const std::string pdf = testing_support::readFile(path);
      EXPECT_EQ(pdf_raster::pageCount(pdf), run.pages);
      if (run.pages == 0) continue;
      // At 288 dots per inch a point is 4 pixels, so a portrait Letter page measures 2448 × 3168.
      const pdf_raster::Page first = pdf_raster::render(pdf, 288);
      EXPECT_EQ(first.width, int(paperW * 4));
      EXPECT_EQ(first.height, int(paperH * 4));
    }
    view.card = markedCard(c.type, c.orientation, c.landscapeSheet);
    const std::string exported = folder.file(std::string(c.name) + " export.pdf");
    ASSERT_TRUE(exportPDF(view, exported));
    const std::string pdf = testing_support::readFile(exported);
    EXPECT_EQ(pdf_raster::pageCount(pdf), twoPages ? 2 : 1);
    const pdf_raster::Page page = pdf_raster::render(pdf, 288);
    // An export has the size of the print area, 18 points less than the paper at each edge: 612 -
    // 36 = 576 and 792 - 36 = 756.
    EXPECT_EQ(page.width, int((c.landscapeSheet ? 756 : 576) * 4));
    EXPECT_EQ(page.height, int((c.landscapeSheet ? 576 : 756) * 4));
  }
}

TEST_F(CardPrinterTest, PanelsAndMarksLieWhereTheImpositionPutsThem) {
  // A portrait half fold exported: side 1 has the front above the back,
  // both turned 90 degrees (each page's marked quarter lands left of its
  // panel's centre line, above it).
  view.card = markedCard(1, 0);
  ASSERT_TRUE(exportPDF(view, folder.file("half.pdf")));
  const std::string half = testing_support::readFile(folder.file("half.pdf"));
  const pdf_raster::Page side1 = pdf_raster::render(half, 288, 0);
  // The points are in the sheet's coordinates with y upwards, so 486 is in the upper panel and 90
  // in the lower. The expected number is the page whose marker colour lies there; -1 means none,
  // as on the right half of the front.
  EXPECT_EQ(colourAt(side1, 144, 486), 0);  // the front's marker
  EXPECT_EQ(colourAt(side1, 144, 90), 3);   // the back's
  EXPECT_EQ(colourAt(side1, 432, 486), -1);
  const pdf_raster::Page side2 = pdf_raster::render(half, 288, 1);
  // Turned by 270 and not 90, the pages stand a half turn away from those of side 1, so the
  // markers move to the opposite quarter: x from 144 to 576 - 144 = 432, y from 90 to 270 and from
  // 486 to 666.
  EXPECT_EQ(colourAt(side2, 432, 270), 2);  // the inside message, turned 270
  EXPECT_EQ(colourAt(side2, 432, 666), 1);  // the inside left

  // A portrait tri-fold: dashes along y 246 and 510 from each side edge,
  // blank beyond; shifted by the centred placement (18, 18) when printed.
  auto grey = [](const pdf_raster::Page& p, double x, double y) {
    // Image rows count from the top while y counts from the bottom, hence the flip; the factor 4
    // is pixels per point.
    const uint8_t* px = p.at(int(std::lround(x * 4)), p.height - 1 - int(std::lround(y * 4)));
    // Black at a quarter opacity on white gives about 191, and a line covering only half a pixel
    // about 223, so the range leaves room for smoothing. Red and green have to be nearly equal,
    // which keeps out strongly coloured pixels.
    return px[0] < 235 && px[0] > 120 && std::abs(px[0] - px[1]) < 10;
  };
  view.card = markedCard(3, 0);
  ASSERT_TRUE(exportPDF(view, folder.file("trifold.pdf")));
  const pdf_raster::Page tri = pdf_raster::render(testing_support::readFile(folder.file("trifold.pdf")), 288);
  for (double y : {246.0, 510.0}) {
    SCOPED_TRACE("fold at " + std::to_string(y));
    EXPECT_TRUE(grey(tri, 2, y));
    EXPECT_FALSE(grey(tri, 7.5, y));  // dashed: 5 on, 5 off from the edge
    EXPECT_TRUE(grey(tri, 12, y));
    // The right mark's dashes count from its inner end: 573 - 528.48 = 44.52 falls into the dash
    // from 40 to 45.
    EXPECT_TRUE(grey(tri, 576 - 3, y));
    EXPECT_FALSE(grey(tri, 288, y));
  }
  view.card = markedCard(3, 0);
  ASSERT_TRUE(printSides(view, cardprinter::frontOnly, false, folder.file("trifold print.pdf")));
  const pdf_raster::Page printed = pdf_raster::render(testing_support::readFile(folder.file("trifold print.pdf")), 288);
  // A print places the print area 18 points in from the paper's edges, so the fold at 246 is found
  // at 264, and at 246 the paper is blank.
  EXPECT_TRUE(grey(printed, 18 + 2, 18 + 246));
  EXPECT_FALSE(grey(printed, 18 + 2, 246));

  // A square full sheet: marks at y 72 and 684 from x -18 to 29.52; the
  // export shows 29.52 of them, a print all 47.52 from the paper's edge.
  view.card = markedCard(0, 1);
  ASSERT_TRUE(exportPDF(view, folder.file("square.pdf")));
  const pdf_raster::Page square = pdf_raster::render(testing_support::readFile(folder.file("square.pdf")), 288);
  // The dashes start at x -18, outside the exported page, so x = 2 is 20 points along the mark, at
  // the start of a dash from 20 to 25.
  EXPECT_TRUE(grey(square, 2, 72));
  EXPECT_TRUE(grey(square, 2, 684));
  view.card = markedCard(0, 1);
  ASSERT_TRUE(printSides(view, cardprinter::frontOnly, false, folder.file("square print.pdf")));
  const pdf_raster::Page squarePrint =
      pdf_raster::render(testing_support::readFile(folder.file("square print.pdf")), 288);
  // On paper the same mark begins at the edge, -18 + 18 = 0, so x = 2 lies in its first dash.
  EXPECT_TRUE(grey(squarePrint, 2, 18 + 72));
}

TEST_F(CardPrinterTest, ALandscapeSheetTurnsEveryShadowAQuarterMore) {
  for (bool landscapeSheet : {false, true}) {
    SCOPED_TRACE(landscapeSheet ? "landscape sheet" : "portrait sheet");
    view.card = markedCard(1, 0, landscapeSheet);
    ASSERT_TRUE(printSides(view, cardprinter::frontOnly, false, folder.file("shadow.pdf")));
    // The marker keeps the offset it saw while it was drawn, so it is read after the run; the
    // static itself is back at zero by then.
    auto front = std::dynamic_pointer_cast<quarterMarker>(view.card->pages[0]->item[0]);
    // The front's panel turns by 90, and a landscape sheet adds another 90, giving 180.
    EXPECT_EQ(front->shadowOffsetSeen, landscapeSheet ? 180 : 90);  // the panel turns 90
    EXPECT_EQ(pageLayout::element::shadowOffset, 0);
  }
}

TEST_F(CardPrinterTest, APreviewRewritesTheCardsPrintInfoAndDrawsAtPreviewQualityInsideTheImageableArea) {
  recordedPrinter printer;
  printer.card = markedCard(1, 0);
  // The run gets a print info of its own, apart from the card's, so the checks below can tell
  // whether the card took it over.
  NSPrintInfoPtr runInfo = NSPrintInfo::initWithDictionary(nullptr);
  runInfo->orientation(NSPrintInfo::NSLandscapeOrientation);
  NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(printer.handle(), runInfo);
  // The preview is drawn through the native operation behind the bridge object, without a print
  // panel.
  auto* native = dynamic_cast<native::NSPrintOperation*>(operation->ID());
  ASSERT_NE(native, nullptr);
  // A landscape Letter sheet at one pixel per point.
  QImage sheet(792, 612, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  native->drawPreviewPage(1, &painter);
  painter.end();
  // the sheet side was drawn: the setup took the run's print info and its
  // geometry (marking the card changed is the caller's, on success only)
  EXPECT_EQ(printer.card->setup->NSPageSetup->ID(), runInfo->ID());
  EXPECT_TRUE(printer.card->setup->NSPageSetup->landscape());
  // The width follows the run's landscape paper: 792 - 2 × 18 = 756.
  EXPECT_EQ(printer.card->setup->printSize.width, 756);
  // clipped to the imageable area, centred across and flush with the top
  // of the upright print area (576 × 756; imageable 570 × 720 upright)
  const auto clips = printer.recorder.log("clipToRect");
  ASSERT_FALSE(clips.empty());
  // Across, (576 - 570) / 2 = 3. Upwards, 756 - 720 = 36, so the area ends at 36 + 720 = 756, the
  // top edge.
  EXPECT_EQ(clips[0], "clipToRect 3 36 570 720");
  // printing (best quality) clips nothing but the panels
  printer.recorder.clear();
  ASSERT_TRUE(exportPDF(printer, folder.file("best.pdf")));
  for (const std::string& clip : printer.recorder.log("clipToRect")) EXPECT_NE(clip, "clipToRect 3 36 570 720");
  // Drawing a preview must leave no trace: the operation reports best quality again, and no
  // operation remains current.
  EXPECT_EQ(operation->preferredRenderingQuality(), NSPrintOperation::NSPrintRenderingQualityBest);
  EXPECT_EQ(NSPrintOperation::currentOperation(), nullptr);
}
