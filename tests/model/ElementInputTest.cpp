// Hit codes and the pointer and key input an element hands to its kind.
#include <gtest/gtest.h>

#include "tests/model/ElementFixtures.h"

using element_fixtures::bareElement;
using element_fixtures::placed;
using element_fixtures::pointedElement;
using element_fixtures::twoPointElement;

namespace {

// A page point and the code expected for it. As the cases below show, 0 is a miss, 1 to 4 are the
// corners clockwise from the top left, 5 answers at the middle of the bottom edge, 6 is the body,
// 7 is content, and 20 upwards are the additional points.
struct hitCase {
  float x, y;
  int32_t code;
};

void expectHits(pageLayout::element& e, std::initializer_list<hitCase> cases, bool content = false) {
  for (const hitCase& c : cases) {
    SCOPED_TRACE("(" + framework::formatDouble(c.x) + ", " + framework::formatDouble(c.y) + ")");
    EXPECT_EQ(e.hitPoint(CoreGraphics::makePoint(c.x, c.y), content), c.code);
  }
}

}  // namespace

TEST(elementHits, HandlesComeBeforeTheBodyWithinFiveUnits) {
  auto e = placed(0, 0, 100, 50);
  // Distances of exactly 5 do not all answer alike: (0, 45) and (97, -4) still give their corners,
  // while (3, 4) gives the body. A change in how the limit is compared shows in these rows.
  expectHits(*e, {{3, 0, 1},
                  {100, 4, 2},
                  {97, 50, 3},
                  {0, 45, 4},
                  {50, 50, 5},
                  {50, 25, 6},
                  {50, 60, 0},
                  {3, 4, 6},  // exactly 5 from topLeft
                  {97, -4, 2}});
}

TEST(elementHits, TheBodyFollowsTheTurnedOutline) {
  auto e = placed(0, 0, 100, 50);
  e->rotation(90);
  // After the turn the outline spans x 25 to 75 and y -25 to 75, so (20, 25), inside the upright
  // box, is now a miss.
  expectHits(*e, {{30, 25, 6}, {60, 0, 6}, {20, 25, 0}});
}

// The band reaches 5 units to either side: y = 4 hits and y = 6 misses. Just past the ends the two
// end points answer with 1 and 3, and the additional point at (50, 30) is not offered.
TEST(elementHits, ATwoPointElementIsABandAlongItsSegment) {
  auto line = placed<twoPointElement>(0, 0, 100, 0);
  line->additionalPoints.push_back(CoreGraphics::makePoint(50, 30));
  expectHits(*line, {{50, 4, 6}, {50, 6, 0}, {103, 0, 3}, {-3, 0, 1}, {106, 0, 0}, {50, 30, 0}, {50, 50, 0}});
}

TEST(elementHits, ContentAnswersOnlyInContentModeAndOutsideTheOutline) {
  auto e = placed(0, 0, 100, 50);
  e->contentEditingPath = CoreGraphics::createPath();
  // The path spans x -50 to 250 and y -50 to 150, so it holds both tested points. The one that is
  // also inside the outline stays a body hit in either mode.
  e->contentEditingPath->addRect(CoreGraphics::makeRect(-50, -50, 300, 200));
  expectHits(*e, {{150, 100, 0}, {50, 25, 6}}, false);
  expectHits(*e, {{150, 100, 7}, {50, 25, 6}}, true);
}

TEST(elementHits, OverlappingAdditionalPointsAnswerTheFirst) {
  auto e = placed(0, 0, 100, 50);
  e->additionalPoints = {CoreGraphics::makePoint(150, 100), CoreGraphics::makePoint(152, 100)};
  // The code is 20 plus the index. At x = 155 the second point is nearer, 3 against 5, but the
  // first is still in reach and wins; at 156 it is 6 away and the second answers.
  expectHits(*e, {{151, 100, 20}, {155, 100, 20}, {156, 100, 21}});
}

// Unturned, the local point is the page point less the top left corner: (20, 30) becomes (10, 20).
// The scale is handed on unchanged.
TEST(elementInput, PointerInputReachesTheKindInLocalCoordinates) {
  auto e = placed<pointedElement>(10, 10, 100, 50);
  e->handleMouseDown(CoreGraphics::makePoint(20, 30), 2);
  EXPECT_NEAR(e->lastLocal->X, 10, 1e-4);
  EXPECT_NEAR(e->lastLocal->Y, 20, 1e-4);
  EXPECT_TRUE(e->handleMouseDrag(CoreGraphics::makePoint(30, 30), 2));
  EXPECT_NEAR(e->lastLocal->X, 20, 1e-4);
  e->handleMouseUp(CoreGraphics::makePoint(40, 30), 2);
  EXPECT_EQ(e->pointer, (std::vector<std::string>{"down 2", "drag 2", "up 2"}));
  EXPECT_TRUE(e->handleKeyDown("x"));
  EXPECT_FALSE(e->handleKeyDown("y"));
}

TEST(elementInput, AKindWithoutHandlersAnswersFalseAndComputesNoLocalPoint) {
  auto e = placed(0, 0, 100, 50);
  // Width() calls stand as evidence of local point work, so any made while placing the element are
  // cleared first.
  e->widthCalls = 0;
  EXPECT_FALSE(e->handleMouseDrag(CoreGraphics::makePoint(5, 5), 1));
  e->handleMouseDown(CoreGraphics::makePoint(5, 5), 1);
  e->handleMouseUp(CoreGraphics::makePoint(5, 5), 1);
  EXPECT_FALSE(e->handleKeyDown("x"));
  EXPECT_EQ(e->widthCalls, 0);
}

TEST(elementInput, OnlyCodesOfExistingAdditionalPointsAreUpdated) {
  auto e = placed<pointedElement>(0, 0, 100, 50);
  e->additionalPoints = {CoreGraphics::makePoint(1, 1), CoreGraphics::makePoint(2, 2)};
  const auto target = CoreGraphics::makePoint(70, 80);
  // With two points the valid codes are 20 and 21. The last value is the lowest int32_t, from
  // which subtracting 20 would overflow; it is written as a difference because 2147483648 does not
  // fit an int.
  for (int32_t code : {19, 22, 0, -2147483647 - 1}) e->handleUpdateAdditionalPoint(code, target);
  EXPECT_TRUE(e->updates.empty());
  e->handleUpdateAdditionalPoint(21, target);
  ASSERT_EQ(e->updates.size(), 1u);
  EXPECT_EQ(e->updates[0].first, 1);
  EXPECT_EQ(e->updates[0].second, target);  // the page point itself
}
