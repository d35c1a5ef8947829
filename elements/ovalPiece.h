#pragma once
// The oval: the ellipse inscribed in the element's box.
// It has no shape settings and no named values of its own: a name the
// element base does not know reads as nothing and is refused on write.
#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class ovalPiece : public simpleShape {
 public:
  ~ovalPiece() override = default;

  // The localised title, "Oval" untranslated; an empty language means the
  // current one.
  static FRAMEWORK_K(title, "ovalPiece.title", "Oval")

      std::string className() const override {
    return "pageLayout.ovalPiece";
  }

 protected:
  // The inscribed ellipse.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.ovalPiece"; }
  framework::String getTitle() override { return title(); }
};

}  // namespace pageLayout
