// Page drawing: the white page and the guides of the editing mode, the
// elements bottom first with a paint record each, the element under
// in-place editing, and what an error leaves drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/RAWCoreGraphics.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"
#include "tests/model/DrawingFixtures.h"

using namespace drawing_fixtures;
using pageLayout::drawMode;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kMagenta(255, 0, 255);

// A document with one page of 100 × 50 units.
struct onePage {
  // Both calls are needed before drawing: drawPage raises for a page without a document and also
  // for a document whose page size was never set.
  onePage() {
    document->addPage(page);
    document->adjustPageSize(CoreGraphics::makeSize(100, 50));
  }
  std::shared_ptr<pageLayout::layoutDocument> document = std::make_shared<pageLayout::layoutDocument>();
  pageLayout::pagePtr page = std::make_shared<pageLayout::page>();
  // Shared by the recorders that add() makes, so its order is the order in which the elements were
  // drawn, across the whole page.
  std::vector<drawRecord> log;

  std::shared_ptr<recordingElement> add(const std::string& name) {
    auto e = recorder(name, log);
    page->addElement(e);
    return e;
  }
  void select(const pageLayout::elementPtr& e, bool contentEditing) {
    // The selection is put together directly on the document, where the page looks for it when
    // drawing. No mouse or selection code of the page takes part.
    document->selItem = std::make_shared<pageLayout::selectedPiece>();
    document->selItem->piece = e;
    document->selItem->contentEditingMode = contentEditing;
  }
  void dragWithGuide() {
    page->canDrawGuidelines = true;
    // A guide uses the rectangle type for two end points, not for an origin and a size: this one
    // runs from (30, 0) to (30, 50).
    page->guideLines = {CoreGraphics::makeRect(30, 0, 30, 50)};
  }
};

// How many device pixels of magenta a row holds (the green channel's
// coverage on white, summed).
double magentaWidth(const CoreGraphics::contextPtr& c, int row, int width) {
  double sum = 0;
  // White and magenta differ in the green channel alone, 255 against 0. A pixel half covered adds
  // 0.5, so a one-pixel line sums to 1 even if it straddles two columns.
  for (int x = 0; x < width; ++x) sum += (255 - pixelUp(c, x, row).green()) / 255.0;
  return sum;
}

}  // namespace

TEST(PageDrawing, AnEmptyPagePaintsOnlyWhiteAndOnlyInTheEditingMode) {
  for (drawMode mode : {drawMode::editing, drawMode::preview, drawMode::fullResolution}) {
    SCOPED_TRACE(int(mode));
    onePage card;
    // The page takes 200 by 100 pixels at scale 2. The spare 10 on each side show that the white
    // ends with the page: pixel (199, 99) is the last one inside, and column 200 and row 100 stay
    // transparent.
    auto c = transparentBitmap(210, 110);
    card.page->drawPage(c, 2, mode);
    const bool editing = mode == drawMode::editing;
    EXPECT_EQ(pixelUp(c, 0, 0), editing ? kWhite : QColor(0, 0, 0, 0));
    EXPECT_EQ(pixelUp(c, 199, 99), editing ? kWhite : QColor(0, 0, 0, 0));
    EXPECT_EQ(pixelUp(c, 200, 50).alpha(), 0);
    EXPECT_EQ(pixelUp(c, 100, 100).alpha(), 0);
  }
}

TEST(PageDrawing, ElementsAreDrawnBottomFirstEachWithAFreshRecordOfScaleAndMode) {
  onePage card;
  card.add("bottom");
  // A hidden element is skipped before its drawing code runs, so it leaves no entry in the log.
  card.add("hidden")->hidden = true;
  card.add("top");
  auto c = transparentBitmap(10, 10);
  card.page->drawPage(c, 1.5, drawMode::fullResolution);
  ASSERT_EQ(namesOf(card.log), (std::vector<std::string>{"bottom", "top"}));
  // The elements must not share one paint record, or bounds left by the lower element would reach
  // the next. The scale 1.5 has an exact binary form, so comparing with == is sound.
  for (const drawRecord& r : card.log) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.scale, 1.5);
    EXPECT_EQ(r.mode, drawMode::fullResolution);
    EXPECT_FALSE(r.editingContent);
    EXPECT_TRUE(r.freshBounds);
  }
}

