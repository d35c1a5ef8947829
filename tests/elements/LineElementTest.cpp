// The line: its segment, the four head styles at both ends, its drawing
// without a fill, and its saved head styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/elementKinds.h"
#include "elements/lineElement.h"
#include "elements/squarePiece.h"
#include "model/elementFactory.h"
#include "platform/framework/Exceptions.h"
#include "tests/elements/ShapeFixtures.h"
#include "tests/support/RecordingContext.h"

using framework::Variant;
using pageLayout::lineElement;
using shape_fixtures::describe;
using shape_fixtures::elementsOf;
using shape_fixtures::opened;
using shape_fixtures::pathElement;
using testing_support::RecordingContext;
using Kind = RecordingContext::Kind;

namespace {

// Both ends are set directly, not through a rectangle, so the second may lie above or left of the
// first and the line keeps its direction. calcTopRightAndBottomLeft comes last because it derives
// the two other corners from these ends.
std::shared_ptr<opened<lineElement>> line(float x1, float y1, float x2, float y2) {
  auto l = std::make_shared<opened<lineElement>>();
  l->topLeft = CoreGraphics::makePoint(x1, y1);
  l->bottomRight = CoreGraphics::makePoint(x2, y2);
  l->calcTopRightAndBottomLeft();
  return l;
}

// The bounds are left at their default: a line's path comes from its own ends, so the scale is the
// one input the tests vary here.
CoreGraphics::pathPtr pathAt(opened<lineElement>& l, double scale) {
  pageLayout::paintAttributes a;
  a.scale = scale;
  return l.createPath(a);
}

// The elements of subpath i (0 the segment, then the heads in order).
std::vector<pathElement> subpath(const CoreGraphics::pathPtr& path, int index) {
  std::vector<pathElement> out;
  // Starting at -1 makes the first move open subpath 0. An index past the last subpath gives an
  // empty vector.
  int current = -1;
  for (const pathElement& e : elementsOf(path)) {
    if (e.kind == 'M') ++current;
    if (current == index) out.push_back(e);
  }
  return out;
}

// The on-curve points, with each closing line back to the start dropped.
std::vector<pathElement> corners(std::vector<pathElement> elements) {
  std::vector<pathElement> out;
  for (const pathElement& e : elements)
    if (e.kind != 'c') out.push_back(e);
  // A closed triangle arrives as M, L, L, L with the last point on the first and leaves with three
  // corners. The size test keeps a bare two-point path whole, and an open chevron keeps its last
  // point because that is the tip, not its start.
  if (out.size() > 2 && std::fabs(out.back().x - out.front().x) < 1e-4 &&
      std::fabs(out.back().y - out.front().y) < 1e-4)
    out.pop_back();
  return out;
}

// Makes a text that depends on the positions alone: the kinds are overwritten and the points
// sorted, so two outlines that start elsewhere or run the other way compare equal.
std::string sortedPoints(std::vector<pathElement> points) {
  for (pathElement& p : points) p.kind = '.';
  std::sort(points.begin(), points.end(), [](const pathElement& a, const pathElement& b) {
    // The x values are compared in thousandths, so two corners that should share an x but differ
    // by rounding noise are still ordered by y. Comparing them exactly could swap such a pair and
    // make equal heads look different.
    if (std::round(a.x * 1000) != std::round(b.x * 1000)) return a.x < b.x;
    return a.y < b.y;
  });
  return describe(points);
}

}  // namespace

TEST(lineElement, IsATwoPointShapeWithoutAFill) {
  lineElement l;
  EXPECT_TRUE(l.onlyTwoPoints);
  EXPECT_EQ(l.fill, nullptr);
  ASSERT_NE(l.border, nullptr);
  EXPECT_EQ(l.border->width, 1.0);
  EXPECT_EQ(l.startArrowHead, 0);
  EXPECT_EQ(l.endArrowHead, 0);
}

TEST(lineElement, WithoutHeadsThePathIsOneTwoPointSubpathTimesTheScale) {
  auto l = line(10, 20, 110, 70);
  // Both ends are multiplied by the scale: (10, 20) becomes (20, 40) and (110, 70) becomes (220,
  // 140). With both styles 0 no further subpath follows.
  EXPECT_EQ(describe(elementsOf(pathAt(*l, 2))), "M 20 40, L 220 140");
}

