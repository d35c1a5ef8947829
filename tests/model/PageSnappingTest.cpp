// Where an element lands: the page clamp, snapping of a moved element's box
// and of a dragged corner, and the guide segments they record.
#include <gtest/gtest.h>

#include <memory>

#include "tests/model/EditingFixtures.h"

using CoreGraphics::makePoint;
using editing_fixtures::card;
using editing_fixtures::pointText;
using editing_fixtures::segmentsOf;

// The page is 400 by 600 and only the centre is kept on it, so (-30, 612) becomes (0, 600) with
// part of the element over the edge. With snapping off, clampObjectWithinPage leaves old guide
// lines alone, while findGuidelinesForlocation empties them. The proposed point itself is not
// changed.
TEST(pageSnapping, WithSnappingOffTheCentreIsOnlyKeptOnThePage) {
  card c;
  editing_fixtures::setSnapping(false);
  auto r = c.rectangle(100, 100, 20, 20);
  c.shown->guideLines.push_back(CoreGraphics::makeRect(1, 2, 3, 4));
  const auto proposed = makePoint(-30, editing_fixtures::kPageHeight + 12);
  EXPECT_EQ(pointText(c.shown->clampObjectWithinPage(r, proposed)), "0 600");
  EXPECT_EQ(segmentsOf(c.shown->guideLines), "1 2 - 3 4");
  EXPECT_EQ(pointText(proposed), "-30 612");

  c.shown->selectItem(r);
  const auto location = makePoint(203, 297);
  EXPECT_EQ(c.shown->findGuidelinesForlocation(location), location);
  EXPECT_TRUE(c.shown->guideLines.empty());
}

// A centre at 203 is 3 from the page's centre line at 200, within reach, so each result shows
// whether the current setting was used.
TEST(pageSnapping, TheSnappingSwitchIsReadAtEachCall) {
  card c;
  auto r = c.rectangle(100, 100, 20, 20);
  EXPECT_EQ(pointText(c.shown->clampObjectWithinPage(r, makePoint(203, 100))), "200 100");
  editing_fixtures::setSnapping(false);
  EXPECT_EQ(pointText(c.shown->clampObjectWithinPage(r, makePoint(203, 100))), "203 100");
  editing_fixtures::setSnapping(true);
  EXPECT_EQ(pointText(c.shown->clampObjectWithinPage(r, makePoint(203, 100))), "200 100");
}

