/*
 * Draws the box with corners rounded by Arc and leaves saving, loading and named access to the
 * shapeMeasures helpers. The same measure is "arc" in the settings but "bevel" as a named value.
 */
#include "elements/roundRectangleElement.h"

#include <algorithm>

#include "elements/shapeMeasures.h"

namespace pageLayout {

CoreGraphics::pathPtr roundRectangleElement::createPath(const paintAttributes& attributes) {
  const CoreGraphics::rect& b = attributes.bounds;
  // Arc is an integer, so without the cast Arc / 100 would be 0 for 0 to 99. A 200 by 80 box at 50
  // gives radius 20.
  const float radius = float(double(std::min(b.width, b.height)) / 2 * (double(Arc) / 100));
  const CoreGraphics::pathPtr shape = CoreGraphics::createPath();
  shape->addRoundRect(b, radius);
  return shape;
}

CFDictionaryPtr roundRectangleElement::getShapeSettings() { return shapeMeasures::dictionary({{"arc", Arc}}); }

void roundRectangleElement::setShapeSettings(const CFDictionaryPtr& settings) {
  Arc = shapeMeasures::read(settings, "arc", Arc);
}

framework::Variant roundRectangleElement::getElementValue(const framework::String& name) {
  return shapeMeasures::bevelValue(name, Arc);
}

bool roundRectangleElement::setElementValue(const framework::String& name, const framework::Variant& value) {
  return shapeMeasures::setBevelValue(name, value, Arc);
}

}  // namespace pageLayout
