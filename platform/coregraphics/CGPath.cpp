/*
 * Builds paths in a QPainterPath while tracking the current point separately, and exposes them
 * through C-style calls on reference-counted path objects. Each call turns its optional transform
 * into a QTransform, and the geometry ends up in path space. Rectangles, ellipses and tangent arcs
 * are reduced to the same move, line, cubic and close steps, so the rules on the current point are
 * kept in those steps and in append(). After a close, the next segment first opens a new subpath
 * where the closed one began.
 */
#include "platform/coregraphics/CGPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/corefoundation/ClassRecords.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {

constexpr double kPi = 3.14159265358979323846;

double length(const QPointF& v) { return std::hypot(v.x(), v.y()); }

// A NULL transform becomes the identity, so callers can map points without testing for it.
QTransform transformOf(const CGAffineTransform* m) { return m ? toQt(*m) : QTransform(); }

// Appends the circular arc around `centre` from angle `start` through
// `sweep` (radians, y-up sense) as cubic segments of at most 90 degrees.
// The path's current point is the arc's start.
void appendArc(PathGeometry& path, const QPointF& centre, double radius, double start, double sweep,
               const QTransform& m) {
  // The small allowance keeps a quarter turn that rounds slightly above 1 from being split in two.
  // A sweep of 120 degrees gives 1.33 and so two segments of 60.
  const int segments = std::max(1, int(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-9)));
  const double step = sweep / segments;
  // Handle length as a fraction of the radius for a cubic that follows the arc: about 0.5523 for
  // 90 degrees. A negative sweep makes it negative, which turns the handles the other way.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  double angle = start;
  for (int i = 0; i < segments; ++i) {
    // The last segment ends at the exact total, so rounding from repeated steps does not build up.
    const double next = (i + 1 == segments) ? start + sweep : angle + step;
    const double c0 = std::cos(angle), s0 = std::sin(angle);
    const double c1 = std::cos(next), s1 = std::sin(next);
    const QPointF p0 = centre + radius * QPointF(c0, s0);
    const QPointF p1 = centre + radius * QPointF(c1, s1);
    const QPointF control1 = p0 + k * radius * QPointF(-s0, c0);
    const QPointF control2 = p1 - k * radius * QPointF(-s1, c1);
    // Mapping the control points maps the whole curve, since the transform is affine. The arc is
    // therefore computed as a true circle and may come out as an ellipse.
    path.cubicTo(m.map(control1), m.map(control2), m.map(p1));
    angle = next;
  }
}

// Compares exactly, where QPointF's own == allows a tolerance.
bool samePoint(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }

}  // namespace

// --- PathGeometry -----------------------------------------------------

PathGeometry::PathGeometry() { path_.setFillRule(Qt::WindingFill); }

// The move-to after a close waits for a segment, so closing a path does not leave a lone move-to
// at its end. Each segment call must run this before adding to path_.
void PathGeometry::ensureSubpath() {
  if (needsMove_) {
    path_.moveTo(current_);
    needsMove_ = false;
  }
}

// Apart from append(), this is the only way to gain a current point, which is why the segment
// calls need not set hasElements_ themselves.
void PathGeometry::moveTo(const QPointF& p) {
  path_.moveTo(p);
  current_ = p;
  hasElements_ = true;
  hasCurrent_ = true;
  needsMove_ = false;
}

void PathGeometry::lineTo(const QPointF& p) {
  if (!hasCurrent_) return;
  ensureSubpath();
  path_.lineTo(p);
  current_ = p;
}

void PathGeometry::quadTo(const QPointF& control, const QPointF& p) {
  if (!hasCurrent_) return;
  ensureSubpath();
  path_.quadTo(control, p);
  current_ = p;
}

void PathGeometry::cubicTo(const QPointF& control1, const QPointF& control2, const QPointF& p) {
  if (!hasCurrent_) return;
  ensureSubpath();
  path_.cubicTo(control1, control2, p);
  current_ = p;
}

// A second close in a row does nothing, as no subpath is open. The current point goes back to the
// subpath's start, and needsMove_ makes the next segment begin there.
void PathGeometry::closeSubpath() {
  if (!hasCurrent_ || needsMove_) return;
  // The subpath's first point: the last move-to element.
  for (int i = path_.elementCount() - 1; i >= 0; --i) {
    const QPainterPath::Element e = path_.elementAt(i);
    if (e.isMoveTo()) {
      current_ = QPointF(e.x, e.y);
      break;
    }
  }
  path_.closeSubpath();
  needsMove_ = true;
}

// An empty `other` leaves the current point as it was. Otherwise all of other's drawing state is
// taken over, so if it ended closed, the next segment here opens a new subpath at its mapped
// start.
void PathGeometry::append(const PathGeometry& other, const QTransform& m) {
  if (other.isEmpty()) return;
  path_.addPath(m.isIdentity() ? other.path_ : m.map(other.path_));
  hasElements_ = true;
  hasCurrent_ = other.hasCurrent_;
  current_ = m.map(other.current_);
  needsMove_ = other.needsMove_;
}