TEST(pageSnapping, AMovedElementSnapsToPageAndElements) {
  struct Case {
    const char* name;
    // The elements already on the page: x, y, width, height.
    std::vector<CoreGraphics::rect> others;
    CoreGraphics::rect moved;  // the moved element as it lies now
    float rotation;
    CoreGraphics::pointStruct proposed;
    const char* expected;
    const char* segments;
  };
  // A side is the centre less or plus half the width, and the reach stops short of 5: 14.9 - 10
  // snaps to the page edge, 15 - 10 does not. With left sides at 100 and 102 in reach, both record
  // a segment, but the element added later sets the place, 102 + 10 = 112. At width 52 the left
  // side is 3 off and the centre 1 off, and the centre wins. Turned by 45 degrees, the square
  // reaches 28.284 to each side, so its left side lies at 102 and snaps to 100.
  const Case cases[] = {
      {"left side 4.9 from the page edge", {}, {300, 300, 20, 20}, 0, {14.9f, 100}, "10 100", ""},
      {"left side exactly 5 from the page edge", {}, {300, 300, 20, 20}, 0, {15, 100}, "15 100", ""},
      {"3 from the vertical centre line", {}, {300, 300, 20, 20}, 0, {203, 100}, "200 100", "200 0 - 200 600"},
      {"two left sides in reach: the upper wins",
       {{100, 50, 50, 50}, {102, 400, 60, 60}},
       {300, 300, 20, 20},
       0,
       {113, 250},
       "112 250",
       "100 75 - 100 250; 102 430 - 102 250"},
      {"nearly the same width: centred on the other",
       {{100, 400, 60, 60}},
       {300, 300, 52, 52},
       0,
       {129, 250},
       "130 250",
       "100 430 - 100 250; 130 250 - 130 430"},
      {"a rotated element aligns its upright box",
       {{100, 400, 200, 60}},
       {300, 100, 40, 40},
       45,
       {130.284f, 250},
       "128.28 250",
       "100 430 - 100 250"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    card c;
    for (const CoreGraphics::rect& o : k.others) c.rectangle(o.x, o.y, o.width, o.height);
    auto moving = c.rectangle(k.moved.x, k.moved.y, k.moved.width, k.moved.height);
    if (k.rotation != 0) moving->rotation(k.rotation);
    const auto placed = c.shown->clampObjectWithinPage(moving, makePoint(k.proposed.X, k.proposed.Y));
    EXPECT_EQ(pointText(placed), k.expected);
    EXPECT_EQ(segmentsOf(c.shown->guideLines), k.segments);
    if (k.rotation != 0) {
      moving->center(placed);
      EXPECT_NEAR(moving->boundingBox().x, 100, 1e-3);
    }
  }
}

// Centred at 49.5, the box runs from 1 to 98, so both edges are in reach: the left would give
// 48.5, the right gives 100 - 48.5 = 51.5. The centre line at 50 records its segment too, though
// the element does not end up on it.
TEST(pageSnapping, OnAPageOneHundredWideTheRightEdgeWinsOverTheLeft) {
  card c;
  c.document->adjustPageSize(CoreGraphics::makeSize(100, 600));
  auto wide = c.rectangle(0, 100, 97, 20);
  EXPECT_EQ(pointText(c.shown->clampObjectWithinPage(wide, makePoint(49.5f, 200))), "51.5 200");
  EXPECT_EQ(segmentsOf(c.shown->guideLines), "50 0 - 50 600");
}

// The copy's box runs from 120 to 220, so its sides and centre are 20 from the original's, well
// past the reach.
TEST(pageSnapping, TheDuplicateCommandsCopyDoesNotSnapBack) {
  card c;
  auto original = c.rectangle(100, 100, 100, 100);
  auto copy = c.rectangle(100, 100, 100, 100);
  EXPECT_EQ(pointText(c.shown->clampObjectWithinPage(copy, makePoint(170, 170))), "170 170");
  EXPECT_TRUE(c.shown->guideLines.empty());
  (void)original;
}

TEST(pageSnapping, ADraggedCornerSnapsToOtherElementsBeforeThePage) {
  struct Case {
    const char* name;
    CoreGraphics::rect other;
    float rotation;
    CoreGraphics::pointStruct location;
    const char* expected;
    const char* segments;
  };
  // Each axis is matched by itself, so 2 across is in reach although the corner is 40 above. In
  // the second case the page edge at 400 is only 1 away, yet the corner at 398 wins; the other
  // element's centre, at height 150, adds the third segment. A page edge moves the point, 598 to
  // 600, but records no segment.
  const Case cases[] = {
      {"2 right of and 40 below a top-left corner",
       {100, 100, 100, 100},
       0,
       {102, 140},
       "100 140",
       "100 100 - 100 140; 100 200 - 100 140"},
      {"an element's corner beats the page's right edge",
       {298, 100, 100, 100},
       0,
       {401, 150},
       "398 150",
       "398 100 - 398 150; 398 200 - 398 150; 348 150 - 398 150"},
      {"the page's centre lines and edges alone", {20, 20, 10, 10}, 0, {197, 598}, "200 600", "200 0 - 200 600"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    card c;
    c.rectangle(k.other.x, k.other.y, k.other.width, k.other.height);
    // The element being resized, right under the location, is never a target.
    c.shown->selectItem(c.rectangle(k.location.X - 1, k.location.Y - 1, 2, 2));
    const auto location = makePoint(k.location.X, k.location.Y);
    const auto snapped = c.shown->findGuidelinesForlocation(location);
    EXPECT_NE(snapped, location);
    EXPECT_EQ(pointText(snapped), k.expected);
    EXPECT_EQ(segmentsOf(c.shown->guideLines), k.segments);
  }
}

TEST(pageSnapping, ACornerInReachOnBothAxesLandsOnItWithAZeroLengthSegment) {
  card c;
  auto turned = c.rectangle(100, 100, 100, 100);
  turned->rotation(20);
  c.shown->selectItem(c.rectangle(350, 500, 10, 10));
  const CoreGraphics::point corner = *turned->topLeft;
  const auto snapped = c.shown->findGuidelinesForlocation(makePoint(corner.X + 2, corner.Y - 3));
  EXPECT_EQ(snapped->X, corner.X);
  EXPECT_EQ(snapped->Y, corner.Y);
  ASSERT_EQ(c.shown->guideLines.size(), 1u);
  // A guide rect holds two points, with width and height as the end point's coordinates, so a
  // segment of no length has x equal to width and y equal to height.
  const CoreGraphics::rect g = c.shown->guideLines[0];
  EXPECT_EQ(g.x, g.width);
  EXPECT_EQ(g.y, g.height);
}
