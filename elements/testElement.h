#pragma once
// A small simple shape that exercises the content pointer events: it draws
// a 20 × 20 square (in drawing units, at any scale) centred on its control
// point, and a press or drag on the selected element moves that point.
// Only the element factory makes it ("pageLayout.testElement"). Its control
// point is not saved: a loaded test element has none and paints nothing
// until its first press.
#include "elements/simpleShape.h"

namespace pageLayout {

class testElement : public simpleShape {
 public:
  // A simple shape whose content takes pointer input.
  testElement();
  ~testElement() override = default;

  // The control point in element-local coordinates; nil until a press.
  CoreGraphics::pointPtr dot;

  std::string className() const override { return "pageLayout.testElement"; }

 protected:
  // The square around dot × scale; nil without dot.
  CoreGraphics::pathPtr createPath(const paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.testElement"; }
  // Both store the point itself as dot; a drag answers false.
  bool handlesMouseDown() const override { return true; }
  void mouseDown(const CoreGraphics::pointPtr& point, double scale) override;
  bool handlesMouseDrag() const override { return true; }
  bool mouseDrag(const CoreGraphics::pointPtr& point, double scale) override;
  // "Test Element", not localised.
  framework::String getTitle() override { return "Test Element"; }
};

}  // namespace pageLayout
