#pragma once
// The base of every element that is one filled and outlined path: the
// rectangle, oval, triangle, rounded rectangle and heart, the line, the
// seal, the star and the test element. A kind builds its path (createPath)
// and, where it has measures of its own, saves them (getShapeSettings and
// setShapeSettings, nested under "elementSettings" as "shapeSettings").
//
// Every simple shape has a border and a fill when it is made; the painting
// reads the border's width, so a shape without a border fails to paint
// with NilObjectException.
#include "bridge/cf/CFDictionary.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "graphics/path.h"
#include "model/element.h"

namespace pageLayout {

class simpleShape : public element {
 public:
  // The element with a new default border and fill.
  simpleShape();
  ~simpleShape() override = default;

  std::string className() const override { return "pageLayout.simpleShape"; }

 protected:
  // Paints the kind's path: when the element casts a shadow, the shadow is
  // set and fill and outline are drawn in one transparency layer (bounded
  // by the path's box grown by the stroke's reach), so they cast a single
  // shadow; then the fill draws the path (without a fill the path is
  // filled in the border's colour), and the border strokes it when its
  // width is above 0. No path, nothing painted.
  bool handlesPaint() const override { return true; }
  void Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) override;
  // Always a dictionary, {} or {"shapeSettings": the kind's measures}.
  CFDictionaryPtr getElementSettings() override;
  // Hands "shapeSettings" to the kind when it takes them; an entry that is
  // no dictionary then raises TypeMismatchException.
  bool handlesSetElementSettings() const override { return true; }
  void setElementSettings(const CFDictionaryPtr& settings) override;

  // The simple-shape events.
  //
  // A new path of the shape in drawing units: inside attributes.bounds for
  // shapes drawn in element space; nil paints nothing.
  virtual CoreGraphics::pathPtr createPath(const paintAttributes& attributes) {
    (void)attributes;
    return nullptr;
  }
  // The kind's own measures, or nil.
  virtual CFDictionaryPtr getShapeSettings() { return nullptr; }
  // Loads the kind's measures; raised only when handlesSetShapeSettings()
  // is true.
  virtual bool handlesSetShapeSettings() const { return false; }
  virtual void setShapeSettings(const CFDictionaryPtr& settings) { (void)settings; }
};

}  // namespace pageLayout
