/*
 * Builds the outline the simple shape paints: one rectangle, the drawing's bounds unchanged.
 */
#include "elements/squarePiece.h"

namespace pageLayout {

CoreGraphics::pathPtr squarePiece::createPath(const paintAttributes& attributes) {
  const CoreGraphics::pathPtr shape = CoreGraphics::createPath();
  shape->addRect(attributes.bounds);
  return shape;
}

}  // namespace pageLayout
