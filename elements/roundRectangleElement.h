#pragma once
// The rounded rectangle. Arc is the corner rounding as a percentage of the
// largest radius, half the shorter side: 0 gives square corners, 50 a
// radius of a quarter of the shorter side, 100 half-circle ends. No range
// is checked: a negative Arc or one above 100 is stored, saved and drawn
// as computed.
//
// Shape settings {"arc": Arc}; a missing "arc" keeps Arc. Named value
// "bevel": Arc as an integer; a write converts to a 32-bit integer and
// answers true. Any other name the element base does not know reads as
// the Boolean false and is refused on write.
#include <cstdint>

#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class roundRectangleElement : public simpleShape {
 public:
  ~roundRectangleElement() override = default;

  int32_t Arc = 50;

  // The localised title, "Round Rectangle" untranslated; an empty language
  // means the current one.
  static FRAMEWORK_K(title, "roundRectangleElement.title", "Round Rectangle")

      std::string className() const override {
    return "pageLayout.roundRectangleElement";
  }

 protected:
  // The rounded box with radius (min(w, h) / 2) × (Arc / 100).
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.roundRectangleElement"; }
  framework::String getTitle() override { return title(); }
  CFDictionaryPtr getShapeSettings() override;
  bool handlesSetShapeSettings() const override { return true; }
  void setShapeSettings(const CFDictionaryPtr& settings) override;
  framework::Variant getElementValue(const framework::String& name) override;
  bool setElementValue(const framework::String& name, const framework::Variant& value) override;
};

}  // namespace pageLayout
