#pragma once
// How an element's outline path is stroked: colour, width and line style.
// Saved under the element's "border".
#include "graphics/CGColor.h"
#include "graphics/context.h"
#include "graphics/path.h"
#include "model/serializableObject.h"

namespace pageLayout {

class borderSetter;
using borderSetterPtr = std::shared_ptr<borderSetter>;

class borderSetter : public serializableObject {
 public:
  // A new identifier; width 1, black, solid.
  borderSetter();

  // Before the drawing scale.
  double width = 1.0;
  CGColorPtr borderColor;
  // 0 solid, 1 dots, 2 dashes.
  int32_t borderType = 0;

  // Strokes the path at width × scale (single precision): dots are round
  // caps w ÷ 20 on and 1.5 w off, dashes 3 w on and 3 w off; other types
  // stroke with the dash already in force. Nothing is saved or restored:
  // stroke colour, cap, dash and width stay set. A nil context or path
  // raises NilObjectException.
  void Draw(const CoreGraphics::contextPtr& c, const CoreGraphics::pathPtr& p, double scale);

  std::string className() const override { return "pageLayout.borderSetter"; }

 protected:
  // "borderColor", "width", "borderType".
  CFDictionaryPtr getSettings() override;
  // The colour is required; the numbers keep their values when absent.
  void setSettings(const CFDictionaryPtr& d) override;
};

}  // namespace pageLayout
