#pragma once
// Core Graphics geometry: points, sizes, rectangles and affine transforms.
// CGFloat is a double, as on 64-bit systems; callers that keep 32-bit
// geometry narrow at their own boundary.
//
// A transform (a, b, c, d, tx, ty) maps (x, y) to
// (a·x + c·y + tx, b·x + d·y + ty). Concatenation applies the first
// transform, then the second.
#include <cmath>
#include <limits>

#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace coregraphics {

using CGFloat = double;

struct CGPoint {
  CGFloat x = 0;
  CGFloat y = 0;
};

struct CGSize {
  CGFloat width = 0;
  CGFloat height = 0;
};

struct CGRect {
  CGPoint origin;
  CGSize size;
};

struct CGAffineTransform {
  CGFloat a = 0;
  CGFloat b = 0;
  CGFloat c = 0;
  CGFloat d = 0;
  CGFloat tx = 0;
  CGFloat ty = 0;
};

inline CGPoint CGPointMake(CGFloat x, CGFloat y) { return CGPoint{x, y}; }
inline CGSize CGSizeMake(CGFloat width, CGFloat height) { return CGSize{width, height}; }
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
  return CGRect{CGPoint{x, y}, CGSize{width, height}};
}

// The null rectangle: origin at +infinity, size 0 (what an empty path or an
// empty intersection gives).
inline CGRect CGRectNull() {
  constexpr CGFloat inf = std::numeric_limits<CGFloat>::infinity();
  return CGRectMake(inf, inf, 0, 0);
}
inline CGRect CGRectZero() { return CGRect{}; }
bool CGRectIsNull(const CGRect& r);
// Null, or a width or height of 0.
bool CGRectIsEmpty(const CGRect& r);
// A negative width or height moved into the origin.
CGRect CGRectStandardize(const CGRect& r);
CGFloat CGRectGetMinX(const CGRect& r);
CGFloat CGRectGetMaxX(const CGRect& r);
CGFloat CGRectGetMinY(const CGRect& r);
CGFloat CGRectGetMaxY(const CGRect& r);
CGFloat CGRectGetWidth(const CGRect& r);
CGFloat CGRectGetHeight(const CGRect& r);
// The smallest rectangle with whole-number edges holding r; null stays null.
CGRect CGRectIntegral(const CGRect& r);
// The null rectangle when the two do not overlap.
CGRect CGRectIntersection(const CGRect& a, const CGRect& b);
bool CGRectEqualToRect(const CGRect& a, const CGRect& b);

inline CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty) {
  return CGAffineTransform{a, b, c, d, tx, ty};
}
inline CGAffineTransform CGAffineTransformIdentity() { return CGAffineTransform{1, 0, 0, 1, 0, 0}; }
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
// (cos, sin, −sin, cos, 0, 0) of the angle in radians.
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle);
// t1, then t2.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2);
// t unchanged when it cannot be inverted.
CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t);
bool CGAffineTransformIsIdentity(const CGAffineTransform& t);
bool CGAffineTransformEqualToTransform(const CGAffineTransform& a, const CGAffineTransform& b);
CGPoint CGPointApplyAffineTransform(const CGPoint& p, const CGAffineTransform& t);
// The bounding box of the transformed rectangle.
CGRect CGRectApplyAffineTransform(const CGRect& r, const CGAffineTransform& t);

// Between Core Graphics and Qt values (same conventions, no flipping).
inline QPointF toQt(const CGPoint& p) { return QPointF(p.x, p.y); }
inline CGPoint fromQt(const QPointF& p) { return CGPoint{p.x(), p.y()}; }
inline QRectF toQt(const CGRect& r) { return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height); }
inline CGRect fromQt(const QRectF& r) { return CGRectMake(r.x(), r.y(), r.width(), r.height()); }
inline QTransform toQt(const CGAffineTransform& t) { return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty); }
inline CGAffineTransform fromQt(const QTransform& t) {
  return CGAffineTransform{t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
}

}  // namespace coregraphics
