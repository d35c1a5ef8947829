/*
 * Builds paths through the C-style path calls and checks them two ways: through queries such as
 * current point, bounding box and containment, and by reading the QPainterPath stored underneath.
 * The element checks rely on Qt's layout, where a move or a line is one element and a cubic takes
 * three. Several tests begin with a move, because a segment added to an empty path is dropped.
 * Expected numbers are chosen so that they can be worked out by hand from right angles and simple
 * curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/coregraphics/CGPath.h"
#include "tests/platform/coregraphics/CGTestSupport.h"

using namespace coregraphics;
using cgtest::Owned;

namespace {

using Path = Owned<PathObject>;
Path newPath() { return Path(CGPathCreateMutable()); }

struct Element {
  QPainterPath::ElementType type;
  QPointF point;
};

// Flattens the stored path so tests can index it. A cubic appears as a CurveToElement with the
// first control point, followed by two data elements with the second control point and the end
// point.
std::vector<Element> elementsOf(CGPathRef path) {
  std::vector<Element> out;
  const QPainterPath& p = path->geometry().painterPath();
  for (int i = 0; i < p.elementCount(); ++i) out.push_back({p.elementAt(i).type, QPointF(p.elementAt(i))});
  return out;
}

// Evaluates a cubic Bézier in Bernstein form. The weights sum to 1, so t = 0 gives p0, t = 1 gives
// p1 and the values between lie on the curve.
QPointF cubicAt(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p1, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

}  // namespace

TEST(CGPath, ArcToPointDrawsLineThenTangentArc) {
  Path path = newPath();
  CGPathMoveToPoint(path.get(), nullptr, 0, 0);
  // The legs (0, 0)–(10, 0) and (10, 0)–(10, 10) meet at a right angle, so each tangent point lies
  // 5 / tan 45° = 5 from the corner: (5, 0) and (10, 5).
  CGPathAddArcToPoint(path.get(), nullptr, 10, 0, 10, 10, 5);
  const std::vector<Element> e = elementsOf(path.get());
  // Stops the test before the indexing below could run past the end. Move, line and one cubic make
  // 1 + 1 + 3 = 5 elements.
  ASSERT_GE(e.size(), 5u);
  EXPECT_EQ(e[1].type, QPainterPath::LineToElement);
  EXPECT_EQ(e[1].point, QPointF(5, 0));
  // One cubic quarter arc around (5, 5), ending at the second tangent point.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[2].type, QPainterPath::CurveToElement);
  EXPECT_NEAR(e[4].point.x(), 10, 1e-12);
  EXPECT_NEAR(e[4].point.y(), 5, 1e-12);
  for (double t : {0.25, 0.5, 0.75}) {
    const QPointF q = cubicAt(e[1].point, e[2].point, e[3].point, e[4].point, t);
    // One cubic only approximates a quarter circle, so the distance from the centre is allowed to
    // drift by 0.01 from the radius, while the end points are held to 1e-12.
    EXPECT_NEAR(std::hypot(q.x() - 5, q.y() - 5), 5, 0.01) << t;
  }
  const CGPoint current = CGPathGetCurrentPoint(path.get());
  EXPECT_NEAR(current.x, 10, 1e-12);
  EXPECT_NEAR(current.y, 5, 1e-12);
}

// Each case leaves no usable tangent circle: no turn at the corner, no radius, a leg of length
// zero, or an input that isn't finite. The arc must then collapse to a line ending at (x1, y1).
TEST(CGPath, DegenerateArcsGiveALineToTheCorner) {
  struct Case {
    const char* name;
    CGFloat x1, y1, x2, y2, radius;
  } cases[] = {
      {"collinear", 10, 0, 20, 0, 5},
      {"radius 0", 10, 0, 10, 10, 0},
      {"corner on the start", 0, 0, 10, 10, 5},
      {"corner on the end", 10, 0, 10, 0, 5},
      {"an end that is no number", 10, 0, std::nan(""), 10, 5},
      {"an infinite radius", 10, 0, 10, 10, HUGE_VAL},
  };
  for (const Case& c : cases) {
    Path path = newPath();
    CGPathMoveToPoint(path.get(), nullptr, 0, 0);
    CGPathAddArcToPoint(path.get(), nullptr, c.x1, c.y1, c.x2, c.y2, c.radius);
    const std::vector<Element> e = elementsOf(path.get());
    // An upper bound, because when the corner equals the start a line of no length may or may not
    // be stored. A curve would need at least three more elements after the move.
    EXPECT_LE(e.size(), 2u) << c.name << ": no curve";
    EXPECT_EQ(e.back().point, QPointF(c.x1, c.y1)) << c.name;
    EXPECT_EQ(fromQt(e.back().point).x, CGPathGetCurrentPoint(path.get()).x) << c.name;
  }
}

TEST(CGPath, LargeRadiusIsNotLimited) {
  Path path = newPath();
  CGPathMoveToPoint(path.get(), nullptr, 0, 0);
  // At a right angle the tangent length equals the radius, 50. The first tangent point is at x =
  // 10 − 50 = −40, behind the start, and the second is at y = 0 + 50.
  CGPathAddArcToPoint(path.get(), nullptr, 10, 0, 10, 10, 50);
  // The tangent points lie 50 from the corner, beyond both legs.
  EXPECT_EQ(elementsOf(path.get())[1].point, QPointF(-40, 0));
  EXPECT_NEAR(CGPathGetCurrentPoint(path.get()).y, 50, 1e-9);
}

// Without a move there is no point to start from, so each of these calls must leave the path empty
// instead of starting at an assumed (0, 0).
TEST(CGPath, SegmentsNeedACurrentPoint) {
  Path path = newPath();
  CGPathAddLineToPoint(path.get(), nullptr, 10, 10);
  CGPathAddCurveToPoint(path.get(), nullptr, 1, 1, 2, 2, 3, 3);
  CGPathAddQuadCurveToPoint(path.get(), nullptr, 1, 1, 2, 2);
  CGPathAddArcToPoint(path.get(), nullptr, 1, 1, 2, 2, 1);
  CGPathCloseSubpath(path.get());
  EXPECT_TRUE(CGPathIsEmpty(path.get()));
  // An empty path answers with the null rectangle, which is distinct from a rectangle of zero size
  // at the origin.
  EXPECT_TRUE(CGRectIsNull(CGPathGetPathBoundingBox(path.get())));
}

TEST(CGPath, CloseReturnsToTheSubpathStart) {
  Path path = newPath();
  CGPathMoveToPoint(path.get(), nullptr, 1, 2);
  CGPathAddLineToPoint(path.get(), nullptr, 5, 2);
  CGPathCloseSubpath(path.get());
  EXPECT_EQ(CGPathGetCurrentPoint(path.get()).x, 1);
  CGPathAddLineToPoint(path.get(), nullptr, 1, 9);  // a new subpath from (1, 2)
  const std::vector<Element> e = elementsOf(path.get());
  // Counted from the end, so the check doesn't depend on how closing is stored: the last element
  // is the line to (1, 9), and the one before it is the implied move.
  EXPECT_EQ(e[e.size() - 2].type, QPainterPath::MoveToElement);
  EXPECT_EQ(e[e.size() - 2].point, QPointF(1, 2));
}

TEST(CGPath, BoundingBoxesAreTightOrHoldTheControlPoints) {
  Path path = newPath();
  CGPathMoveToPoint(path.get(), nullptr, 0, 0);
  // Here y(t) = 300·t·(1 − t), which peaks at 75 for t = 0.5. The curve itself is thus 75 high,
  // while its control points reach 100.
  CGPathAddCurveToPoint(path.get(), nullptr, 0, 100, 100, 100, 100, 0);
  const CGRect tight = CGPathGetPathBoundingBox(path.get());
  EXPECT_NEAR(tight.size.height, 75, 1e-9);
  EXPECT_EQ(tight.size.width, 100);
  EXPECT_EQ(CGPathGetBoundingBox(path.get()).size.height, 100);
}

TEST(CGPath, EllipseTurnsLikeARectangle) {
  // An ellipse inside a rectangle of the same direction doubles the winding
  // number; the same rectangle reversed cancels it.
  Path same = newPath();
  CGPathAddRect(same.get(), nullptr, CGRectMake(0, 0, 40, 20));
  CGPathAddEllipseInRect(same.get(), nullptr, CGRectMake(0, 0, 40, 20));
  // The last argument selects the even-odd rule. Two turns in the same direction give winding 2:
  // inside by the non-zero rule, outside by even-odd.
  EXPECT_TRUE(CGPathContainsPoint(same.get(), nullptr, CGPointMake(20, 10), false));
  EXPECT_FALSE(CGPathContainsPoint(same.get(), nullptr, CGPointMake(20, 10), true));

  Path reversed = newPath();
  // Maps x to 40 − x, so the rectangle covers the same area but its outline runs the other way
  // round.
  const CGAffineTransform mirror = CGAffineTransformMake(-1, 0, 0, 1, 40, 0);
  CGPathAddRect(reversed.get(), &mirror, CGRectMake(0, 0, 40, 20));
  CGPathAddEllipseInRect(reversed.get(), nullptr, CGRectMake(0, 0, 40, 20));
  EXPECT_FALSE(CGPathContainsPoint(reversed.get(), nullptr, CGPointMake(20, 10), false));
  // (1, 1) is in the rectangle's corner, outside the ellipse, so only the rectangle's single turn
  // counts there and nothing cancels it.
  EXPECT_TRUE(CGPathContainsPoint(reversed.get(), nullptr, CGPointMake(1, 1), false));
}

TEST(CGPath, TransformsApplyToTheGeometry) {
  Path inner = newPath();
  CGPathAddRect(inner.get(), nullptr, CGRectMake(0, 0, 10, 10));
  Path outer = newPath();
  const CGAffineTransform shift = CGAffineTransformMakeTranslation(100, 50);
  CGPathAddPath(outer.get(), &shift, inner.get());
  const CGRect box = CGPathGetPathBoundingBox(outer.get());
  EXPECT_EQ(box.origin.x, 100);
  EXPECT_EQ(box.origin.y, 50);
  const CGAffineTransform scale = CGAffineTransformMakeScale(2, 2);
  // The transform is applied to the point, not the path: (52, 26) becomes (104, 52), inside the
  // box from (100, 50) to (110, 60). Untransformed it would lie outside.
  EXPECT_TRUE(CGPathContainsPoint(outer.get(), &scale, CGPointMake(52, 26), false));
}

// Null is accepted throughout: changes do nothing, queries answer as for an empty path, and retain
// and copy hand null back.
TEST(CGPath, NullPathsDoNothing) {
  CGPathMoveToPoint(nullptr, nullptr, 1, 1);
  CGPathAddRect(nullptr, nullptr, CGRectMake(0, 0, 1, 1));
  CGPathRelease(nullptr);
  EXPECT_EQ(CGPathRetain(nullptr), nullptr);
  EXPECT_TRUE(CGPathIsEmpty(nullptr));
  EXPECT_TRUE(CGRectIsNull(CGPathGetPathBoundingBox(nullptr)));
  EXPECT_FALSE(CGPathContainsPoint(nullptr, nullptr, CGPointMake(0, 0), false));
  EXPECT_EQ(CGPathCreateCopy(nullptr), nullptr);
}
