/*
 * Computes rectangle edges, intersections and bounding boxes, and builds, joins, inverts and
 * applies affine transforms, all in doubles. The functions share no state: they leave their
 * arguments alone and return new values. A rectangle may arrive with a negative size, so the code
 * that needs true edges passes it through CGRectStandardize first. The null rectangle is marked by
 * an infinite origin, and is tested for before arithmetic that would turn it into NaN.
 */
#include "platform/coregraphics/CGGeometry.h"

#include <algorithm>

namespace coregraphics {

bool CGRectIsNull(const CGRect& r) { return std::isinf(r.origin.x) || std::isinf(r.origin.y); }

// Only an exact 0 counts: a width of -4 is not empty, since it standardizes to 4.
bool CGRectIsEmpty(const CGRect& r) { return CGRectIsNull(r) || r.size.width == 0 || r.size.height == 0; }

CGRect CGRectStandardize(const CGRect& r) {
  CGRect s = r;
  if (s.size.width < 0) {
    // The origin moves while the width is still negative: x 10 with width -4 becomes x 6 with
    // width 4. Negating first would move it the wrong way.
    s.origin.x += s.size.width;
    s.size.width = -s.size.width;
  }
  if (s.size.height < 0) {
    s.origin.y += s.size.height;
    s.size.height = -s.size.height;
  }
  return s;
}

CGFloat CGRectGetMinX(const CGRect& r) { return CGRectStandardize(r).origin.x; }
CGFloat CGRectGetMinY(const CGRect& r) { return CGRectStandardize(r).origin.y; }
CGFloat CGRectGetMaxX(const CGRect& r) {
  const CGRect s = CGRectStandardize(r);
  return s.origin.x + s.size.width;
}
CGFloat CGRectGetMaxY(const CGRect& r) {
  const CGRect s = CGRectStandardize(r);
  return s.origin.y + s.size.height;
}
CGFloat CGRectGetWidth(const CGRect& r) { return std::abs(r.size.width); }
CGFloat CGRectGetHeight(const CGRect& r) { return std::abs(r.size.height); }

CGRect CGRectIntegral(const CGRect& r) {
  if (CGRectIsNull(r)) return r;
  const CGRect s = CGRectStandardize(r);
  const CGFloat x = std::floor(s.origin.x);
  const CGFloat y = std::floor(s.origin.y);
  // The size comes from the rounded edges, not from rounding the size: x 0.5 with width 1 spans
  // 0.5 to 1.5, so it becomes 0 to 2, width 2.
  return CGRectMake(x, y, std::ceil(s.origin.x + s.size.width) - x, std::ceil(s.origin.y + s.size.height) - y);
}

CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
  if (CGRectIsNull(a) || CGRectIsNull(b)) return CGRectNull();
  const CGFloat left = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
  const CGFloat right = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
  const CGFloat bottom = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
  const CGFloat top = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
  // The comparison is strict, so rectangles that merely touch give a zero-width or zero-height
  // result at the shared edge, which is empty but not null.
  if (right < left || top < bottom) return CGRectNull();
  return CGRectMake(left, bottom, right - left, top - bottom);
}

bool CGRectEqualToRect(const CGRect& a, const CGRect& b) {
  const CGRect s = CGRectStandardize(a);
  const CGRect t = CGRectStandardize(b);
  return s.origin.x == t.origin.x && s.origin.y == t.origin.y && s.size.width == t.size.width &&
         s.size.height == t.size.height;
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle) {
  const CGFloat c = std::cos(angle);
  const CGFloat s = std::sin(angle);
  return {c, s, -s, c, 0, 0};
}

// Order matters: a translation by 10 and then a scale by 2 gives tx 20, while the scale first
// gives tx 10.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2) {
  return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,           t1.c * t2.a + t1.d * t2.c,
          t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t) {
  const CGFloat det = t.a * t.d - t.b * t.c;
  // A NaN or infinite determinant is turned away along with 0, so callers cannot tell from the
  // result alone that inversion failed.
  if (det == 0 || !std::isfinite(det)) return t;
  return {
      t.d / det, -t.b / det, -t.c / det, t.a / det, (t.c * t.ty - t.d * t.tx) / det, (t.b * t.tx - t.a * t.ty) / det};
}

bool CGAffineTransformEqualToTransform(const CGAffineTransform& a, const CGAffineTransform& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool CGAffineTransformIsIdentity(const CGAffineTransform& t) {
  return CGAffineTransformEqualToTransform(t, CGAffineTransformIdentity());
}

CGPoint CGPointApplyAffineTransform(const CGPoint& p, const CGAffineTransform& t) {
  return CGPoint{t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

CGRect CGRectApplyAffineTransform(const CGRect& r, const CGAffineTransform& t) {
  // An infinite origin times a zero coefficient would be NaN, so null returns early.
  if (CGRectIsNull(r)) return r;
  const CGRect s = CGRectStandardize(r);
  // All four corners are needed because rotation or skew can make any of them an extreme: a
  // quarter turn takes the unit square at the origin to x -1 to 0, y 0 to 1.
  const CGPoint corners[4] = {
      CGPointApplyAffineTransform(s.origin, t),
      CGPointApplyAffineTransform(CGPointMake(s.origin.x + s.size.width, s.origin.y), t),
      CGPointApplyAffineTransform(CGPointMake(s.origin.x, s.origin.y + s.size.height), t),
      CGPointApplyAffineTransform(CGPointMake(s.origin.x + s.size.width, s.origin.y + s.size.height), t),
  };
  CGFloat minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const CGPoint& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace coregraphics
