#pragma once
// The thought balloon ("pageLayout.thoughtCaption"): a cloud of 14 lobes,
// each a quarter of the box wide and half of it high, around a centre
// ellipse, and three bubbles from the tail point towards the cloud,
// smallest (a tenth of the tail's length across) on the tail point.
#include <string>

#include "elements/textCaptionElement.h"

namespace pageLayout {

class thoughtCaption : public textCaptionElement {
 public:
  // "Thought Bubble" in English (key "thoughtCaption.title").
  static framework::String title(const std::string& language = {});

  std::string className() const override { return "pageLayout.thoughtCaption"; }

 protected:
  framework::String getTypeID() override { return "pageLayout.thoughtCaption"; }
  framework::String getTitle() override { return title(); }
  // 18 ellipses: the lobes, the centre, then the bubbles. Nil without a
  // tail point, and nothing is posted.
  CoreGraphics::pathPtr getPath(const paintAttributes& attributes) override;
};

}  // namespace pageLayout