TEST(lineElement, HeadsGrowWithTheBorderWidthAndTheScale) {
  // The line (0, 0)–(100, 0): its start direction is 90, along +x.
  for (int style = 1; style <= 4; ++style)
    for (double width : {1.0, 2.0})
      for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE("style " + std::to_string(style) + " width " + std::to_string(width) + " scale " +
                     std::to_string(scale));
        auto l = line(0, 0, 100, 0);
        l->border->width = width;
        l->startArrowHead = style;
        const CoreGraphics::pathPtr path = pathAt(*l, scale);
        // describe gives ". 200 0" at scale 2, and substr(2) cuts the dot and the space so that
        // the numbers can follow the "L". The segment still reaches the end point itself; a head
        // does not shorten it.
        EXPECT_EQ(describe(subpath(path, 0)), "M 0 0, L " + describe({{'.', 100 * scale, 0}}).substr(2));
        // The head's size follows the width and the scale together. Width 1 at scale 1 gives L =
        // 10, H = 5, Q = 2.5 and k = 7.071; width 2 at scale 2 gives L = 40, H = 20, Q = 10 and k
        // = 28.284.
        const double L = 10 * width * scale, H = L / 2, Q = L / 4, k = L / std::sqrt(2.0);
        const std::vector<pathElement> head = corners(subpath(path, 1));
        switch (style) {
          case 1:  // closed triangle, arms L at ±45°
            EXPECT_EQ(describe(head), describe({{'M', 0, 0}, {'L', k, -k}, {'L', k, k}}));
            EXPECT_NEAR(std::hypot(head[1].x, head[1].y), L, 1e-4);
            break;
          case 2:  // open chevron
            // The outline returns to the tip after the second arm, so it retraces itself and
            // encloses no area. Ending at the second arm would let a fill close it into the
            // triangle of style 1.
            EXPECT_EQ(describe(head), describe({{'M', k, -k}, {'L', 0, 0}, {'L', k, k}, {'L', 0, 0}}));
            break;
          case 3: {  // circle of diameter H, its edge through the end
            double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
            // Only on-curve points are left in head, and they have to include the circle's four
            // extremes for these bounds to come out.
            for (const pathElement& p : head) {
              minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
              minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            EXPECT_NEAR(minX, 0, 1e-4);
            EXPECT_NEAR(maxX, H, 1e-4);
            EXPECT_NEAR(minY, -Q, 1e-4);
            EXPECT_NEAR(maxY, Q, 1e-4);
            break;
          }
          default:  // square of side H, centred, one side through the end
            EXPECT_EQ(describe(head), describe({{'M', 0, -Q}, {'L', H, -Q}, {'L', H, Q}, {'L', 0, Q}}));
            break;
        }
        // The segment and the start head; the end style is still 0 and adds no subpath.
        EXPECT_EQ(shape_fixtures::subpaths(path), 2);
      }
}

TEST(lineElement, TheSameStyleAtBothEndsGivesMirroredHeads) {
  for (int style = 1; style <= 4; ++style) {
    SCOPED_TRACE(style);
    auto l = line(0, 0, 100, 0);
    l->startArrowHead = l->endArrowHead = style;
    const CoreGraphics::pathPtr path = pathAt(*l, 1);
    // The later indexes rely on this order: segment 0, start head 1, end head 2.
    ASSERT_EQ(shape_fixtures::subpaths(path), 3);
    // Turned half round the line's middle (50, 0).
    std::vector<pathElement> start = corners(subpath(path, 1));
    // A half turn about (50, 0) maps (x, y) to (100 - x, -y), so the triangle corner (7.071,
    // -7.071) lands on (92.929, 7.071).
    for (pathElement& p : start) p = {p.kind, 100 - p.x, -p.y};
    EXPECT_EQ(sortedPoints(start), sortedPoints(corners(subpath(path, 2))));
  }
}

