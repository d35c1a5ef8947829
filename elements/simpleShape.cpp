/*
 * Paints a shape from the path its kind supplies, and nests the kind's measures inside the element
 * settings. Paint calls createPath once and uses that path for the shadow layer's bounds, the fill
 * and the stroke, so the three agree.
 */
#include "elements/simpleShape.h"

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"

namespace pageLayout {

simpleShape::simpleShape() {
  border = std::make_shared<borderSetter>();
  fill = std::make_shared<fillSetter>();
}

void simpleShape::Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  const double s = attributes.scale;
  const CoreGraphics::pathPtr shape = createPath(attributes);
  // Leaving before the shadow is set means a shape without a path does not touch the context here.
  if (!shape) return;
  const bool shadowed = shadow();
  if (shadowed) {
    setShadow(context, s);
    context->beginTransparencyLayerWithRect(growByStrokeReach(shape->boundingBox(), s));
  }
  // The guard ends the layer on every way out, the exceptions below included, so begin and end
  // stay paired.
  framework::ScopeExit endLayer([&] {
    if (shadowed) context->endTransparencyLayer();
  });
  if (fill) {
    fill->Draw(context, shape, s);
  } else {
    if (!border) throw framework::NilObjectException("pageLayout.simpleShape.Paint the shape has no border");
    context->fillColor(border->borderColor);
    context->addPath(shape);
    context->fillPath();
  }
  // The branch with a fill has not looked at the border yet, so it is checked here before its
  // width is read.
  if (!border) throw framework::NilObjectException("pageLayout.simpleShape.Paint the shape has no border");
  if (border->width > 0) border->Draw(context, shape, s);
}

CFDictionaryPtr simpleShape::getElementSettings() {
  auto settings = std::make_shared<CFDictionary>();
  if (CFDictionaryPtr own = getShapeSettings())
    CoreFoundation::Value(settings, "shapeSettings") = framework::Variant(own);
  return settings;
}

void simpleShape::setElementSettings(const CFDictionaryPtr& settings) {
  if (!settings || !settings->HasKey("shapeSettings") || !handlesSetShapeSettings()) return;
  setShapeSettings(
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(settings, "shapeSettings", nullptr)));
}

}  // namespace pageLayout
