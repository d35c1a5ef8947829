/*
 * Paints a balloon behind its text and keeps the tail tip it points at. The tip is held in page
 * coordinates, while getPath works in the element's turned and scaled drawing space, so
 * tailInDrawingSpace converts it for a drawing and addTailTriangle can build on the result.
 * drawBackground asks the kind for its path and paints it, and the settings pair saves and
 * restores the tip along with the kind's own dictionary.
 */
#include "elements/textCaptionElement.h"

#include <algorithm>
#include <cmath>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "graphics/GeometrySavedForm.h"
#include "graphics/graphicsMath.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"

namespace pageLayout {

textCaptionElement::textCaptionElement() {
  border = std::make_shared<borderSetter>();
  fill = std::make_shared<fillSetter>();
}

void textCaptionElement::setTail(float distance, float angle) {
  const CoreGraphics::pointPtr tip = graphicsMath::convertLocation(center(), distance, angle);
  additionalPoints.clear();
  additionalPoints.push_back(tip);
}

void textCaptionElement::updateAdditionalPoint(int32_t index, const CoreGraphics::pointPtr& point) {
  // An index with no existing point is ignored, so a balloon without a tail does not gain one
  // here.
  if (index < 0 || size_t(index) >= additionalPoints.size()) return;
  additionalPoints[size_t(index)] = point;
}

bool textCaptionElement::tailInDrawingSpace(const paintAttributes& attributes, tailGeometry& tail) {
  if (additionalPoints.empty() || !additionalPoints[0]) return false;
  const CoreGraphics::pointPtr& tip = additionalPoints[0];
  const CoreGraphics::pointPtr middle = center();
  graphicsMath::distanceAndAngle m = graphicsMath::calcDistanceAndAngle(middle->X, middle->Y, tip->X, tip->Y);
  // A NaN direction would spread through convertLocation into the points of the path.
  if (std::isnan(m.angle)) m.angle = 0;
  tail.length = m.distance * attributes.scale;
  // The drawing space turns with the element: a tip at page angle 90 on a balloon turned by 30
  // lies at 60.
  tail.direction = m.angle - double(rotation());
  tail.centre = CoreGraphics::makePoint(attributes.bounds.width * 0.5f, attributes.bounds.height * 0.5f);
  return true;
}

void textCaptionElement::addTailTriangle(const CoreGraphics::pathPtr& path, const tailGeometry& tail,
                                         const CoreGraphics::rect& box) {
  // A 200 × 100 box gives 100 / 5 = 20, so the base is 40 across.
  const double halfBase = std::min(box.width, box.height) / 5.0;
  const CoreGraphics::pointPtr p1 = graphicsMath::convertLocation(tail.centre, halfBase, tail.direction + 90);
  const CoreGraphics::pointPtr p2 = graphicsMath::convertLocation(tail.centre, tail.length, tail.direction);
  const CoreGraphics::pointPtr p3 = graphicsMath::convertLocation(tail.centre, halfBase, tail.direction - 90);
  path->moveToPoint(p1->X, p1->Y);
  path->addLineToPoint(p2->X, p2->Y);
  path->addLineToPoint(p3->X, p3->Y);
  path->closeSubPath();
}

CFDictionaryPtr textCaptionElement::getBackgroundSettings() {
  auto d = std::make_shared<CFDictionary>();
  using CoreFoundation::Value;
  if (!additionalPoints.empty() && additionalPoints[0])
    Value(d, "tailPosition") = framework::Variant(CoreGraphics::asCFArray(additionalPoints[0]));
  if (CFDictionaryPtr own = getAdditionalCaptionSettings())
    Value(d, "additionalCaptionSettings") = framework::Variant(own);
  return d;
}

void textCaptionElement::setBackgroundSettings(const CFDictionaryPtr& d) {
  if (!d) throw framework::NilObjectException("pageLayout.textCaptionElement.setBackgroundSettings no settings");
  if (d->HasKey("tailPosition")) {
    CoreGraphics::pointPtr tip = CoreGraphics::pointFromCFArray(
        CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, "tailPosition", nullptr)));
    // The tip is parsed before the list is touched, so a raise there leaves the old points;
    // resize(1) then drops any extra ones.
    additionalPoints.resize(1);
    additionalPoints[0] = std::move(tip);
    if (!additionalPoints[0]) additionalPoints.clear();
  } else {
    additionalPoints.clear();
  }
  if (!d->HasKey("additionalCaptionSettings")) return;
  CFDictionaryPtr own =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(d, "additionalCaptionSettings", nullptr));
  if (own && handlesSetAdditionalCaptionSettings()) setAdditionalCaptionSettings(own);
}

void textCaptionElement::drawBackground(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  const double s = attributes.scale;
  const CoreGraphics::pathPtr outline = getPath(attributes);
  if (!outline) return;
  context->beginTransparencyLayerWithRect(growByStrokeReach(outline->boundingBox(), s));
  {
    // Ends the layer even when a Draw raises, which keeps begin and end paired.
    framework::ScopeExit endLayer([&] { context->endTransparencyLayer(); });
    if (border && border->width > 0) border->Draw(context, outline, s);
    // Filling after stroking lets an opaque fill hide the strokes inside the shape, so overlapping
    // balloon and tail read as one outline.
    if (fill) fill->Draw(context, outline, s);
  }
  if (shadow()) context->clearShadow();
}

}  // namespace pageLayout
