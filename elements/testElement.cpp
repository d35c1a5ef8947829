/*
 * Turns a press or drag into the control point that createPath reads to place the square.
 */
#include "elements/testElement.h"

namespace pageLayout {

testElement::testElement() { handleContentMouseEvents = true; }

CoreGraphics::pathPtr testElement::createPath(const paintAttributes& attributes) {
  if (!dot) return nullptr;
  const double s = attributes.scale;
  const CoreGraphics::pathPtr square = CoreGraphics::createPath();
  // The 10 comes off after scaling: dot (30, 40) at scale 2 gives a corner at (50, 70).
  square->addRect(CoreGraphics::makeRect(float(double(dot->X) * s - 10), float(double(dot->Y) * s - 10), 20, 20));
  return square;
}

void testElement::mouseDown(const CoreGraphics::pointPtr& point, double scale) {
  (void)scale;
  dot = point;
}

bool testElement::mouseDrag(const CoreGraphics::pointPtr& point, double scale) {
  (void)scale;
  dot = point;
  return false;
}

}  // namespace pageLayout
