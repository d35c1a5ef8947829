#pragma once
// The heart: two lobes over a tip at 0.9 of the height, so the lowest
// tenth of the box stays empty. Saved as "pageLayout.HeartElement".
// It has no shape settings and no named values of its own: a name the
// element base does not know reads as nothing and is refused on write.
#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class heartElement : public simpleShape {
 public:
  ~heartElement() override = default;

  // The localised title, "Heart" untranslated; an empty language means the
  // current one.
  static FRAMEWORK_K(title, "heartElement.title", "Heart")

      std::string className() const override {
    return "pageLayout.heartElement";
  }

 protected:
  // Built in (0, 0)–(W, H) whatever the origin of the bounds: from the
  // notch (0.5 W, 0.2 H) round the right lobe to the tip (0.5 W, 0.9 H)
  // and round the left lobe back, closed.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.HeartElement"; }
  framework::String getTitle() override { return title(); }
};

}  // namespace pageLayout
