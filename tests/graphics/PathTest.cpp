/*
 * Checks the geometry that path calls produce: the order of a rounded rectangle's segments,
 * bounding boxes, hit tests and the joining of paths. Most tests build a path and ask it questions
 * through its own methods. The rounded rectangle is instead read element by element from the
 * QPainterPath underneath, since its direction and its open end don't show in a box or a hit test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "graphics/path.h"
#include "platform/framework/Exceptions.h"

using namespace CoreGraphics;

namespace {

// QPainterPath stores a curve as three elements, the curve element with the first control point
// and two data elements, the last of which is the end point. The tests below rely on this layout.
std::vector<QPainterPath::Element> elementsOf(const pathPtr& p) {
  const QPainterPath& qp = p->pathRef()->geometry().painterPath();
  std::vector<QPainterPath::Element> out;
  for (int i = 0; i < qp.elementCount(); ++i) out.push_back(qp.elementAt(i));
  return out;
}

QPointF at(const QPainterPath::Element& e) { return QPointF(e.x, e.y); }

}  // namespace

TEST(Path, RoundRectRunsAlongTheEdgesAndStaysOpen) {
  pathPtr p = createPath();
  // The rectangle spans x 10 to 110 and y 20 to 70. With radius 5 the top edge starts at 10 + 5 =
  // 15, which is where the path has to begin.
  p->addRoundRect(makeRect(10, 20, 100, 50), 5);
  const std::vector<QPainterPath::Element> e = elementsOf(p);
  ASSERT_FALSE(e.empty());
  EXPECT_TRUE(e.front().isMoveTo());
  EXPECT_EQ(at(e.front()), QPointF(15, 20));

  // The four straight edges, in order.
  std::vector<std::pair<QPointF, QPointF>> lines;
  // An element holds only its end point, so a line starts at the point of the element before it.
  // After a curve that is the curve's last data element, its end point.
  for (size_t i = 1; i < e.size(); ++i)
    if (e[i].isLineTo()) lines.push_back({at(e[i - 1]), at(e[i])});
  const std::vector<std::pair<QPointF, QPointF>> expected = {
      {{15, 20}, {105, 20}}, {{110, 25}, {110, 65}}, {{105, 70}, {15, 70}}, {{10, 65}, {10, 25}}};
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // The starts are compared with a tolerance because most of them are curve ends, which are
    // calculated; the line ends are expected to match.
    EXPECT_NEAR(lines[i].first.x(), expected[i].first.x(), 1e-9) << i;
    EXPECT_NEAR(lines[i].first.y(), expected[i].first.y(), 1e-9) << i;
    EXPECT_EQ(lines[i].second, expected[i].second) << i;
  }

  // Every point on a curve lies 5 from its corner's centre.
  const QPointF centres[] = {{105, 25}, {105, 65}, {15, 65}, {15, 25}};
  int curves = 0;
  for (size_t i = 1; i < e.size(); ++i) {
    if (!e[i].isCurveTo()) continue;
    // The end point of a curve sits two elements after the one that opens it.
    const QPointF end = at(e[i + 2]);
    const QPointF& centre = centres[curves++];
    EXPECT_NEAR(std::hypot(end.x() - centre.x(), end.y() - centre.y()), 5, 1e-9);
  }
  EXPECT_EQ(curves, 4);

  // It ends where it began, with no closing segment and no second subpath.
  EXPECT_NEAR(at(e.back()).x(), 15, 1e-9);
  EXPECT_NEAR(at(e.back()).y(), 20, 1e-9);
  // A single move-to means the outline was drawn in one go. A second one would split it into
  // subpaths and change how it is filled and joined.
  EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const auto& el) { return el.isMoveTo(); }), 1);
}

TEST(Path, BoundingBoxesAndCorners) {
  pathPtr oval = createPath();
  oval->addOval(makeRect(0, 0, 40, 20));
  EXPECT_EQ(oval->boundingBox(), makeRect(0, 0, 40, 20));
  EXPECT_EQ(oval->TopLeft()->X, 0);
  EXPECT_EQ(oval->TopLeft()->Y, 0);
  EXPECT_EQ(oval->BottomLeft()->X, 0);
  // The bottom left has the larger Y, so y grows downwards in these corner methods.
  EXPECT_EQ(oval->BottomLeft()->Y, 20);

  pathPtr curve = createPath();
  curve->moveToPoint(0, 0);
  curve->addCurveToPoint(0, 100, 100, 100, 100, 0);
  // The box encloses the curve itself, not its control points at y 100. Halfway along, the height
  // is 3/8 * 100 + 3/8 * 100 = 75, the highest the curve gets.
  EXPECT_EQ(curve->boundingBox().height, 75);

  pathPtr empty = createPath();
  pathPtr loneLine = createPath();
  // There is no current point yet, so the line adds nothing and the path behaves like an empty
  // one.
  loneLine->addLineToPoint(10, 10);
  for (const pathPtr& p : {empty, loneLine}) {
    const rect box = p->boundingBox();
    // An empty path is marked by an infinite origin with zero size, which keeps it apart from a
    // real box at (0, 0).
    EXPECT_EQ(box.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(box.y, std::numeric_limits<float>::infinity());
    EXPECT_EQ(box.width, 0);
    EXPECT_EQ(box.height, 0);
  }
}

TEST(Path, ContainsPointByNonZeroWinding) {
  pathPtr overlapping = createPath();
  overlapping->addRect(makeRect(0, 0, 20, 20));
  // Both rectangles run the same way, so (15, 15) is wound twice. It counts as inside by the
  // non-zero rule, where the even-odd rule would leave it out.
  overlapping->addRect(makeRect(10, 10, 20, 20));

  pathPtr rectAndOval = createPath();
  rectAndOval->addRect(makeRect(0, 0, 40, 20));
  rectAndOval->addOval(makeRect(0, 0, 40, 20));

  pathPtr reversedInner = createPath();
  reversedInner->addRect(makeRect(0, 0, 40, 40));
  // Going down first runs against the direction of addRect. At (20, 20) the two turns cancel to 0
  // and the point is outside, while (5, 5) is wound only by the outer rectangle.
  reversedInner->moveToPoint(10, 10);  // the inner rectangle the other way round
  reversedInner->addLineToPoint(10, 30);
  reversedInner->addLineToPoint(30, 30);
  reversedInner->addLineToPoint(30, 10);
  reversedInner->closeSubPath();

  struct Case {
    const char* name;
    pathPtr path;
    float x, y;
    bool inside;
  } cases[] = {
      {"overlap of two same-direction rects", overlapping, 15, 15, true},
      {"centre of a rect around its inscribed oval", rectAndOval, 20, 10, true},
      {"inside a reversed inner rect", reversedInner, 20, 20, false},
      {"between the reversed rects", reversedInner, 5, 5, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.path->containsPoint(makePoint(c.x, c.y)), c.inside) << c.name;
}

TEST(Path, NilArgumentsRaise) {
  pathPtr p = createPath();
  EXPECT_THROW(p->containsPoint(nullptr), framework::NilObjectException);
  EXPECT_THROW(p->addPath(nullptr), framework::NilObjectException);
}

TEST(Path, AddPathAppendsEverySubpath) {
  pathPtr inner = createPath();
  inner->addRect(makeRect(0, 0, 10, 10));
  inner->addOval(makeRect(50, 50, 10, 10));
  pathPtr outer = createPath();
  outer->addPath(inner);
  // The box reaches from the rectangle at 0 to the far side of the oval at 60, and (55, 55) is the
  // oval's centre, so both subpaths have come across.
  EXPECT_EQ(outer->boundingBox(), makeRect(0, 0, 60, 60));
  EXPECT_TRUE(outer->containsPoint(makePoint(55, 55)));
}
