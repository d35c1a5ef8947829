// The imposition of a card's pages on one sheet side, against the tables of
// panels by card type, orientation and side, with the guides and marks.
#include "print/cardImposition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cardImposition::guideDirection;
using cardImposition::impose;
using cardImposition::pageContainer;
using cardImposition::sheetLayout;
using cardImposition::sheetRequest;

namespace {

// Letter with an 18-point margin: the upright print area W × H 576 × 756,
// one page w × h 200 × 300 (the numbers only have to tell the offsets
// apart), the margin m.
constexpr double W = 576, H = 756, w = 200, h = 300, m = 18;
// With these numbers cx is 288, cy 378, w2 100 and h2 150. y grows upwards. A page turned by 90 or
// 270 lies on its side, so its extent up the sheet is w: such a panel at the bottom edge has its
// centre at y = w2 = 100, and one at the top edge at H - w2 = 656.
constexpr double cx = W / 2, cy = H / 2, w2 = w / 2, h2 = h / 2;

// The values are handed on as numbers to cardSetup::orientationOption, so they must not be
// reordered.
enum Orientation { portrait = 0, square = 1, landscape = 2 };

// Builds the request shared by the tests, which then override single fields. pageCount keeps the
// default of sheetRequest. The table expects page 3 to be placed, so that default has to admit
// four pages.
sheetRequest requestFor(int32_t type, Orientation orientation, int32_t side) {
  sheetRequest r;
  r.cardType = cardSetup::cardTypeOption(type);
  r.cardOrientation = cardSetup::orientationOption(orientation);
  r.landscapeCard = orientation == landscape;
  r.side = side;
  r.printWidth = W;
  r.printHeight = H;
  r.pageWidth = w;
  r.pageHeight = h;
  r.margin = m;
  return r;
}

// The page is a zero-based index: 0 front, 1 inside left, 2 inside message, 3 back. The rotation
// is in degrees, and x and y give the panel's centre, not its corner.
struct Panel {
  int32_t page, rotation;
  double x, y;
};

struct Case {
  const char* name;
  int32_t type;
  Orientation orientation;
  int32_t side;
  // The order counts, as panels are compared index by index with what impose returns.
  std::vector<Panel> panels;
  // Expected guide rectangle (all zero: none) and direction.
  double gx, gy, gw, gh;
  // Compared only when the layout has guides; in the rows without a rectangle the value is a
  // filler.
  guideDirection direction;
};

const guideDirection across = guideDirection::horizontal;
const guideDirection upDown = guideDirection::vertical;

}  // namespace

