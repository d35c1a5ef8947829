/*
 * Strokes an outline path and keeps the colour, width and line type that steer it in a settings
 * dictionary. Draw gathers path and stroke state in the context and strokes last, since a stroke
 * uses the state in force at that moment.
 */
#include "model/borderSetter.h"

#include "bridge/cf/CoreFoundation.h"
#include "model/CGColorValue.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

namespace {

constexpr const char* kBorderColor = "borderColor";
constexpr const char* kWidth = "width";
constexpr const char* kBorderType = "borderType";

}  // namespace

borderSetter::borderSetter() : borderColor(CGColor::Black()) {}

void borderSetter::Draw(const CoreGraphics::contextPtr& c, const CoreGraphics::pathPtr& p, double scale) {
  if (!c) throw framework::NilObjectException("pageLayout.borderSetter.Draw: the context is nil");
  c->addPath(p);
  c->strokeColor(borderColor);
  const float w = float(scale * width);
  if (borderType == 1) {
    // Round caps lengthen each dash by half the line width at both ends: scale 2 and width 3 give
    // w = 6, so dashes of 0.3 become dots about 6.3 long.
    c->setLineCap(CoreGraphics::context::kCGLineCapRound);
    c->setLineDash(w / 20, w * 1.5f);
  } else if (borderType == 2) {
    c->setLineDash(w * 3, w * 3);
  }
  c->setLineWidth(w);
  c->strokePath();
}

CFDictionaryPtr borderSetter::getSettings() {
  auto d = std::make_shared<CFDictionary>();
  CGColorValue(d, kBorderColor, borderColor);
  CoreFoundation::Value(d, kWidth) = framework::Variant(width);
  CoreFoundation::Value(d, kBorderType) = framework::Variant(borderType);
  return d;
}

void borderSetter::setSettings(const CFDictionaryPtr& d) {
  // Read first, so a colour that raises leaves all three values as they were.
  borderColor = CGColorValue(d, kBorderColor);
  width = CoreFoundation::Value(d, kWidth, framework::Variant(width)).doubleValue();
  borderType = CoreFoundation::Value(d, kBorderType, framework::Variant(borderType)).int32Value();
}

}  // namespace pageLayout
