#pragma once
// Helpers for the shape tests: a kind with its protected events opened,
// the path it builds for a box, and that path as a list of elements.
#include <memory>
#include <string>
#include <vector>

#include "elements/simpleShape.h"

namespace shape_fixtures {

// The kind with the events the tests call directly.
template <class Kind>
class opened : public Kind {
 public:
  using Kind::createPath;
  using Kind::getElementSettings;
  using Kind::getShapeSettings;
  using Kind::getTypeID;
  using Kind::getValue;
  using Kind::setElementSettings;
  using Kind::setValue;
};

// A new shape of the kind, placed at (x, y) with the size.
template <class Kind>
std::shared_ptr<opened<Kind>> placed(float x, float y, float w, float h) {
  auto shape = std::make_shared<opened<Kind>>();
  shape->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
  return shape;
}

// The path the shape builds for bounds (x, y, w, h) at the scale.
template <class Kind>
CoreGraphics::pathPtr pathFor(opened<Kind>& shape, float x, float y, float w, float h, double scale = 1) {
  pageLayout::paintAttributes a;
  a.scale = scale;
  a.bounds = CoreGraphics::makeRect(x, y, w, h);
  return shape.createPath(a);
}

// One element of a path: "M" move, "L" line, "C" curve end, "c" curve
// control point; coordinates as the path holds them.
struct pathElement {
  char kind;
  double x;
  double y;
};

std::vector<pathElement> elementsOf(const CoreGraphics::pathPtr& path);
// The points only, of the given kinds ("ML" for moves and lines).
std::vector<pathElement> pointsOf(const CoreGraphics::pathPtr& path, const std::string& kinds);
// "M 0 60, L 40 0, ..." with coordinates rounded to 3 decimals.
std::string describe(const std::vector<pathElement>& elements);
// The number of subpaths (moves).
int subpaths(const CoreGraphics::pathPtr& path);

}  // namespace shape_fixtures
