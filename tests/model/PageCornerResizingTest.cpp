// Resizing by a corner handle: the fixed opposite corner, the minimum side,
// Shift's proportions, straightening a line, and finite results for any
// rotation and pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "graphics/graphicsMath.h"
#include "tests/model/EditingFixtures.h"

using CoreGraphics::makePoint;
using editing_fixtures::card;
using editing_fixtures::cornersOf;
using editing_fixtures::pointText;
using editing_fixtures::segmentsOf;

namespace {

// The rectangle (100, 100)–(200, 150), selected, snapping off unless asked.
struct resizing : card {
  // The snapping setting and the ratio are filled in by hand because these tests call adjustCorner
  // directly, with no MouseDown or MouseDrag before it. In a real drag the start records the
  // ratio. Here it is height over width, 50 / 100 = 0.5.
  explicit resizing(bool snapping = false) {
    editing_fixtures::setSnapping(snapping);
    r = rectangle(100, 100, 100, 50);
    shown->selectItem(r);
    selection()->originalAspectRatio = r->Height() / r->Width();
  }
  std::shared_ptr<pageLayout::squarePiece> r;
};

// Measures between two corner points, so it gives the true side length of a rotated rectangle too,
// where a difference of X or Y would not.
float length(const CoreGraphics::pointPtr& a, const CoreGraphics::pointPtr& b) { return graphicsMath::distance(a, b); }

bool finite(const CoreGraphics::pointPtr& p) { return std::isfinite(p->X) && std::isfinite(p->Y); }

}  // namespace