TEST(lineElement, StylesOutsideOneToFourDrawNoHeadAndAreKept) {
  // The factory is used below, so the kinds are registered first. Each test that loads elements
  // does this itself and can therefore run alone.
  pageLayout::registerElementKinds();
  // 5 and -1 lie just outside the drawn styles on either side, and 0 is the default. Drawing
  // ignores them, but saving and loading must not clamp them, or a document would change by being
  // opened and saved.
  for (int32_t style : {5, -1, 0}) {
    SCOPED_TRACE(style);
    auto l = line(0, 0, 100, 0);
    l->startArrowHead = l->endArrowHead = style;
    EXPECT_EQ(describe(elementsOf(pathAt(*l, 1))), "M 0 0, L 100 0");
    const auto loaded =
        std::dynamic_pointer_cast<lineElement>(pageLayout::createElementWithCFDictionary(l->settings()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->startArrowHead, style);
    EXPECT_EQ(loaded->endArrowHead, style);
  }
}

TEST(lineElement, CoincidentEndsGiveTheBareSegmentAndDrawWithoutError) {
  // A segment of length zero has no direction to turn a head by, so neither style 1 nor style 3
  // may add a subpath. Dividing by that length would show up below as a NaN or an infinity.
  auto l = line(50, 50, 50, 50);
  l->startArrowHead = 1;
  l->endArrowHead = 3;
  // The segment alone (Qt keeps no zero-length line), nothing non-finite.
  const auto points = elementsOf(pathAt(*l, 1));
  EXPECT_EQ(shape_fixtures::subpaths(pathAt(*l, 1)), 1);
  for (const pathElement& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_EQ(describe({points.front()}), "M 50 50");
  RecordingContext recorder;
  pageLayout::paintAttributes a;
  a.scale = 1;
  EXPECT_NO_THROW(l->Draw(recorder.context(), a));
}

TEST(lineElement, IsFilledInTheBorderColourThenStrokedOnceDashesIncluded) {
  RecordingContext recorder;
  auto l = line(0, 0, 100, 0);
  l->startArrowHead = l->endArrowHead = 1;
  // A border type other than the default must still give one stroke call for the whole path, heads
  // included.
  l->border->borderType = 2;
  l->border->borderColor = CGColor::RGB(0, 0, 1, 1);
  pageLayout::paintAttributes a;
  a.scale = 1;
  l->Draw(recorder.context(), a);
  // The numbers are the path's box as x, y, width and height. The arms reach 10 / √2 = 7.0711 to
  // either side of the line, which makes the height 14.1421. The colour is written alpha first, so
  // #ff0000ff is opaque blue.
  EXPECT_EQ(recorder.log("fillPath"), (std::vector<std::string>{"fillPath 0 -7.0711 100 14.1421 #ff0000ff"}));
  EXPECT_EQ(recorder.log("strokePath"),
            (std::vector<std::string>{"strokePath 0 -7.0711 100 14.1421 width 1 #ff0000ff"}));
}

TEST(lineElement, AtWidthZeroNothingIsVisible) {
  RecordingContext recorder(120, 40);
  recorder.flip();
  auto l = line(10, 20, 110, 20);
  l->startArrowHead = 1;
  l->endArrowHead = 4;
  // The head size is a multiple of the border width, so at 0 both heads shrink to a point as well.
  l->border->width = 0;
  pageLayout::paintAttributes a;
  a.scale = 1;
  l->Draw(recorder.context(), a);
  EXPECT_EQ(recorder.count(Kind::StrokePath), 0u);
  // Pixels are counted instead of fill calls, because a fill of a path without area may be issued
  // and still paint nothing.
  int painted = 0;
  for (int y = 0; y < recorder.height(); ++y)
    for (int x = 0; x < recorder.width(); ++x) painted += recorder.pixel(x, y).alpha() != 0;
  EXPECT_EQ(painted, 0);
}

TEST(lineElement, AShadowedHorizontalLineKeepsItsStroke) {
  RecordingContext recorder(200, 100);
  recorder.flip();
  // A horizontal line has a box of zero height, so anything sized or clipped to that box alone
  // would lose the stroke.
  auto l = line(20, 50, 180, 50);
  l->border->width = 4;
  l->border->borderColor = CGColor::RGB(0, 0, 1, 1);
  l->shadowDistance = 6;
  pageLayout::paintAttributes a;
  a.scale = 1;
  l->Draw(recorder.context(), a);
  // The stroke of width 4 about y = 50 covers rows 48 to 51. The shadow lies 6 lower, on rows 54
  // to 57, so rows 49 and 56 sample each of them without the other.
  const QColor stroke = recorder.pixel(100, 49);
  EXPECT_EQ(stroke.alpha(), 255);
  EXPECT_EQ(stroke.blue(), 255);
  const QColor shadow = recorder.pixel(100, 56);
  EXPECT_EQ(shadow.alpha(), 255);
  EXPECT_EQ(shadow.blue(), 0) << "the shadow below the line";
}

TEST(lineElement, SavesItsHeadStylesAndNoFill) {
  pageLayout::registerElementKinds();
  auto l = line(0, 0, 100, 0);
  l->startArrowHead = 2;
  l->endArrowHead = 4;
  CFDictionaryPtr saved = l->settings();
  EXPECT_FALSE(saved->HasKey("fill"));
  // The styles sit two levels down, in "shapeSettings" inside "elementSettings".
  const CFDictionaryPtr shape = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(saved, "elementSettings", nullptr)),
      "shapeSettings", nullptr));
  EXPECT_EQ(CoreFoundation::Value(shape, "startArrowHead", Variant()).int32Value(), 2);
  EXPECT_EQ(CoreFoundation::Value(shape, "endArrowHead", Variant()).int32Value(), 4);

  // A dictionary that carries a fill still loads a line without one.
  pageLayout::squarePiece square;
  square.setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
  // Assigning through Value writes into saved itself, which then goes to the factory with a fill
  // that a line never saves.
  CoreFoundation::Value(saved, "fill") = Variant(square.fill->settings());
  const auto loaded = std::dynamic_pointer_cast<lineElement>(pageLayout::createElementWithCFDictionary(saved));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->fill, nullptr);
  EXPECT_EQ(loaded->startArrowHead, 2);
  EXPECT_EQ(loaded->endArrowHead, 4);
  EXPECT_FALSE(loaded->settings()->HasKey("fill"));
}

