/*
 * Supplies the inherited painting with a new path holding the ellipse of attributes.bounds.
 */
#include "elements/ovalPiece.h"

namespace pageLayout {

CoreGraphics::pathPtr ovalPiece::createPath(const paintAttributes& attributes) {
  const CoreGraphics::pathPtr shape = CoreGraphics::createPath();
  shape->addOval(attributes.bounds);
  return shape;
}

}  // namespace pageLayout
