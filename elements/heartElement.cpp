/*
 * Traces the heart from fixed fractions of the box's width and height, so each axis stretches on
 * its own.
 */
#include "elements/heartElement.h"

namespace pageLayout {

CoreGraphics::pathPtr heartElement::createPath(const paintAttributes& attributes) {
  const double W = attributes.bounds.width, H = attributes.bounds.height;
  // A fraction of the width or the height, in single precision.
  auto x = [W](double f) { return float(f * W); };
  auto y = [H](double f) { return float(f * H); };
  const CoreGraphics::pathPtr shape = CoreGraphics::createPath();
  shape->moveToPoint(x(0.5), y(0.2));
  shape->addQuadCurveToPoint(x(0.5), 0, x(0.75), 0);
  shape->addQuadCurveToPoint(x(1), 0, x(1), y(0.3));
  // The first control point repeats the current point (W, 0.3 H), so the side leaves it straight
  // down, towards (W, 0.7 H), before bending in to the tip.
  shape->addCurveToPoint(x(1), y(0.3), x(1), y(0.7), x(0.5), y(0.9));
  shape->addCurveToPoint(0, y(0.7), 0, y(0.3), 0, y(0.3));
  shape->addQuadCurveToPoint(0, 0, x(0.25), 0);
  shape->addQuadCurveToPoint(x(0.5), 0, x(0.5), y(0.2));
  shape->closeSubPath();
  return shape;
}

}  // namespace pageLayout
