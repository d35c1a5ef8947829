#pragma once
// The triangle: its apex at the top middle of the element's box, its base along the bottom edge.
// It has no shape settings and no named values of its own: a name the
// element base does not know reads as nothing and is refused on write.
#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class trianglePiece : public simpleShape {
 public:
  ~trianglePiece() override = default;

  // The localised title, "Triangle" untranslated; an empty language means the
  // current one.
  static FRAMEWORK_K(title, "trianglePiece.title", "Triangle")

      std::string className() const override {
    return "pageLayout.trianglePiece";
  }

 protected:
  // (x, y + h) → (x + w / 2, y) → (x + w, y + h), closed.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.trianglePiece"; }
  framework::String getTitle() override { return title(); }
};

}  // namespace pageLayout
