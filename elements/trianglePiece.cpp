/*
 * Builds the triangle's outline as a new closed path from the bounds on each call.
 */
#include "elements/trianglePiece.h"

namespace pageLayout {

CoreGraphics::pathPtr trianglePiece::createPath(const paintAttributes& attributes) {
  const CoreGraphics::rect& b = attributes.bounds;
  const CoreGraphics::pathPtr shape = CoreGraphics::createPath();
  // Sums are taken in double and narrowed to float once, at the end.
  shape->moveToPoint(b.x, float(double(b.y) + double(b.height)));
  shape->addLineToPoint(float(double(b.x) + double(b.width) / 2), b.y);
  shape->addLineToPoint(float(double(b.x) + double(b.width)), float(double(b.y) + double(b.height)));
  shape->closeSubPath();
  return shape;
}

}  // namespace pageLayout