TEST(lineElement, ShapeSettingsKeepAMissingEndAndTruncateFractions) {
  auto l = line(0, 0, 100, 0);
  l->endArrowHead = 3;
  auto own = std::make_shared<CFDictionary>();
  auto shape = std::make_shared<CFDictionary>();
  // The key for the end style is left out on purpose: it must keep the 3 set above, while 2.7 is
  // cut to 2 and not rounded to 3.
  CoreFoundation::Value(shape, "startArrowHead") = Variant(2.7);
  CoreFoundation::Value(own, "shapeSettings") = Variant(shape);
  l->setElementSettings(own);
  EXPECT_EQ(l->startArrowHead, 2);
  EXPECT_EQ(l->endArrowHead, 3);
}

TEST(lineElement, HeadStylesAreNamedValues) {
  auto l = line(0, 0, 100, 0);
  // Names are matched without regard to case, and a fraction is cut towards zero, so 3.9 is stored
  // as 3.
  EXPECT_TRUE(l->setValue("STARTARROWHEAD", Variant(3.9)));
  EXPECT_TRUE(l->setValue("endArrowHead", Variant(-2)));
  EXPECT_EQ(l->startArrowHead, 3);
  EXPECT_EQ(l->endArrowHead, -2);
  EXPECT_EQ(l->valueGet("startArrowHead").int32Value(), 3);
  EXPECT_EQ(l->valueGet("EndArrowHead").int32Value(), -2);
  // For a name it does not know, a line reads null and refuses the write with false.
  EXPECT_TRUE(l->getValue("bevel").isNull());
  EXPECT_FALSE(l->setValue("bevel", Variant(1)));
}

TEST(lineElement, TheEndPointsRoundTripWithTheirDirection) {
  // A line running up and to the left: "rect" would lose that direction.
  auto l = line(300, 200, 100.5f, 50);
  const Variant ends = l->valueGet("endPoints");
  const CFArrayPtr array = CoreFoundation::wrapperCast<CFArray>(ends);
  ASSERT_TRUE(array);
  ASSERT_EQ(array->Count(), 4);

  auto other = line(0, 0, 10, 10);
  EXPECT_TRUE(other->setValue("ENDPOINTS", ends));
  EXPECT_FLOAT_EQ(other->topLeft->X, 300);
  EXPECT_FLOAT_EQ(other->topLeft->Y, 200);
  EXPECT_FLOAT_EQ(other->bottomRight->X, 100.5f);
  EXPECT_FLOAT_EQ(other->bottomRight->Y, 50);
  // Writing the ends must also refresh the two derived corners; otherwise they would still
  // describe the old line from (0, 0) to (10, 10).
  ASSERT_TRUE(other->topRight);
  EXPECT_FLOAT_EQ(other->topRight->X, l->topRight->X);
  EXPECT_FLOAT_EQ(other->bottomLeft->Y, l->bottomLeft->Y);
  // Null is refused by an exception, not by a false result, and before either end has changed.
  EXPECT_THROW(other->setValue("endPoints", Variant()), framework::NilObjectException);
  EXPECT_FLOAT_EQ(other->topLeft->X, 300) << "a refused write keeps the ends";
}
