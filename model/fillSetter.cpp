/*
 * Fills a path with one colour or with a linear gradient between two, and saves and loads the
 * values that choose between them. The gradient object is cached between draws and depends on the
 * two colours alone, so the colour setters drop it and the next gradient draw rebuilds it.
 * Direction and style can change freely without touching the cache.
 */
#include "model/fillSetter.h"

#include <algorithm>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "graphics/graphicsMath.h"
#include "model/CGColorValue.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

namespace {

// Saving and loading share these keys. They differ from the element's named values, which use
// "fillSecondColor" and "fillGradientDirection".
constexpr const char* kFillColor = "fillColor";
constexpr const char* kGradientDirection = "gradientDirection";
constexpr const char* kSecondFillColor = "secondFillColor";
constexpr const char* kStyle = "style";

// Extends the first colour before the start and the last past the end.
constexpr int32_t kExtendBothWays = 3;

// The point with each coordinate held inside the box.
CoreGraphics::pointPtr clampedInto(const CoreGraphics::pointPtr& p, const CoreGraphics::rect& b) {
  const float right = b.x + b.width, bottom = b.y + b.height;
  return CoreGraphics::makePoint(std::max(std::min(p->X, right), b.x), std::max(std::min(p->Y, bottom), b.y));
}

}  // namespace

fillSetter::fillSetter() {
  fillColor(CGColor::White());
  secondFillColor(CGColor::Black());
}

void fillSetter::fillColor(const CGColorPtr& color) {
  mfillColor = color;
  gradientCache = nullptr;
}

void fillSetter::secondFillColor(const CGColorPtr& color) {
  msecondFillColor = color;
  gradientCache = nullptr;
}

void fillSetter::Draw(const CoreGraphics::contextPtr& c, const CoreGraphics::pathPtr& p, double) {
  // Tested before the context, so an unknown style draws nothing and raises nothing even when the
  // context is nil.
  if (style != 0 && style != 1) return;
  if (!c) throw framework::NilObjectException("pageLayout.fillSetter.Draw: the context is nil");
  if (style == 0) {
    c->addPath(p);
    c->fillColor(mfillColor);
    c->fillPath();
    return;
  }
  if (!p) throw framework::NilObjectException("pageLayout.fillSetter.Draw: the path is nil");
  if (!gradientCache) {
    auto colours = std::make_shared<CFArray>();
    // The second colour goes in first, so it lies at the start point, the end that
    // gradientDirection points to; the fill colour lies opposite.
    colours->AddValue(msecondFillColor);
    colours->AddValue(mfillColor);
    gradientCache = std::make_shared<CoreGraphics::gradient>(colours);
  }
  const CoreGraphics::rect b = p->boundingBox();
  const float right = b.x + b.width, bottom = b.y + b.height;
  // Half the diagonal reaches the box's edge or beyond in every direction, and clamping then pulls
  // the point back. For a 30 × 40 box at the origin r is 25: going along +y from the centre (15,
  // 20) gives (15, 45), clamped to (15, 40).
  const float r = graphicsMath::distance(b.x, b.y, right, bottom) / 2;
  const CoreGraphics::pointPtr centre = CoreGraphics::makePoint(b.x + b.width * 0.5f, b.y + b.height * 0.5f);
  const CoreGraphics::pointPtr start = clampedInto(graphicsMath::convertLocation(centre, r, gradientDirection), b);
  const CoreGraphics::pointPtr end =
      clampedInto(graphicsMath::convertLocation(centre, r, double(gradientDirection) + 180), b);
  // The clip confines the gradient, which extends past both ends, to the path; restoring the state
  // keeps that clip from affecting later drawing.
  c->saveState();
  c->addPath(p);
  c->clipToPath();
  gradientCache->drawLinear(c, start, end, kExtendBothWays);
  c->restoreState();
}

CFDictionaryPtr fillSetter::getSettings() {
  auto d = std::make_shared<CFDictionary>();
  CGColorValue(d, kFillColor, mfillColor);
  CoreFoundation::Value(d, kGradientDirection) = framework::Variant(gradientDirection);
  CGColorValue(d, kSecondFillColor, msecondFillColor);
  CoreFoundation::Value(d, kStyle) = framework::Variant(style);
  return d;
}

void fillSetter::setSettings(const CFDictionaryPtr& d) {
  // Going through the setters also drops the cached gradient. Direction and style fall back to
  // their current values when absent, while the colours are read without a fallback. Values are
  // stored one by one, so an exception midway leaves the earlier ones replaced.
  fillColor(CGColorValue(d, kFillColor));
  gradientDirection = CoreFoundation::Value(d, kGradientDirection, framework::Variant(gradientDirection)).int32Value();
  secondFillColor(CGColorValue(d, kSecondFillColor));
  style = CoreFoundation::Value(d, kStyle, framework::Variant(style)).int32Value();
}

}  // namespace pageLayout
