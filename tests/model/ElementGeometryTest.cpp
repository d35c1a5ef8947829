// The element's four-corner geometry: derived corners, turning, moving,
// rescaling and local coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/ElementFixtures.h"

using element_fixtures::bareElement;
using element_fixtures::placed;
using element_fixtures::pointedElement;

namespace {

// Corners are single-precision and pass through sine and cosine when the element turns, so they
// are compared within a thousandth of a unit instead of exactly.
constexpr float kNear = 1e-3f;

::testing::AssertionResult at(const CoreGraphics::pointPtr& p, float x, float y) {
  // A missing point is reported as a failed check, since reading its coordinates would end the
  // whole test run.
  if (!p) return ::testing::AssertionFailure() << "no point";
  if (std::fabs(p->X - x) <= kNear && std::fabs(p->Y - y) <= kNear) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << element_fixtures::text(p) << " is not (" << x << ", " << y << ")";
}

::testing::AssertionResult same(const CoreGraphics::rect& r, float x, float y, float w, float h) {
  // Origin and size are compared separately, so a rectangle of the right size in the wrong place
  // still fails.
  if (std::fabs(r.x - x) <= kNear && std::fabs(r.y - y) <= kNear && std::fabs(r.width - w) <= kNear &&
      std::fabs(r.height - h) <= kNear)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

}  // namespace

// The radius is half the diagonal: the centre (50, 25) lies sqrt(50² + 25²) = 55.9017 from each
// corner.
TEST(elementGeometry, AnUnturnedElementDerivesItsCornersAndMeasures) {
  auto e = placed(0, 0, 100, 50);
  EXPECT_TRUE(at(e->topLeft, 0, 0));
  EXPECT_TRUE(at(e->topRight, 100, 0));
  EXPECT_TRUE(at(e->bottomRight, 100, 50));
  EXPECT_TRUE(at(e->bottomLeft, 0, 50));
  EXPECT_NEAR(e->Width(), 100, kNear);
  EXPECT_NEAR(e->Height(), 50, kNear);
  EXPECT_NEAR(e->radius(), 55.9017f, kNear);
  EXPECT_TRUE(at(e->center(), 50, 25));
  EXPECT_TRUE(same(e->boundingBox(), 0, 0, 100, 50));
  EXPECT_TRUE(same(e->getRect(), 0, 0, 100, 50));
}

// A positive angle takes an offset (dx, dy) from the centre to (dy, -dx) at 90 degrees. The top
// left corner is (-50, -25) from the centre (50, 25), which becomes (-25, 50) and so lands on (25,
// 75). boundingBox() is the upright box round the turned corners, 50 by 100, while getRect()
// starts at the turned topLeft and keeps the unturned size.
TEST(elementGeometry, TurningBy90MovesTheCornersAboutTheCentre) {
  auto e = placed(0, 0, 100, 50);
  e->rotation(90);
  EXPECT_TRUE(at(e->topLeft, 25, 75));
  EXPECT_TRUE(at(e->topRight, 25, -25));
  EXPECT_TRUE(at(e->bottomRight, 75, -25));
  EXPECT_TRUE(at(e->bottomLeft, 75, 75));
  EXPECT_TRUE(same(e->boundingBox(), 25, -25, 50, 100));
  EXPECT_TRUE(same(e->getRect(), 25, 75, 100, 50));
  EXPECT_TRUE(at(e->center(), 50, 25));
}

// The angle written is absolute, not a step added to the present one, so a second 90 leaves the
// corners alone. A full turn brings the corners back, but the angle reads 360 and is not reduced
// to 0.
TEST(elementGeometry, TheSameAngleAgainChangesNothingAndAFullTurnIsStoredAsGiven) {
  auto e = placed(0, 0, 100, 50);
  e->rotation(90);
  e->rotation(90);
  EXPECT_TRUE(at(e->topLeft, 25, 75));
  EXPECT_TRUE(at(e->bottomRight, 75, -25));

  auto full = placed(0, 0, 100, 50);
  full->rotation(360);
  EXPECT_EQ(full->rotation(), 360);
  EXPECT_TRUE(at(full->topLeft, 0, 0));
  EXPECT_TRUE(at(full->bottomRight, 100, 50));
}

TEST(elementGeometry, LocalCoordinatesUndoTheTurnAboutTheCentre) {
  for (float angle : {0.0f, 30.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE("rotation " + std::to_string(angle));
    auto e = placed<pointedElement>(0, 0, 100, 50);
    e->rotation(angle);
    // The page points are read after the turn, so they are the turned corners. Whatever the angle,
    // they must come back as the corners and centre of an upright 100 by 50 box whose origin is
    // its top left.
    const struct {
      CoreGraphics::pointPtr page;
      float x, y;
    } cases[] = {{e->topLeft, 0, 0}, {e->center(), 50, 25}, {e->bottomRight, 100, 50}};
    for (const auto& c : cases) {
      e->handleMouseDown(c.page, 1);
      EXPECT_TRUE(at(e->lastLocal, c.x, c.y));
    }
  }
}

TEST(elementGeometry, RescalingScalesEveryPointAboutThePageOriginAndTellsTheKind) {
  auto e = placed<pointedElement>(0, 0, 100, 50);
  e->additionalPoints.push_back(CoreGraphics::makePoint(10, 60));
  // The factors are kept in a variable so that the check at the end can compare them with what the
  // kind was handed, exactly once.
  const auto factors = CoreGraphics::makeSize(2, 2);
  e->adjustElementSize(factors);
  EXPECT_TRUE(at(e->topLeft, 0, 0));
  EXPECT_TRUE(at(e->bottomRight, 200, 100));
  EXPECT_TRUE(at(e->topRight, 200, 0));
  EXPECT_TRUE(at(e->additionalPoints[0], 20, 120));
  ASSERT_EQ(e->rescales.size(), 1u);
  EXPECT_EQ(e->rescales[0], factors);

  // A box away from the origin shows what the scaling is about: 10 to 20 halves to 5 to 10, where
  // scaling about its own centre would give 12.5 to 17.5.
  auto small = placed(10, 10, 10, 10);
  small->adjustElementSize(CoreGraphics::makeSize(0.5f, 0.5f));
  EXPECT_TRUE(at(small->topLeft, 5, 5));
  EXPECT_TRUE(at(small->bottomRight, 10, 10));
}

// The centre goes from (50, 25) to (60, 45), a shift of (10, 20), which takes the additional point
// from (120, 60) to (130, 80). Setting the rectangle or deriving the corners again leaves that
// point where it is.
TEST(elementGeometry, ACentreWriteMovesTheAdditionalPointsButSettingTheRectangleDoesNot) {
  auto e = placed(0, 0, 100, 50);
  e->additionalPoints.push_back(CoreGraphics::makePoint(120, 60));
  e->center(CoreGraphics::makePoint(60, 45));
  EXPECT_TRUE(at(e->topLeft, 10, 20));
  EXPECT_TRUE(at(e->bottomLeft, 10, 70));
  EXPECT_TRUE(at(e->additionalPoints[0], 130, 80));

  e->setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
  EXPECT_TRUE(at(e->additionalPoints[0], 130, 80));
  e->calcTopRightAndBottomLeft();
  EXPECT_TRUE(at(e->additionalPoints[0], 130, 80));
}

// Point objects are shared with whoever has read them, so the geometry has to put new points in
// place and leave the old ones unaltered. Changing coordinates in place would move the points held
// here as well.
TEST(elementGeometry, APointReadEarlierKeepsItsCoordinatesAfterTheElementMoves) {
  auto e = placed(0, 0, 100, 50);
  e->additionalPoints.push_back(CoreGraphics::makePoint(1, 2));
  const CoreGraphics::pointPtr corner = e->valueGet("topLeft").objectAs<CoreGraphics::point>();
  const CoreGraphics::pointPtr extra = e->additionalPoints[0];
  e->center(CoreGraphics::makePoint(500, 500));
  e->rotation(45);
  e->adjustElementSize(CoreGraphics::makeSize(3, 3));
  EXPECT_TRUE(at(corner, 0, 0));
  EXPECT_TRUE(at(extra, 1, 2));
  EXPECT_NE(e->topLeft, corner);
}

// With no width or height, any division by a side or a diagonal would give infinities or NaN that
// spread to all corners. A turn about the single point leaves it in place and the centre write
// carries everything to (15, 25).
TEST(elementGeometry, ACollapsedElementKeepsEveryPointOnItsCornerAndStaysFinite) {
  auto e = placed<pointedElement>(10, 20, 0, 0);
  const auto finite = [](const CoreGraphics::pointPtr& p) { return std::isfinite(p->X) && std::isfinite(p->Y); };
  EXPECT_TRUE(at(e->center(), 10, 20));
  EXPECT_TRUE(at(e->topRight, 10, 20));
  EXPECT_TRUE(at(e->bottomLeft, 10, 20));
  EXPECT_EQ(e->Width(), 0);
  EXPECT_EQ(e->Height(), 0);
  e->rotation(30);
  e->center(CoreGraphics::makePoint(15, 25));
  for (const auto& p : {e->topLeft, e->topRight, e->bottomRight, e->bottomLeft, e->center()}) {
    EXPECT_TRUE(finite(p)) << element_fixtures::text(p);
    EXPECT_TRUE(at(p, 15, 25));
  }
  e->handleMouseDown(CoreGraphics::makePoint(15, 25), 1);
  EXPECT_TRUE(finite(e->lastLocal));
  // All corners coincide here, and the top left one wins.
  EXPECT_EQ(e->hitPoint(CoreGraphics::makePoint(15, 25), false), pageLayout::element::kHitTopLeft);
}
