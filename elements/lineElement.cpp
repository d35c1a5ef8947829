/*
 * Turns two end points and two head styles into a single path, and carries those values through
 * the shape settings and the named values. createPath scales the ends, lays the segment, takes its
 * angle and appends a head at each end. The heads are built from distances and directions measured
 * from their tip, so one routine serves both ends and any slope. Position and shape are the same
 * data here: the ends are the element's own topLeft and bottomRight.
 */
#include "elements/lineElement.h"

#include <cmath>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/shapeMeasures.h"
#include "graphics/GeometrySavedForm.h"
#include "graphics/graphicsMath.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

namespace {

// The measures of the heads at one border width and scale.
struct headSize {
  float arm;      // L: the triangle's and chevron's arms
  float side;     // H = L / 2: the circle's diameter, the square's side
  float quarter;  // Q = L / 4
};

// The point at the distance from p in the direction (degrees from +y
// towards +x).
CoreGraphics::pointPtr towards(const CoreGraphics::pointPtr& p, double distance, double degrees) {
  return graphicsMath::convertLocation(p, distance, degrees);
}

void moveTo(const CoreGraphics::pathPtr& path, const CoreGraphics::pointPtr& p) { path->moveToPoint(p->X, p->Y); }
void lineTo(const CoreGraphics::pathPtr& path, const CoreGraphics::pointPtr& p) { path->addLineToPoint(p->X, p->Y); }

// The head of the style with its tip at T, its direction pointing from the
// tip back along the line; nil for a style that draws none.
CoreGraphics::pathPtr head(int32_t style, const CoreGraphics::pointPtr& T, double direction, const headSize& size) {
  // Styles are stored unchecked, so anything outside 1 to 4 stops here; the default branch below
  // therefore stands for the square alone.
  if (style < 1 || style > 4) return nullptr;
  const CoreGraphics::pathPtr h = CoreGraphics::createPath();
  switch (style) {
    case 1:
      moveTo(h, T);
      lineTo(h, towards(T, size.arm, direction + 45));
      lineTo(h, towards(T, size.arm, direction - 45));
      h->closeSubPath();
      break;
    case 2:
      // The path returns to T after the second arm, so a fill's implied closing side runs back
      // along the first arm and encloses no area. Ending at the second arm's tip would fill a
      // triangle instead.
      moveTo(h, towards(T, size.arm, direction + 45));
      lineTo(h, T);
      lineTo(h, towards(T, size.arm, direction - 45));
      lineTo(h, T);
      break;
    case 3: {
      // The centre lies Q along the line and the radius is Q too, so the rim passes through T:
      // with arm 20 the centre is 5 away and the box is 10 by 10.
      const CoreGraphics::pointPtr centre = towards(T, size.quarter, direction);
      h->addOval(CoreGraphics::makeRect(centre->X - size.quarter, centre->Y - size.quarter, size.side, size.side));
      break;
    }
    default: {
      // a and e lie Q to either side of T, and b and c lie H further along the line. With arm 20
      // that is a square of side 10 with T in the middle of its near side.
      const CoreGraphics::pointPtr a = towards(T, size.quarter, direction + 90);
      const CoreGraphics::pointPtr b = towards(a, size.side, direction);
      const CoreGraphics::pointPtr c = towards(b, size.side, direction - 90);
      const CoreGraphics::pointPtr e = towards(c, size.side, direction - 180);
      moveTo(h, a);
      lineTo(h, b);
      lineTo(h, c);
      lineTo(h, e);
      h->closeSubPath();
      break;
    }
  }
  return h;
}

}  // namespace

lineElement::lineElement() {
  // The base constructor has just made a default fill; dropping it sends Paint into its branch
  // that fills with the border's colour.
  fill = nullptr;
  onlyTwoPoints = true;
}

CoreGraphics::pathPtr lineElement::createPath(const paintAttributes& attributes) {
  if (!topLeft || !bottomRight)
    throw framework::NilObjectException("pageLayout.lineElement.createPath the line has no ends");
  if (!border) throw framework::NilObjectException("pageLayout.lineElement.createPath the line has no border");
  const double s = attributes.scale;
  // The path comes from the element's own ends and not from attributes.bounds, so the scale has to
  // be applied here.
  const CoreGraphics::pointPtr start = CoreGraphics::scale(topLeft, s);
  const CoreGraphics::pointPtr end = CoreGraphics::scale(bottomRight, s);
  const CoreGraphics::pathPtr line = CoreGraphics::createPath();
  moveTo(line, start);
  lineTo(line, end);

  const float theta = graphicsMath::angle(start->X, start->Y, end->X, end->Y);
  if (!std::isfinite(theta)) return line;  // coincident ends: no direction, no heads
  headSize size;
  // Border width 2 at scale 1 gives arm 20, side 10 and quarter 5.
  size.arm = float(border->width * s * 10);
  size.side = float(double(size.arm) / 2);
  size.quarter = float(double(size.arm) / 4);
  // An arm that overflows single precision leaves the bare segment, so no head gets infinite
  // coordinates.
  if (!std::isfinite(size.arm)) return line;
  if (const CoreGraphics::pathPtr h = head(startArrowHead, start, theta, size)) line->addPath(h);
  // theta leads from start to end; the half turn makes it lead from the end back into the line, as
  // head expects.
  if (const CoreGraphics::pathPtr h = head(endArrowHead, end, double(theta) + 180, size)) line->addPath(h);
  return line;
}

CFDictionaryPtr lineElement::getShapeSettings() {
  return shapeMeasures::dictionary({{"startArrowHead", startArrowHead}, {"endArrowHead", endArrowHead}});
}

void lineElement::setShapeSettings(const CFDictionaryPtr& settings) {
  startArrowHead = shapeMeasures::read(settings, "startArrowHead", startArrowHead);
  endArrowHead = shapeMeasures::read(settings, "endArrowHead", endArrowHead);
}

framework::Variant lineElement::getElementValue(const framework::String& name) {
  if (name == "startArrowHead") return framework::Variant(startArrowHead);
  if (name == "endArrowHead") return framework::Variant(endArrowHead);
  if (name == "endPoints") {
    if (!topLeft || !bottomRight) throw framework::NilObjectException("pageLayout.lineElement: no ends to read");
    // The rectangle merely carries four numbers: its width and height hold the second end's
    // coordinates, not an extent. A line from (10, 20) to (30, 5) gives 10, 20, 30, 5.
    return framework::Variant(
        CoreGraphics::asCFArray(CoreGraphics::makeRect(topLeft->X, topLeft->Y, bottomRight->X, bottomRight->Y)));
  }
  return {};
}

bool lineElement::setElementValue(const framework::String& name, const framework::Variant& value) {
  if (name == "startArrowHead") {
    startArrowHead = value.int32Value();
    return true;
  }
  if (name == "endArrowHead") {
    endArrowHead = value.int32Value();
    return true;
  }
  if (name == "endPoints") {
    const CFArrayPtr array = CoreFoundation::wrapperCast<CFArray>(value);
    if (!array) throw framework::NilObjectException("pageLayout.lineElement: nothing to store in endPoints");
    // The array is unpacked before either end is assigned, so an exception up to this point leaves
    // the line as it was.
    const CoreGraphics::rect ends = CoreGraphics::rectFromCFArray(array);
    topLeft = CoreGraphics::makePoint(ends.x, ends.y);
    bottomRight = CoreGraphics::makePoint(ends.width, ends.height);
    calcTopRightAndBottomLeft();
    return true;
  }
  return false;
}

}  // namespace pageLayout
