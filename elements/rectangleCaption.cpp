/*
 * Keeps one corner measure, Bevel, and draws it into the balloon's outline. The saved settings and
 * the named value write the same field, and getPath reads it at each call, so a change shows in
 * the next path built.
 */
#include "elements/rectangleCaption.h"

#include <algorithm>

#include "bridge/cf/CoreFoundation.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

framework::String rectangleCaption::title(const std::string& language) {
  return framework::Localized::lookup("rectangleCaption.title", "Rectangle Caption", language);
}

CFDictionaryPtr rectangleCaption::getAdditionalCaptionSettings() {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "bevel") = framework::Variant(Bevel);
  return d;
}

void rectangleCaption::setAdditionalCaptionSettings(const CFDictionaryPtr& settings) {
  Bevel = CoreFoundation::Value(settings, "bevel", framework::Variant(Bevel)).singleValue();
}

framework::Variant rectangleCaption::getTextKindValue(const framework::String& name) {
  if (name == "bevel") return framework::Variant(Bevel);
  return {};
}

bool rectangleCaption::setTextKindValue(const framework::String& name, const framework::Variant& value) {
  if (!(name == "bevel")) return false;
  Bevel = value.singleValue();
  return true;
}

CoreGraphics::pathPtr rectangleCaption::getPath(const paintAttributes& attributes) {
  tailGeometry tail;
  if (!tailInDrawingSpace(attributes, tail)) return nullptr;
  const CoreGraphics::rect& box = attributes.bounds;
  CoreGraphics::pathPtr outline = CoreGraphics::createPath();
  // Exactly 0 takes the plain rectangle; any other value, negative ones included, goes to the
  // rounded one.
  if (Bevel == 0) {
    outline->addRect(box);
  } else {
    // Bevel is a float, so the division by 100 keeps its fraction: a 200 by 80 box at Bevel 50
    // gives 40 × 0.5, a radius of 20.
    outline->addRoundRect(box, (std::min(box.width, box.height) / 2) * (Bevel / 100));
  }
  addTailTriangle(outline, tail, box);
  return outline;
}

}  // namespace pageLayout
