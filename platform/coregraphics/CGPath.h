#pragma once
// Core Graphics paths over QPainterPath. A path always fills by the
// non-zero winding rule unless a call asks for even-odd, and keeps its own
// current point: with none, segments add nothing (Qt would start at 0, 0).
//
// Every call that takes a transform applies it (when not NULL) to the
// geometry before adding it. Calls with a NULL path do nothing and answer
// zeros (the null rectangle for bounding boxes).
#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGGeometry.h"

namespace coregraphics {

// The geometry of a path in its own space, shared by path objects and by
// the current path of a context.
class PathGeometry {
 public:
  PathGeometry();
  const QPainterPath& painterPath() const { return path_; }
  // No element at all (a lone move-to is an element).
  bool isEmpty() const { return !hasElements_; }
  bool hasCurrentPoint() const { return hasCurrent_; }
  QPointF currentPoint() const { return current_; }

  // The points are in this path's space (already transformed).
  void moveTo(const QPointF& p);
  void lineTo(const QPointF& p);
  void quadTo(const QPointF& control, const QPointF& p);
  void cubicTo(const QPointF& control1, const QPointF& control2, const QPointF& p);
  void closeSubpath();
  // Appends every subpath of `other` mapped by `m`; the current point
  // becomes other's (mapped).
  void append(const PathGeometry& other, const QTransform& m);
  void clear();

  // The constructions below build their geometry in the caller's space and
  // map each point by `m` (caller space to path space).
  // (x, y) → (x + w, y) → (x + w, y + h) → (x, y + h), closed.
  void addRect(const QRectF& r, const QTransform& m);
  // The inscribed ellipse, four cubic arcs turning the same way as addRect,
  // starting at the rectangle's right edge, closed.
  void addEllipse(const QRectF& r, const QTransform& m);
  // PostScript's arct: a line from the current point to the first tangent
  // point, then the arc of the given radius tangent to both lines, as cubic
  // arcs. Collinear points, coinciding points, a radius ≤ 0, and points or
  // a radius that are not finite give a line to p1. The radius is never limited. Nothing happens without a current
  // point.
  void arcToPoint(const QPointF& p1, const QPointF& p2, double radius, const QTransform& m);

  // The tight box of every point of the path (control points not counted);
  // CGRectNull for an empty path.
  CGRect boundingBox() const;
  // The box holding every point, control points included.
  CGRect controlPointBox() const;
  bool contains(const QPointF& p, bool evenOdd) const;

 private:
  void ensureSubpath();

  QPainterPath path_;
  bool hasElements_ = false;
  bool hasCurrent_ = false;
  bool needsMove_ = false;
  QPointF current_;
};

class PathObject : public corefoundation::CFObject {
 public:
  PathObject();
  PathGeometry& geometry() { return geometry_; }
  const PathGeometry& geometry() const { return geometry_; }

  bool isEqual(const corefoundation::CFObject& other) const override;
  std::string description() const override;

 private:
  PathGeometry geometry_;
};
using CGPathRef = const PathObject*;
using CGMutablePathRef = PathObject*;

corefoundation::CFTypeID CGPathGetTypeID();
CGMutablePathRef CGPathCreateMutable();
// New paths with the same geometry (the caller owns them).
CGPathRef CGPathCreateCopy(CGPathRef path);
CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path);
// NULL-safe retain and release.
CGPathRef CGPathRetain(CGPathRef path);
void CGPathRelease(CGPathRef path);

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx, CGFloat cpy, CGFloat x,
                               CGFloat y);
void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                           CGFloat cp2y, CGFloat x, CGFloat y);
void CGPathAddArcToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x1, CGFloat y1, CGFloat x2,
                         CGFloat y2, CGFloat radius);
void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
void CGPathAddPath(CGMutablePathRef path, const CGAffineTransform* m, CGPathRef other);
void CGPathCloseSubpath(CGMutablePathRef path);

bool CGPathIsEmpty(CGPathRef path);
// (0, 0) when the path has no current point.
CGPoint CGPathGetCurrentPoint(CGPathRef path);
// Tight box; CGRectNull for an empty path.
CGRect CGPathGetPathBoundingBox(CGPathRef path);
// Control points included; CGRectNull for an empty path.
CGRect CGPathGetBoundingBox(CGPathRef path);
// The point is mapped by m first.
bool CGPathContainsPoint(CGPathRef path, const CGAffineTransform* m, CGPoint point, bool eoFill);

}  // namespace coregraphics
