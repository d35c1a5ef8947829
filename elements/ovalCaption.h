#pragma once
// The oval speech balloon ("pageLayout.ovalCaption"): the ellipse of the
// box joined with the tail triangle.
#include <string>

#include "elements/textCaptionElement.h"

namespace pageLayout {

class ovalCaption : public textCaptionElement {
 public:
  // "Oval Caption" in English (key "ovalCaption.title").
  static framework::String title(const std::string& language = {});

  std::string className() const override { return "pageLayout.ovalCaption"; }

 protected:
  framework::String getTypeID() override { return "pageLayout.ovalCaption"; }
  framework::String getTitle() override { return title(); }
  // Without a tail point it posts "pageLayout.ovalCaption.getPath" "Unable
  // to create a new CGPath." to the drawing problems and gives nil.
  CoreGraphics::pathPtr getPath(const paintAttributes& attributes) override;
};

}  // namespace pageLayout