void PathGeometry::clear() {
  path_.clear();
  // Set again as in the constructor, because contains() relies on the path's own rule for non-zero
  // tests.
  path_.setFillRule(Qt::WindingFill);
  hasElements_ = false;
  hasCurrent_ = false;
  needsMove_ = false;
  current_ = QPointF();
}

void PathGeometry::addRect(const QRectF& r, const QTransform& m) {
  // The corners are mapped one at a time, so a rotated or skewed rectangle keeps its shape instead
  // of becoming its bounding box.
  moveTo(m.map(QPointF(r.x(), r.y())));
  lineTo(m.map(QPointF(r.x() + r.width(), r.y())));
  lineTo(m.map(QPointF(r.x() + r.width(), r.y() + r.height())));
  lineTo(m.map(QPointF(r.x(), r.y() + r.height())));
  closeSubpath();
}

void PathGeometry::addEllipse(const QRectF& r, const QTransform& m) {
  // Four quarter arcs from the right edge, each a cubic with the usual
  // 4/3·(√2 − 1) handles, so the quarter points lie exactly on the edges.
  constexpr double kappa = 0.55228474983079339840;
  const double cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
  const double rx = r.width() / 2, ry = r.height() / 2;
  const double kx = rx * kappa, ky = ry * kappa;
  // Here `top` is the larger y, as in a y-up space.
  const double right = r.x() + r.width(), top = r.y() + r.height(), left = r.x(), bottom = r.y();
  moveTo(m.map(QPointF(right, cy)));
  cubicTo(m.map(QPointF(right, cy + ky)), m.map(QPointF(cx + kx, top)), m.map(QPointF(cx, top)));
  cubicTo(m.map(QPointF(cx - kx, top)), m.map(QPointF(left, cy + ky)), m.map(QPointF(left, cy)));
  cubicTo(m.map(QPointF(left, cy - ky)), m.map(QPointF(cx - kx, bottom)), m.map(QPointF(cx, bottom)));
  // Ends on the very point the subpath began with, so closing adds no visible edge.
  cubicTo(m.map(QPointF(cx + kx, bottom)), m.map(QPointF(right, cy - ky)), m.map(QPointF(right, cy)));
  closeSubpath();
}

// Works in the caller's space, where the arc is a circle, and maps the results. From (0, 0) with
// p1 (10, 0), p2 (10, 10) and radius 5, the line runs to (5, 0) and the arc goes around (5, 5) to
// (10, 5).
void PathGeometry::arcToPoint(const QPointF& p1, const QPointF& p2, double radius, const QTransform& m) {
  if (!hasCurrent_) return;
  bool invertible = false;
  // The current point is stored in path space and has to be brought back to the caller's space
  // before it can be compared with p1 and p2.
  const QPointF p0 = m.inverted(&invertible).map(current_);
  const QPointF v1 = p0 - p1, v2 = p2 - p1;
  const double l1 = length(v1), l2 = length(v2);
  // Equals l1 · l2 · sin(angle), so its size tells how far the legs are from collinear and its
  // sign which way the corner turns. In the example it is -100.
  const double cross = v1.x() * v2.y() - v1.y() * v2.x();
  // Points or a radius that are no finite number make no arc either.
  if (!invertible || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(cross) || l1 == 0 || l2 == 0 ||
      std::abs(cross) <= 1e-12 * l1 * l2) {
    lineTo(m.map(p1));
    return;
  }
  const QPointF u1 = v1 / l1, u2 = v2 / l2;
  // Rounding can push the dot product just past 1, where acos would give NaN.
  const double angle = std::acos(std::clamp(QPointF::dotProduct(u1, u2), -1.0, 1.0));  // between the two legs
  // Distance from p1 to both tangent points: 5 / tan(45°) = 5 in the example. It can exceed a
  // leg's length, and t1 then lies behind the current point.
  const double tangentDistance = radius / std::tan(angle / 2);
  const QPointF t1 = p1 + u1 * tangentDistance;
  const QPointF t2 = p1 + u2 * tangentDistance;
  // The sum of two unit vectors halves the angle between them. It cannot be zero here, as opposite
  // legs already left as collinear.
  QPointF bisector = u1 + u2;
  bisector /= length(bisector);
  const QPointF centre = p1 + bisector * (radius / std::sin(angle / 2));
  const QPointF mappedT1 = m.map(t1);
  // appendArc() expects the path to stand at t1. The line is skipped when it is already there,
  // which avoids a segment of no length.
  if (!samePoint(mappedT1, current_)) lineTo(mappedT1);
  const double start = std::atan2(t1.y() - centre.y(), t1.x() - centre.x());
  // The arc covers the turn left over by the corner, 180 degrees less the angle between the legs.
  // A negative cross product turns it towards larger angles: +90 degrees in the example, from -90
  // to 0.
  const double sweep = (cross > 0 ? -1 : 1) * (kPi - angle);
  appendArc(*this, centre, radius, start, sweep, m);
  // Takes the tangent point itself, not the arc's end as computed through sine and cosine, so a
  // following arc starts from the cleaner value.
  current_ = m.map(t2);
}

