/*
 * Builds and queries a Core Graphics path by passing calls on to CGPath functions, with the held
 * path fetched anew through pathRef for each call. The round rectangle and the two corner methods
 * are put together from other methods here. Coordinates are handed over as floats, and boundingBox
 * narrows the CGFloat results back to float. Lines, arcs and curves continue from the current
 * point, so a subpath starts with moveToPoint.
 */
#include "graphics/path.h"

#include "platform/framework/Exceptions.h"

namespace cg = coregraphics;

namespace CoreGraphics {

namespace {

cg::CGRect cgRect(const rect& r) { return cg::CGRectMake(r.x, r.y, r.width, r.height); }

}  // namespace

// A handle of another type counts as none.
cg::CGMutablePathRef path::pathRef() const { return corefoundation::cf_cast<cg::PathObject>(Handle()); }

void path::addRect(const rect& r) { cg::CGPathAddRect(pathRef(), nullptr, cgRect(r)); }

void path::addOval(const rect& r) { cg::CGPathAddEllipseInRect(pathRef(), nullptr, cgRect(r)); }

void path::moveToPoint(float x, float y) { cg::CGPathMoveToPoint(pathRef(), nullptr, x, y); }

void path::addLineToPoint(float x, float y) { cg::CGPathAddLineToPoint(pathRef(), nullptr, x, y); }

void path::addPath(const pathPtr& other) {
  if (!other) throw framework::NilObjectException("CoreGraphics.path.addPath: the path is nil");
  cg::CGPathAddPath(pathRef(), nullptr, other->pathRef());
}

void path::closeSubPath() { cg::CGPathCloseSubpath(pathRef()); }

rect path::boundingBox() const {
  // CGPathGetBoundingBox would count the control points of curves as well and could give a larger
  // box.
  const cg::CGRect box = cg::CGPathGetPathBoundingBox(pathRef());
  return makeRect(float(box.origin.x), float(box.origin.y), float(box.size.width), float(box.size.height));
}

bool path::containsPoint(const pointPtr& p) const {
  if (!p) throw framework::NilObjectException("CoreGraphics.path.containsPoint: the point is nil");
  return cg::CGPathContainsPoint(pathRef(), nullptr, cg::CGPointMake(p->X, p->Y), false);
}

// With the rectangle (0, 0, 100, 50) and radius 10 the pen starts at (10, 0), runs to (90, 0),
// turns to (100, 10), and so on round to (10, 0).
void path::addRoundRect(const rect& r, float radius) {
  const float x = r.x, y = r.y, w = r.width, h = r.height;
  moveToPoint(x + radius, y);
  addLineToPoint(x + (w - radius), y);
  // The first point is the corner itself and the second gives the direction of the next side. At a
  // right angle the arc ends one radius past the corner, where the next line starts.
  addArcToPoint(x + w, y, x + w, y + radius, radius);
  addLineToPoint(x + w, (y + h) - radius);
  addArcToPoint(x + w, y + h, (x + w) - radius, y + h, radius);
  addLineToPoint(x + radius, y + h);
  addArcToPoint(x, y + h, x, (y + h) - radius, radius);
  addLineToPoint(x, y + radius);
  addArcToPoint(x, y, x + radius, y, radius);
}

void path::addArcToPoint(float x1, float y1, float x2, float y2, float radius) {
  cg::CGPathAddArcToPoint(pathRef(), nullptr, x1, y1, x2, y2, radius);
}

void path::addQuadCurveToPoint(float cpx, float cpy, float x, float y) {
  cg::CGPathAddQuadCurveToPoint(pathRef(), nullptr, cpx, cpy, x, y);
}

void path::addCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y) {
  cg::CGPathAddCurveToPoint(pathRef(), nullptr, cp1x, cp1y, cp2x, cp2y, x, y);
}

// A box with y 10 and height 30 gives y 40. An empty path gives infinite coordinates.
pointPtr path::BottomLeft() const {
  const rect box = boundingBox();
  return makePoint(box.x, box.y + box.height);
}

pointPtr path::TopLeft() const {
  const rect box = boundingBox();
  return makePoint(box.x, box.y);
}

// CGPathCreateMutable returns an owned reference, so the wrapper takes it over without a further
// retain.
pathPtr createPath() { return std::make_shared<path>(cg::CGPathCreateMutable(), false); }

}  // namespace CoreGraphics
