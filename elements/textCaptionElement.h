#pragma once
// The base of the balloons: text drawn over a filled and outlined
// background whose outline the kind gives (getPath), with a tail that
// points at additional point 0, in page coordinates. A new balloon has a
// solid white fill, a black outline 1.0 wide and no tail; setTail gives it
// one. The element geometry moves, turns and scales the tail with the
// balloon, and dragging the tail handle (hit code 20) moves it.
//
// Saved as the text element's "backgroundSettings": "tailPosition" ([x,
// y], while the balloon has a tail) and the kind's own
// "additionalCaptionSettings" (when it gives them). Settings without
// "tailPosition" load as a balloon without a tail.
#include "bridge/cf/CFDictionary.h"
#include "elements/textCoreElement.h"
#include "graphics/path.h"

namespace pageLayout {

class textCaptionElement : public textCoreElement {
 public:
  // A text element with a new default border and fill.
  textCaptionElement();
  ~textCaptionElement() override = default;

  // Replaces every additional point by one: the point at the distance from
  // the centre in the direction (degrees from +y towards +x), in page
  // coordinates.
  virtual void setTail(float distance, float angle);

  std::string className() const override { return "pageLayout.textCaptionElement"; }

 protected:
  // The tail in the drawing space of one drawing: the balloon's centre
  // there, the tail's length in drawing units and its direction relative
  // to the turned element (degrees). A tail point on the centre has
  // direction 0.
  struct tailGeometry {
    CoreGraphics::pointPtr centre;
    double length = 0;
    double direction = 0;
  };
  // False when the balloon has no tail point.
  bool tailInDrawingSpace(const paintAttributes& attributes, tailGeometry& tail);
  // Appends the speech balloons' tail: a triangle from a base through the
  // centre, at right angles to the tail and min(w, h) / 5 to each side,
  // to the tip; it turns the way addRect does.
  static void addTailTriangle(const CoreGraphics::pathPtr& path, const tailGeometry& tail,
                              const CoreGraphics::rect& box);

  // Stores the point as additional point index.
  bool handlesUpdateAdditionalPoint() const override { return true; }
  void updateAdditionalPoint(int32_t index, const CoreGraphics::pointPtr& point) override;
  CFDictionaryPtr getBackgroundSettings() override;
  // "tailPosition" that is no array, or "additionalCaptionSettings" that
  // is no dictionary, raises TypeMismatchException.
  bool handlesSetBackgroundSettings() const override { return true; }
  void setBackgroundSettings(const CFDictionaryPtr& settings) override;
  // Strokes (when the border has a width) and then fills the kind's path
  // in one transparency layer bounded by the path's box grown by the
  // stroke's reach, so balloon and tail cast one shadow; then clears the
  // shadow, so the text casts none. No path, nothing drawn and the shadow
  // stays set.
  bool handlesDrawBackground() const override { return true; }
  void drawBackground(const CoreGraphics::contextPtr& context, paintAttributes& attributes) override;

  // The caption events.
  //
  // The kind's own settings, saved under "additionalCaptionSettings"; nil
  // saves none.
  virtual CFDictionaryPtr getAdditionalCaptionSettings() { return nullptr; }
  // Raised only when the saved background settings hold
  // "additionalCaptionSettings".
  virtual bool handlesSetAdditionalCaptionSettings() const { return false; }
  virtual void setAdditionalCaptionSettings(const CFDictionaryPtr& settings) { (void)settings; }
  // A new path of balloon and tail in the drawing space (origin at the
  // box's top-left corner, y down, drawing units); nil draws no
  // background.
  virtual CoreGraphics::pathPtr getPath(const paintAttributes& attributes) {
    (void)attributes;
    return nullptr;
  }
};

}  // namespace pageLayout
