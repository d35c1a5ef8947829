#pragma once
// The rectangular speech balloon ("pageLayout.rectangleCaption"): the box,
// its corners rounded by Bevel, joined with the tail triangle. Bevel is
// saved as {"bevel": Bevel} under "additionalCaptionSettings" and read and
// written as the named value "bevel".
#include <string>

#include "elements/textCaptionElement.h"

namespace pageLayout {

class rectangleCaption : public textCaptionElement {
 public:
  // "Rectangle Caption" in English (key "rectangleCaption.title").
  static framework::String title(const std::string& language = {});

  // The corner rounding in percent of half the shorter side: 0 square,
  // 100 a radius of half the shorter side. Not limited.
  float Bevel = 0;

  std::string className() const override { return "pageLayout.rectangleCaption"; }

 protected:
  framework::String getTypeID() override { return "pageLayout.rectangleCaption"; }
  framework::String getTitle() override { return title(); }
  CFDictionaryPtr getAdditionalCaptionSettings() override;
  // A missing "bevel" keeps Bevel.
  bool handlesSetAdditionalCaptionSettings() const override { return true; }
  void setAdditionalCaptionSettings(const CFDictionaryPtr& settings) override;
  framework::Variant getTextKindValue(const framework::String& name) override;
  bool setTextKindValue(const framework::String& name, const framework::Variant& value) override;
  // Nil without a tail point, and nothing is posted.
  CoreGraphics::pathPtr getPath(const paintAttributes& attributes) override;
};

}  // namespace pageLayout