TEST(PageDrawing, TheElementUnderInPlaceEditingIsLeftOutWhileEditingAndMarkedInPreviews) {
  struct Row {
    const char* name;
    drawMode mode;
    bool contentEditing;
    std::vector<std::string> drawn;
    bool selectedEditingContent;
  } rows[] = {
      {"editing its content", drawMode::editing, true, {"other", "hidden by the editor"}, false},
      {"selected only", drawMode::editing, false, {"other", "selected", "hidden by the editor"}, false},
      {"preview of content editing", drawMode::preview, true, {"other", "selected", "hidden by the editor"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    onePage card;
    card.add("other");
    auto selected = card.add("selected");
    // An ordinary element despite its name: its hidden flag isn't set and every row expects it. It
    // proves that leaving out the selected element doesn't stop the drawing of those above it.
    card.add("hidden by the editor");
    card.select(selected, row.contentEditing);
    card.page->drawPage(transparentBitmap(10, 10), 1, row.mode);
    ASSERT_EQ(namesOf(card.log), row.drawn);
    // The mark is expected on the selected element in the preview row and nowhere else. In the
    // first row that element isn't drawn at all, so there is no record to carry it.
    for (const drawRecord& r : card.log)
      EXPECT_EQ(r.editingContent, r.name == "selected" && row.selectedEditingContent) << r.name;
  }
}

TEST(PageDrawing, TheHigherElementCoversTheLower) {
  onePage card;
  auto lower = card.add("lower");
  lower->body = CoreGraphics::makeRect(0, 0, 10, 10);
  auto upper = card.add("upper");
  upper->body = CoreGraphics::makeRect(0, 0, 10, 10);
  upper->colour = framework::Color(0x000000FF);
  auto c = transparentBitmap(20, 20);
  card.page->drawPage(c, 1, drawMode::preview);
  // Both bodies fill the same square, so this pixel shows whichever was painted last.
  EXPECT_EQ(pixelUp(c, 5, 5), QColor(0, 0, 255));
}

TEST(PageDrawing, GuidesAreMagentaOnePixelLinesWithDotsAtTheirEnds) {
  onePage card;
  card.dragWithGuide();
  auto c = transparentBitmap(210, 110);
  card.page->drawPage(c, 2, drawMode::editing);
  // line (60.5, 0.5) to (60.5, 100.5): column 60 exactly
  EXPECT_EQ(pixelUp(c, 60, 50), kMagenta);
  EXPECT_EQ(pixelUp(c, 59, 50), kWhite);
  EXPECT_EQ(pixelUp(c, 61, 50), kWhite);
  // Row 50 is far from the dots at both ends, so the sum is the width of the line alone.
  EXPECT_NEAR(magentaWidth(c, 50, 200), 1.0, 0.05);
  // dots of 4 units centred on (60, 0) and (60, 100)
  EXPECT_EQ(pixelUp(c, 59, 0), kMagenta);
  EXPECT_EQ(pixelUp(c, 60, 99), kMagenta);
  // A dot reaches 2 units to either side of its centre, from 58 to 62. Column 59 is therefore
  // covered in the rows of a dot but not in row 50, and column 56 is outside.
  EXPECT_EQ(pixelUp(c, 56, 99), kWhite);
}

TEST(PageDrawing, GuidesStayOneDevicePixelWideUnderAScaledContext) {
  onePage card;
  card.dragWithGuide();
  auto c = transparentBitmap(210, 110);
  // The factor 2 comes from the context and drawPage gets the scale 1, so the page must take the
  // context's own scaling into account to find the width of a device pixel.
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), 2, 2);
  // at 30.25 the line's centre, 30.75 units, falls on device pixel centre 61.5
  card.page->guideLines = {CoreGraphics::makeRect(30.25f, 0, 30.25f, 50)};
  card.page->drawPage(c, 1, drawMode::editing);
  // One device pixel about 61.5 covers 61 to 62, which is column 61 exactly. A line one unit wide
  // would cover 60.5 to 62.5 and tint columns 60 and 62 as well.
  EXPECT_EQ(pixelUp(c, 61, 50), kMagenta);
  EXPECT_EQ(pixelUp(c, 60, 50), kWhite);
  EXPECT_EQ(pixelUp(c, 62, 50), kWhite);
}

TEST(PageDrawing, GuidesAreDrawnOnlyWhileDraggingInTheEditingMode) {
  struct Row {
    const char* name;
    drawMode mode;
    bool dragging;
  } rows[] = {{"not dragging", drawMode::editing, false}, {"preview", drawMode::preview, true}};
  // Each row takes away one of the two conditions: the first has the mode without the drag, the
  // second the drag without the mode. The background is white in one and transparent in the other,
  // hence the check for "not magenta".
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    onePage card;
    card.dragWithGuide();
    card.page->canDrawGuidelines = row.dragging;
    auto c = transparentBitmap(210, 110);
    card.page->drawPage(c, 2, row.mode);
    EXPECT_NE(pixelUp(c, 60, 50), kMagenta);
  }
}

TEST(PageDrawing, NoDocumentOrNoPageSizeRaisesBeforeDrawing) {
  std::vector<drawRecord> log;
  auto loose = std::make_shared<pageLayout::page>();
  loose->addElement(recorder("e", log));
  EXPECT_THROW(loose->drawPage(transparentBitmap(10, 10), 1, drawMode::editing), framework::NilObjectException);

  auto document = std::make_shared<pageLayout::layoutDocument>();
  document->addPage(loose);
  auto c = transparentBitmap(10, 10);
  // The page now has a document but still no size. The log and the bitmap stay empty, so the size
  // is looked up before the white page is painted.
  EXPECT_THROW(loose->drawPage(c, 1, drawMode::editing), framework::NilObjectException);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(pixelUp(c, 5, 5).alpha(), 0);
}

TEST(PageDrawing, AnElementsErrorLeavesTheLowerElementsDrawnAndNoGuides) {
  onePage card;
  card.add("lower")->body = CoreGraphics::makeRect(0, 0, 10, 10);
  card.add("failing")->throws = true;
  card.add("upper");
  card.dragWithGuide();
  auto c = transparentBitmap(210, 110);
  // The error passes through drawPage to the caller. The failing element enters its name in the
  // log before it throws, "upper" is never reached, and the guides, which come after the elements,
  // are missing although the drag flag is set.
  EXPECT_THROW(card.page->drawPage(c, 2, drawMode::editing), framework::RuntimeException);
  EXPECT_EQ(namesOf(card.log), (std::vector<std::string>{"lower", "failing"}));
  EXPECT_EQ(pixelUp(c, 5, 5), QColor(255, 0, 0));
  EXPECT_NE(pixelUp(c, 60, 50), kMagenta);
}
