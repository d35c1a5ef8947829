/*
 * Draws a five-pointed star whose depth is set by one number, bevel, the inner radius as a
 * percentage of the outer. The settings and value methods read and write that same number, and
 * createPath uses it at each call.
 */
#include "elements/flexibleStar.h"

#include "elements/radialFrame.h"
#include "elements/shapeMeasures.h"

namespace pageLayout {

CoreGraphics::pathPtr flexibleStar::createPath(const paintAttributes& attributes) {
  const radialFrame circle(attributes.bounds);
  // With a radius of 40, a bevel of 50 puts the inner corners at 20; at 100 they lie on the outer
  // circle.
  const double outer = circle.radius(), inner = circle.radius() * (double(bevel) / 100);
  const CoreGraphics::pathPtr shape = CoreGraphics::createPath();
  for (int i = 0; i < 5; ++i) {
    // Tips stand at 36, 108, 180, 252 and 324 degrees, with an inner corner 36 degrees after each.
    const CoreGraphics::pointPtr tip = circle.at(outer, 72.0 * i + 36);
    if (i == 0)
      shape->moveToPoint(tip->X, tip->Y);
    else
      shape->addLineToPoint(tip->X, tip->Y);
    const CoreGraphics::pointPtr between = circle.at(inner, 72.0 * i + 72);
    shape->addLineToPoint(between->X, between->Y);
  }
  shape->closeSubPath();
  return shape;
}

CFDictionaryPtr flexibleStar::getShapeSettings() { return shapeMeasures::dictionary({{"bevel", bevel}}); }

void flexibleStar::setShapeSettings(const CFDictionaryPtr& settings) {
  bevel = shapeMeasures::read(settings, "bevel", bevel);
}

framework::Variant flexibleStar::getElementValue(const framework::String& name) {
  return shapeMeasures::bevelValue(name, bevel);
}

bool flexibleStar::setElementValue(const framework::String& name, const framework::Variant& value) {
  return shapeMeasures::setBevelValue(name, value, bevel);
}

}  // namespace pageLayout
