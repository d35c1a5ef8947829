/*
 * Derives a tooth count from bevel and walks once round a radialFrame circle, alternating tips and
 * notches. The count is worked out anew for each path, so bevel is the single value to save or
 * change.
 */
#include "elements/sealPiece.h"

#include <algorithm>

#include "elements/radialFrame.h"
#include "elements/shapeMeasures.h"

namespace pageLayout {

// A measure of 30 gives 50 / 3, so 16 teeth. The lower limit of 1.0 keeps zero and negative
// measures from reaching the division.
int32_t sealPiece::toothCount(int32_t measure) {
  // At most 50, so the conversion cannot overflow.
  return int32_t(50.0 / std::max(double(measure) / 10, 1.0));
}

CoreGraphics::pathPtr sealPiece::createPath(const paintAttributes& attributes) {
  const int32_t teeth = toothCount(bevel);
  // This must come before step, which divides by the count.
  if (teeth <= 0) return nullptr;
  const radialFrame circle(attributes.bounds);
  const double tip = circle.radius(), notch = circle.radius() * 0.9;
  const double step = 360.0 / teeth;
  const CoreGraphics::pathPtr shape = CoreGraphics::createPath();
  const CoreGraphics::pointPtr first = circle.at(tip, 0);
  shape->moveToPoint(first->X, first->Y);
  for (int32_t i = 0; i < teeth; ++i) {
    // moveToPoint has already placed the first tip, so the pass for 0 adds just its notch.
    if (i > 0) {
      const CoreGraphics::pointPtr point = circle.at(tip, step * i);
      shape->addLineToPoint(point->X, point->Y);
    }
    // A notch lies half a step past its tip: with 50 teeth the step is 7.2° and the first notch is
    // at 3.6°.
    const CoreGraphics::pointPtr between = circle.at(notch, step * i + step * 0.5);
    shape->addLineToPoint(between->X, between->Y);
  }
  shape->closeSubPath();
  return shape;
}

CFDictionaryPtr sealPiece::getShapeSettings() { return shapeMeasures::dictionary({{"bevel", bevel}}); }

void sealPiece::setShapeSettings(const CFDictionaryPtr& settings) {
  bevel = shapeMeasures::read(settings, "bevel", bevel);
}

framework::Variant sealPiece::getElementValue(const framework::String& name) {
  return shapeMeasures::bevelValue(name, bevel);
}

bool sealPiece::setElementValue(const framework::String& name, const framework::Variant& value) {
  return shapeMeasures::setBevelValue(name, value, bevel);
}

}  // namespace pageLayout
