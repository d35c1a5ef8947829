#pragma once
// How an element's outline path is filled: a solid colour, or a linear
// gradient of two colours at an angle. Saved under the element's "fill".
#include "graphics/CGColor.h"
#include "graphics/context.h"
#include "graphics/gradient.h"
#include "graphics/path.h"
#include "model/serializableObject.h"

namespace pageLayout {

class fillSetter;
using fillSetterPtr = std::shared_ptr<fillSetter>;

class fillSetter : public serializableObject {
 public:
  // A new identifier; white fill colour, black second colour, solid.
  fillSetter();

  // 0 solid colour; 1 two-colour linear gradient; anything else paints
  // nothing.
  int32_t style = 0;
  // The gradient's direction in degrees (graphicsMath's convention).
  int32_t gradientDirection = 0;

  const CGColorPtr& fillColor() const { return mfillColor; }
  // Assigning a colour drops the gradient made from the old ones.
  void fillColor(const CGColorPtr& color);
  const CGColorPtr& secondFillColor() const { return msecondFillColor; }
  void secondFillColor(const CGColorPtr& color);

  // Paints the path: solid fills it with the fill colour (non-zero winding;
  // the fill colour stays set); the gradient clips to it and draws from the
  // second colour at the start to the fill colour at the end, along the
  // direction across the path's box, extended both ways, leaving the
  // context as it found it. The scale is not used. A nil context or path
  // raises NilObjectException, except for a style that paints nothing.
  void Draw(const CoreGraphics::contextPtr& c, const CoreGraphics::pathPtr& p, double scale);

  // The gradient the gradient paints use: nil until the first one, and
  // again after either colour is assigned.
  const CoreGraphics::gradientPtr& cachedGradient() const { return gradientCache; }

  std::string className() const override { return "pageLayout.fillSetter"; }

 protected:
  // "fillColor", "gradientDirection", "secondFillColor", "style".
  CFDictionaryPtr getSettings() override;
  // Read in that order: the colours are required (a missing or unreadable
  // one raises, keys read before it stay applied); the numbers keep their
  // values when absent.
  void setSettings(const CFDictionaryPtr& d) override;

 private:
  CGColorPtr mfillColor;
  CGColorPtr msecondFillColor;
  CoreGraphics::gradientPtr gradientCache;  // made on the first gradient paint
};

}  // namespace pageLayout
