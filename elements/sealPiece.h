#pragma once
// The seal: a disc with a serrated edge of n straight-sided teeth, its
// tips on the circle of the shorter side's half R and its notches on
// 0.9 R, the first tip straight down (+y) from the centre. bevel sets the
// count: n = 50 / max(bevel / 10, 1), the fraction dropped, so any bevel
// up to 10 gives 50 teeth and 251 to 500 one tooth (a tip and its notch,
// enclosing no area). Above 500 the count is 0 and nothing is painted; the
// element keeps its handles, hit codes and settings.
//
// Shape settings {"bevel": bevel}; a missing "bevel" keeps the current
// value. Named value "bevel" as on the rounded rectangle; any other name
// the element base does not know reads as the Boolean false.
#include <cstdint>

#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class sealPiece : public simpleShape {
 public:
  ~sealPiece() override = default;

  // 0 on creation: 50 teeth. Not range-checked.
  int32_t bevel = 0;

  // The localised title, "Seal Shape" untranslated; an empty language means
  // the current one.
  static FRAMEWORK_K(title, "sealPiece.title", "Seal Shape")

      // The number of teeth a bevel gives; 0 above 500.
      static int32_t toothCount(int32_t measure);

  std::string className() const override { return "pageLayout.sealPiece"; }

 protected:
  // The closed outline of 2n points; nil when the count is 0.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.sealPiece"; }
  framework::String getTitle() override { return title(); }
  CFDictionaryPtr getShapeSettings() override;
  bool handlesSetShapeSettings() const override { return true; }
  void setShapeSettings(const CFDictionaryPtr& settings) override;
  framework::Variant getElementValue(const framework::String& name) override;
  bool setElementValue(const framework::String& name, const framework::Variant& value) override;
};

}  // namespace pageLayout
