#pragma once
// The straight line: a segment from topLeft to bottomRight, in any
// relative position, drawn in the border's colour, width and line style,
// with an optional head at each end. It has no fill: the simple-shape
// painting fills the path in the border's colour (so the closed heads look
// solid) and then strokes all of it once, so a dashed border dashes the
// heads too.
//
// Head styles: 0 none, 1 closed triangle, 2 open chevron, 3 circle, 4
// square. Any other value is stored and saved unchanged and draws no head.
// For a border width w at scale s, with L = 10 w s: the triangle and
// chevron arms are L long at 45° either side of the line; the circle has
// diameter L / 2 with its edge through the end point; the square has side
// L / 2, is centred on the line and has one side through the end point.
// The segment always runs from end to end under the heads. Ends that
// coincide have no direction: the path is then the bare segment.
//
// Shape settings {"startArrowHead", "endArrowHead"}; a missing key keeps
// that end's style. Named values "startArrowHead" and "endArrowHead",
// converted to 32-bit integers on write, and "endPoints", both ends as
// [start x, start y, end x, end y] (singles; writing it sets new end points
// and derives the other corners, nil raises NilObjectException); other
// names the element base does not know read as nothing and are refused.
#include <cstdint>

#include "elements/simpleShape.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class lineElement : public simpleShape {
 public:
  // A simple shape without a fill, defined by its two ends.
  lineElement();
  ~lineElement() override = default;

  // The head styles at topLeft and at bottomRight; 0 on creation.
  int32_t startArrowHead = 0;
  int32_t endArrowHead = 0;

  // The localised title, "Line" untranslated; an empty language means the
  // current one.
  static FRAMEWORK_K(title, "lineElement.title", "Line")

      std::string className() const override {
    return "pageLayout.lineElement";
  }

 protected:
  // The segment between the ends times the scale, then the start head and
  // the end head. A missing end or border raises NilObjectException.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.lineElement"; }
  framework::String getTitle() override { return title(); }
  CFDictionaryPtr getShapeSettings() override;
  bool handlesSetShapeSettings() const override { return true; }
  void setShapeSettings(const CFDictionaryPtr& settings) override;
  framework::Variant getElementValue(const framework::String& name) override;
  bool setElementValue(const framework::String& name, const framework::Variant& value) override;
};

}  // namespace pageLayout