CGRect PathGeometry::boundingBox() const {
  // Qt would answer a zero rectangle at the origin, which a caller could not tell from real
  // geometry there.
  if (isEmpty()) return CGRectNull();
  return fromQt(path_.boundingRect());
}

CGRect PathGeometry::controlPointBox() const {
  if (isEmpty()) return CGRectNull();
  return fromQt(path_.controlPointRect());
}

bool PathGeometry::contains(const QPointF& p, bool evenOdd) const {
  if (isEmpty()) return false;
  if (!evenOdd) return path_.contains(p);
  // The fill rule belongs to the QPainterPath, so the even-odd test runs on a copy and the path
  // keeps its winding rule.
  QPainterPath copy = path_;
  copy.setFillRule(Qt::OddEvenFill);
  return copy.contains(p);
}

// --- PathObject -------------------------------------------------------

PathObject::PathObject() : cf::CFObject(&cf::cfTypeClass(), CGPathGetTypeID()) {}

// `other` must be a PathObject, as the cast does not check. Elements and fill rule are compared;
// the tracked current point is not.
bool PathObject::isEqual(const cf::CFObject& other) const {
  return geometry_.painterPath() == static_cast<const PathObject&>(other).geometry_.painterPath();
}

std::string PathObject::description() const {
  char text[96];
  std::snprintf(text, sizeof text, "<CGPath %p> (%d elements)", static_cast<const void*>(this),
                geometry_.painterPath().elementCount());
  return text;
}

cf::CFTypeID CGPathGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGPath");
  return id;
}

CGMutablePathRef CGPathCreateMutable() { return new PathObject(); }

CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path) {
  if (!path) return nullptr;
  auto* copy = new PathObject();
  // Copies the current point and pending move along with the elements, so adding to the copy
  // continues where the original stood.
  copy->geometry() = path->geometry();
  return copy;
}

CGPathRef CGPathCreateCopy(CGPathRef path) { return CGPathCreateMutableCopy(path); }

CGPathRef CGPathRetain(CGPathRef path) {
  // The const in CGPathRef protects the geometry; the reference count still has to change.
  if (path) const_cast<PathObject*>(path)->retain();
  return path;
}

void CGPathRelease(CGPathRef path) {
  if (path) const_cast<PathObject*>(path)->release();
}

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
  if (path) path->geometry().moveTo(transformOf(m).map(QPointF(x, y)));
}

void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
  if (path) path->geometry().lineTo(transformOf(m).map(QPointF(x, y)));
}

void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx, CGFloat cpy, CGFloat x,
                               CGFloat y) {
  if (!path) return;
  const QTransform t = transformOf(m);
  path->geometry().quadTo(t.map(QPointF(cpx, cpy)), t.map(QPointF(x, y)));
}

void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                           CGFloat cp2y, CGFloat x, CGFloat y) {
  if (!path) return;
  const QTransform t = transformOf(m);
  path->geometry().cubicTo(t.map(QPointF(cp1x, cp1y)), t.map(QPointF(cp2x, cp2y)), t.map(QPointF(x, y)));
}

void CGPathAddArcToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x1, CGFloat y1, CGFloat x2,
                         CGFloat y2, CGFloat radius) {
  // The points go in unmapped, unlike in the line and curve calls, because the circle must be
  // built before the transform is applied.
  if (path) path->geometry().arcToPoint(QPointF(x1, y1), QPointF(x2, y2), radius, transformOf(m));
}

void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect) {
  if (path) path->geometry().addRect(toQt(rect), transformOf(m));
}

void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect) {
  if (path) path->geometry().addEllipse(toQt(rect), transformOf(m));
}

void CGPathAddPath(CGMutablePathRef path, const CGAffineTransform* m, CGPathRef other) {
  if (path && other) path->geometry().append(other->geometry(), transformOf(m));
}

void CGPathCloseSubpath(CGMutablePathRef path) {
  if (path) path->geometry().closeSubpath();
}

bool CGPathIsEmpty(CGPathRef path) { return !path || path->geometry().isEmpty(); }

CGPoint CGPathGetCurrentPoint(CGPathRef path) {
  if (!path || !path->geometry().hasCurrentPoint()) return CGPoint{};
  return fromQt(path->geometry().currentPoint());
}

CGRect CGPathGetPathBoundingBox(CGPathRef path) { return path ? path->geometry().boundingBox() : CGRectNull(); }

// For a cubic from (0, 0) to (10, 0) with controls (0, 10) and (10, 10) this box is 10 high, while
// the tight one is 7.5.
CGRect CGPathGetBoundingBox(CGPathRef path) { return path ? path->geometry().controlPointBox() : CGRectNull(); }

bool CGPathContainsPoint(CGPathRef path, const CGAffineTransform* m, CGPoint point, bool eoFill) {
  if (!path) return false;
  return path->geometry().contains(transformOf(m).map(toQt(point)), eoFill);
}

}  // namespace coregraphics