TEST(pageCornerResizing, TheGrabbedCornerMovesAndTheOppositeOneStays) {
  struct Case {
    const char* name;
    int32_t corner;
    CoreGraphics::pointStruct to;
    const char* corners;
  };
  // Corners count clockwise from the top left, 0 to 3, so the fixed one is two places on. A side
  // shorter than 20 is raised to 20 on the side where the rectangle already lay. Dragging corner 2
  // to (110, 160) asks for 10 by 60 and gets 20 by 60. Dragging corner 0 to (300, 300) passes the
  // fixed (200, 150), and the result is 20 by 20 up and left of it, not a flipped rectangle.
  const Case cases[] = {
      {"bottom-right outwards", 2, {250, 170}, "100 100, 250 100, 250 170, 100 170"},
      {"bottom-right too narrow", 2, {110, 160}, "100 100, 120 100, 120 160, 100 160"},
      {"top-left past the opposite corner", 0, {300, 300}, "180 130, 200 130, 200 150, 180 150"},
      {"top-right", 1, {230, 80}, "100 80, 230 80, 230 150, 100 150"},
      {"bottom-left onto the fixed corner", 3, {200, 100}, "180 100, 200 100, 200 120, 180 120"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    resizing c;
    EXPECT_TRUE(c.shown->adjustCorner(makePoint(k.to.X, k.to.Y), k.corner));
    EXPECT_EQ(cornersOf(c.r), k.corners);
    EXPECT_EQ(c.r->rotation(), 0);
  }
}

TEST(pageCornerResizing, ShiftKeepsTheProportionsOfTheDragStart) {
  struct Case {
    const char* name;
    float x;
    const char* bottomRight;
  };
  // With Shift the height follows from the width and the pointer's Y of 400 plays no part: 160 ×
  // 0.5 = 80 puts the bottom at 180. A width of 30 gives 15, which stays below the minimum of 20
  // because the proportions win.
  const Case cases[] = {{"width 160", 260, "260 180"}, {"width 30, below the minimum height", 130, "130 115"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    resizing c;
    ASSERT_EQ(c.selection()->originalAspectRatio, 0.5f);
    c.input->keys.shift = true;
    c.shown->adjustCorner(makePoint(k.x, 400), 2);
    EXPECT_EQ(pointText(c.r->bottomRight), k.bottomRight);
    EXPECT_EQ(pointText(c.r->topLeft), "100 100");
  }
}

TEST(pageCornerResizing, ARatioThatIsNoNumberKeepsTheMeasuredHeight) {
  resizing c;
  c.input->keys.shift = true;
  // Neither ratio yields a usable height, so the pointer's own is kept: 190 - 100 = 90. A ratio of
  // 0.5 would have given 80 and a corner at 260 180.
  for (const float ratio : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
    c.selection()->originalAspectRatio = ratio;
    c.shown->adjustCorner(makePoint(260, 190), 2);
    EXPECT_EQ(pointText(c.r->bottomRight), "260 190");
  }
}

TEST(pageCornerResizing, AnyRotationAndPointerKeepTheFixedCornerAndFiniteSides) {
  // The fixed seed makes a failing run repeatable with the same standard library. The trace below
  // prints the rotation, corner and Shift state of that run.
  std::mt19937 random(20260);
  std::uniform_real_distribution<float> angle(0, 360), position(-200, 800);
  for (int run = 0; run < 300; ++run) {
    const float rotation = angle(random);
    // Corner, Shift and pointer kind repeat every 4, 3 and 5 runs. These have no common factor, so
    // 60 runs meet every combination and 300 runs meet each one five times.
    const int32_t corner = int32_t(run % 4);
    const bool shift = run % 3 == 0;
    SCOPED_TRACE("run " + std::to_string(run) + ", rotation " + std::to_string(rotation) + ", corner " +
                 std::to_string(corner) + (shift ? ", Shift" : ""));
    resizing c;
    c.r->rotation(rotation);
    c.input->keys.shift = shift;
    // Holds the addresses of the members, not copies of their pointers, so the checks after the
    // call read the corners the element has then, even if it put new point objects in place.
    const CoreGraphics::pointPtr* corners[] = {&c.r->topLeft, &c.r->topRight, &c.r->bottomRight, &c.r->bottomLeft};
    // Copied by value before the resize, so a change made to the point in place can't shift the
    // expectation along with it.
    const CoreGraphics::point fixed = **corners[(corner + 2) % 4];
    // Every fifth pointer lies on the fixed corner or on the centre.
    CoreGraphics::pointPtr to = makePoint(position(random), position(random));
    if (run % 5 == 1) to = makePoint(fixed.X, fixed.Y);
    if (run % 5 == 2) to = c.r->center();
    const CoreGraphics::point target = *to;
    c.shown->adjustCorner(to, corner);

    for (const auto* p : corners) ASSERT_TRUE(finite(*p));
    EXPECT_NEAR((*corners[(corner + 2) % 4])->X, fixed.X, 1e-3);
    EXPECT_NEAR((*corners[(corner + 2) % 4])->Y, fixed.Y, 1e-3);
    EXPECT_EQ(c.r->rotation(), rotation);
    const float width = length(c.r->topLeft, c.r->topRight), height = length(c.r->topRight, c.r->bottomRight);
    // Shift may take a side below 20, as the 30 by 15 case above shows, so the minimum is checked
    // without it.
    if (!shift) {
      EXPECT_GE(width, 20 - 1e-3);
      EXPECT_GE(height, 20 - 1e-3);
      // The corner meets the pointer only where neither side was raised to the minimum. The margin
      // of 0.01 keeps out sides that were raised to 20 and came back slightly larger through
      // rounding. The comparison is exact, so the corner has to be the pointer's position itself.
      if (width > 20.01f && height > 20.01f) {
        EXPECT_EQ((*corners[corner])->X, target.X);
        EXPECT_EQ((*corners[corner])->Y, target.Y);
      }
    }
  }
}

TEST(pageCornerResizing, ALineEndStraightensOntoTheOtherEnd) {
  struct Case {
    const char* name;
    CoreGraphics::pointStruct to;
    const char* end;
    const char* segments;
  };
  // X is straightened before Y, and the guides show it: for (102, 103) the first guide still
  // starts at Y 103, the second at the finished 100 100. The line may shrink to a point, since the
  // minimum side isn't applied to it. An end off the page is brought back to the border, -40 to 0.
  const Case cases[] = {
      {"within reach of the start's X", {103, 180}, "100 180", "100 180 - 100 100"},
      {"within reach on both axes", {102, 103}, "100 100", "100 103 - 100 100; 100 100 - 100 100"},
      {"off the page", {-40, 30}, "0 30", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    card c;
    auto line = c.line(100, 100, 200, 200);
    c.shown->selectItem(line);
    EXPECT_TRUE(c.shown->adjustCorner(makePoint(k.to.X, k.to.Y), 2));
    EXPECT_EQ(pointText(line->bottomRight), k.end);
    EXPECT_EQ(pointText(line->topLeft), "100 100");
    EXPECT_EQ(segmentsOf(c.shown->guideLines), k.segments);
  }
}

TEST(pageCornerResizing, ARectangleCornerMayLeaveThePage) {
  resizing c(true);
  // Unlike the line's end above, a rectangle's corner keeps its X of -40, even with snapping on.
  EXPECT_TRUE(c.shown->adjustCorner(makePoint(-40, 30), 0));
  EXPECT_EQ(pointText(c.r->topLeft), "-40 30");
  EXPECT_EQ(pointText(c.r->bottomRight), "200 150");
}

TEST(pageCornerResizing, ACallThatChangesNothingAnswersFalse) {
  resizing c;
  // The answer tells whether the element changed. The clone has the corner's coordinates, so there
  // is nothing to do; the repeated (201, 150) answers false because the call before it already
  // moved the corner there.
  EXPECT_FALSE(c.shown->adjustCorner(c.r->bottomRight->clone(), 2));
  EXPECT_TRUE(c.shown->adjustCorner(makePoint(201, 150), 2));
  EXPECT_FALSE(c.shown->adjustCorner(makePoint(201, 150), 2));
}

TEST(pageCornerResizing, ItNeedsASelectedElementAndACornerOfTheTable) {
  card c;
  EXPECT_THROW(c.shown->adjustCorner(makePoint(1, 1), 0), framework::NilObjectException);
  c.shown->selectItem(c.line(0, 0, 50, 50));
  // A line refuses corner 1, which a rectangle accepts, just as it refuses the index 4. The end
  // moved in the straightening test is corner 2.
  EXPECT_THROW(c.shown->adjustCorner(makePoint(1, 1), 1), framework::OutOfBoundsException);
  EXPECT_THROW(c.shown->adjustCorner(makePoint(1, 1), 4), framework::OutOfBoundsException);
}