TEST(CardImposition, PanelsAndGuidesByTypeOrientationAndSide) {
  // Guide rectangles enclose the centred page plus the margin on the sides that carry guides, and
  // span the full print area otherwise. For the square half fold x is 288 - (150 + 18) = 120 and
  // the width 300 + 36 = 336, at the full height of 756. For the upright tri-fold y is 378 - (100
  // + 18) = 260 and the height 236, at the full width of 576. The square full sheet is bounded
  // both ways: origin (170, 210), size 236 × 336.
  const Case cases[] = {
      {"half fold portrait, side 1: back below, front above, both at 90",
       1,
       portrait,
       1,
       {{3, 90, cx, w2}, {0, 90, cx, H - w2}},
       0,
       0,
       0,
       0,
       across},
      {"half fold portrait, side 2: inside message below, inside left above, at 270",
       1,
       portrait,
       2,
       {{2, 270, cx, w2}, {1, 270, cx, H - w2}},
       0,
       0,
       0,
       0,
       across},
      {"half fold square, side 1, with vertical crop marks",
       1,
       square,
       1,
       {{3, 90, cx, w2}, {0, 90, cx, H - w2}},
       cx - (h2 + m),
       0,
       h + 2 * m,
       H,
       upDown},
      {"half fold landscape, side 1: the front upside down above the back",
       1,
       landscape,
       1,
       {{3, 0, cx, h2}, {0, 180, cx, H - h2}},
       0,
       0,
       0,
       0,
       across},
      {"half fold landscape, side 2: neither turned",
       1,
       landscape,
       2,
       {{2, 0, cx, h2}, {1, 0, cx, H - h2}},
       0,
       0,
       0,
       0,
       across},
      {"quarter fold portrait, side 1",
       2,
       portrait,
       1,
       {{1, 0, w2, h2}, {2, 0, W - w2, h2}, {0, 180, w2, H - h2}, {3, 180, W - w2, H - h2}},
       0,
       0,
       0,
       0,
       across},
      {"quarter fold portrait ignores the side",
       2,
       portrait,
       2,
       {{1, 0, w2, h2}, {2, 0, W - w2, h2}, {0, 180, w2, H - h2}, {3, 180, W - w2, H - h2}},
       0,
       0,
       0,
       0,
       across},
      {"quarter fold landscape",
       2,
       landscape,
       1,
       {{2, 270, h2, w2}, {1, 270, h2, H - w2}, {3, 90, W - h2, w2}, {0, 90, W - h2, H - w2}},
       0,
       0,
       0,
       0,
       across},
      {"tri-fold portrait, with horizontal fold marks",
       3,
       portrait,
       1,
       {{0, 90, cx, H - w2}, {3, 90, cx, cy}, {2, 90, cx, w2}},
       0,
       cy - (w2 + m),
       W,
       w + 2 * m,
       across},
      {"tri-fold square ignores the side",
       3,
       square,
       2,
       {{0, 90, cx, H - w2}, {3, 90, cx, cy}, {2, 90, cx, w2}},
       0,
       cy - (w2 + m),
       W,
       w + 2 * m,
       across},
      {"tri-fold landscape",
       3,
       landscape,
       1,
       {{0, 180, cx, H - h2}, {3, 0, cx, cy}, {2, 180, cx, h2}},
       0,
       cy - (h2 + m),
       W,
       h + 2 * m,
       across},
      {"full sheet portrait, side 1: the front alone", 0, portrait, 1, {{0, 0, cx, cy}}, 0, 0, 0, 0, across},
      {"full sheet portrait, side 2: the inside message alone", 0, portrait, 2, {{2, 0, cx, cy}}, 0, 0, 0, 0, across},
      {"full sheet landscape turns its page by 270", 0, landscape, 2, {{2, 270, cx, cy}}, 0, 0, 0, 0, across},
      {"full sheet square, with horizontal crop marks",
       0,
       square,
       1,
       {{0, 0, cx, cy}},
       cx - (w2 + m),
       cy - (h2 + m),
       w + 2 * m,
       h + 2 * m,
       across},
      {"an unknown card type leaves the side blank", 4, square, 1, {}, 0, 0, 0, 0, across},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sheetLayout layout = impose(requestFor(c.type, c.orientation, c.side));
    // Stops the test on a different count, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(layout.panels.size(), c.panels.size());
    for (size_t i = 0; i < c.panels.size(); ++i) {
      SCOPED_TRACE("panel " + std::to_string(i));
      EXPECT_EQ(layout.panels[i].page, c.panels[i].page);
      EXPECT_EQ(layout.panels[i].rotation, c.panels[i].rotation);
      EXPECT_DOUBLE_EQ(layout.panels[i].center.x, c.panels[i].x);
      EXPECT_DOUBLE_EQ(layout.panels[i].center.y, c.panels[i].y);
    }
    // Checked for every row, so a layout without guides has to carry an all-zero rectangle and not
    // leftover numbers.
    EXPECT_DOUBLE_EQ(layout.guide.origin.x, c.gx);
    EXPECT_DOUBLE_EQ(layout.guide.origin.y, c.gy);
    EXPECT_DOUBLE_EQ(layout.guide.size.width, c.gw);
    EXPECT_DOUBLE_EQ(layout.guide.size.height, c.gh);
    if (layout.hasGuides()) {
      EXPECT_EQ(layout.direction, c.direction);
    }
  }
}

