#pragma once
// The five-pointed star: its tips on the circle of the shorter side's half
// R at 36° + 72° k (one tip straight up, −y), its inner points at 72° k on
// r = R × bevel / 100 (one straight down). At 100 it is a regular ten-sided
// polygon, at 0 the inner points meet at the centre; above 100 they lie
// outside R, and below 0 across the centre, where the outline crosses
// itself and the non-zero winding rule decides what is filled.
//
// Also loaded from "pageLayout.starElement", and saved as
// "pageLayout.flexibleStar". Shape settings {"bevel": bevel}; a missing
// "bevel" keeps the current value. Named value "bevel" as on the rounded
// rectangle; any other name the element base does not know reads as the
// Boolean false.
#include <cstdint>

#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class flexibleStar : public simpleShape {
 public:
  ~flexibleStar() override = default;

  // The inner radius as a percentage of the outer; 38 on creation. Not
  // range-checked.
  int32_t bevel = 38;

  // The localised title, "⭐️ Star" untranslated (U+2B50 U+FE0F, a space,
  // "Star"); an empty language means the current one.
  static FRAMEWORK_K(title, "flexibleStar.title", "\xE2\xAD\x90\xEF\xB8\x8F Star")

      std::string className() const override {
    return "pageLayout.flexibleStar";
  }

 protected:
  // The closed outline of ten points, a tip first.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.flexibleStar"; }
  framework::String getTitle() override { return title(); }
  CFDictionaryPtr getShapeSettings() override;
  bool handlesSetShapeSettings() const override { return true; }
  void setShapeSettings(const CFDictionaryPtr& settings) override;
  framework::Variant getElementValue(const framework::String& name) override;
  bool setElementValue(const framework::String& name, const framework::Variant& value) override;
};

}  // namespace pageLayout
