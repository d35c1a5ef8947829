#pragma once
// The rectangle: the element's box, filled and outlined.
// It has no shape settings and no named values of its own: a name the
// element base does not know reads as nothing and is refused on write.
#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class squarePiece : public simpleShape {
 public:
  ~squarePiece() override = default;

  // The localised title, "Rectangle" untranslated; an empty language means the
  // current one.
  static FRAMEWORK_K(title, "squarePiece.title", "Rectangle")

      std::string className() const override {
    return "pageLayout.squarePiece";
  }

 protected:
  // The box as one closed subpath.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.squarePiece"; }
  framework::String getTitle() override { return title(); }
};

}  // namespace pageLayout