// Side 3 lies outside the two sides of the table. The loop looks only at panels that were placed,
// so this states which pages are excluded and not how many appear.
TEST(CardImposition, AFullSheetNeverPlacesTheInsideLeftOrTheBack) {
  for (Orientation orientation : {portrait, square, landscape}) {
    for (int32_t side : {1, 2, 3}) {
      SCOPED_TRACE("orientation " + std::to_string(orientation) + " side " + std::to_string(side));
      for (const pageContainer& panel : impose(requestFor(0, orientation, side)).panels) {
        EXPECT_NE(panel.page, 1);
        EXPECT_NE(panel.page, 3);
      }
    }
  }
}

TEST(CardImposition, MarksRunFromEachEndOfTheGuideEdges) {
  // The tri-fold of the print tests: 576 × 756, pages 228 × 576, margin 18.
  sheetRequest r = requestFor(3, portrait, 1);
  // With these pages the guide's lower edge is 378 - (114 + 18) = 246 and its upper edge 246 + 228
  // + 36 = 510, the two fold lines.
  r.pageWidth = 228;
  r.pageHeight = 576;
  const auto marks = cardImposition::guideMarks(impose(r));
  ASSERT_EQ(marks.size(), 4u);
  // Each row is x1, y1, x2, y2. The lower edge comes first, and on each edge the left mark before
  // the right one. A mark is 47.52 points long, 0.66 of an inch, so the right one starts at 576 -
  // 47.52 = 528.48.
  const double expected[4][4] = {
      {0, 246, 47.52, 246}, {528.48, 246, 576, 246}, {0, 510, 47.52, 510}, {528.48, 510, 576, 510}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    EXPECT_DOUBLE_EQ(marks[i].x1, expected[i][0]);
    EXPECT_DOUBLE_EQ(marks[i].y1, expected[i][1]);
    EXPECT_DOUBLE_EQ(marks[i].x2, expected[i][2]);
    EXPECT_DOUBLE_EQ(marks[i].y2, expected[i][3]);
  }
  // a square half fold's marks stand upright at both ends of its two edges
  sheetRequest half = requestFor(1, square, 1);
  // The guide now runs from x = 288 - (180 + 18) = 90 to 90 + 360 + 36 = 486 over the whole
  // height. The first mark rises from the bottom of the left edge to 47.52, and the last starts at
  // 708.48 on the right edge.
  half.pageWidth = half.pageHeight = 360;
  const auto vertical = cardImposition::guideMarks(impose(half));
  ASSERT_EQ(vertical.size(), 4u);
  EXPECT_DOUBLE_EQ(vertical[0].x1, 90);
  EXPECT_DOUBLE_EQ(vertical[0].y2, 47.52);
  EXPECT_DOUBLE_EQ(vertical[3].x1, 486);
  EXPECT_DOUBLE_EQ(vertical[3].y1, 756 - 47.52);
  // A quarter fold has a zero guide rectangle, and no marks may come of it.
  EXPECT_TRUE(cardImposition::guideMarks(impose(requestFor(2, portrait, 1))).empty());
}

TEST(CardImposition, APanelWhosePageTheCardLacksStaysBlank) {
  sheetRequest r = requestFor(2, portrait, 1);
  // The side would hold pages 1, 2, 0 and 3 in that order. With two pages the indexes 2 and 3 drop
  // out, and the remaining panels keep their order.
  r.pageCount = 2;
  const sheetLayout layout = impose(r);
  ASSERT_EQ(layout.panels.size(), 2u);  // pages 1 and 0 only
  EXPECT_EQ(layout.panels[0].page, 1);
  EXPECT_EQ(layout.panels[1].page, 0);
}
