/*
 * Keeps the geometry, appearance, drawing, hit testing, saved form and by-name access shared by
 * the elements on a page. Shape is held as four corner points plus a rotation in degrees; a
 * diagonal and the rotation determine the other two corners, so code that changes a corner
 * re-derives the pair on the other diagonal. Mouse points arrive in page coordinates and are
 * turned into the element's own unrotated coordinates before the overridable handlers see them,
 * and Draw sets up the matching transform before Paint. Loading, undo and named writes rest on the
 * same rules: rotation has to be known before corners are derived, and a missing point, border or
 * fill raises instead of being skipped.
 */
#include "model/element.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "graphics/GeometrySavedForm.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/graphicsMath.h"
#include "model/CGColorValue.h"
#include "model/page.h"
#include "model/ringColors.h"
#include "model/undoControl.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"

namespace pageLayout {

using CoreGraphics::pointPtr;

// Shared by all elements and added to each one's own shadowAngle in setShadow, so changing it
// turns all shadows together without touching a saved angle.
double element::shadowOffset = 0;

namespace {

// Turns a missing point into an exception whose text starts with the calling operation. The
// reference points into the object p holds, so it is valid only while that point is alive.
const CoreGraphics::point& need(const pointPtr& p, const char* operation, const char* what) {
  if (!p) throw framework::NilObjectException(std::string(operation) + " the element has no " + what);
  return *p;
}

// Distance and direction from a to b; the direction between coincident
// points (not a number) counts as 0.
graphicsMath::distanceAndAngle measure(const pointPtr& a, const pointPtr& b, const char* operation) {
  const CoreGraphics::point& from = need(a, operation, "point to measure from");
  const CoreGraphics::point& to = need(b, operation, "point to measure to");
  graphicsMath::distanceAndAngle m = graphicsMath::calcDistanceAndAngle(from.X, from.Y, to.X, to.Y);
  // With a distance of 0 the direction has no effect, but a not-a-number angle would spread into
  // the corners computed from it. This happens in normal use, for example when a click lands
  // exactly on the centre or an element has no size.
  if (std::isnan(m.angle)) m.angle = 0;
  return m;
}

// The direction of the other diagonal's end, from the middle of a
// diagonal of direction a, for an element turned by r.
double crossDirection(double a, float r) { return float(180 - (a - r) + r); }

// Derived corners carry the single-precision rounding of the trigonometry
// (a few millionths of a unit), so "at most 5" allows for that much.
constexpr float kRoundingSlack = 1e-4f;

bool near(const pointPtr& p, const pointPtr& handle) {
  return graphicsMath::distance(p, handle) <= element::kHitTolerance + kRoundingSlack;
}

}  // namespace

// The colour exists from the start because getSettings and the shadowOpacity value raise when
// there is none.
element::element() : shadowColor(std::make_shared<CGColor>(framework::Color(0), 1.0f)) {}

// Geometry --------------------------------------------------------------

void element::calcTopRightAndBottomLeft() {
  // Keeps topLeft and bottomRight and places the other two corners on the second diagonal, which
  // has the same middle and length. It must run after either kept corner or the stored rotation is
  // assigned directly.
  const auto m = measure(topLeft, bottomRight, "pageLayout.element.calcTopRightAndBottomLeft");
  const pointPtr c = center();
  // Directions run from 0 along the left edge downwards to 90 along the top edge to the right. An
  // unrotated 60 by 80 element has its diagonal of 100 at about 36.87 degrees, so u is 143.13 and
  // topRight lies 50 away from the centre, at 30 right and 40 up. Turned by 30, the diagonal is at
  // 66.87 and u becomes 173.13.
  const double u = crossDirection(m.angle, rotation());
  topRight = graphicsMath::convertLocation(c, m.distance / 2, u);
  bottomLeft = graphicsMath::convertLocation(c, m.distance / 2, u + 180);
}

// The mirror of calcTopRightAndBottomLeft, for when topRight or bottomLeft was the corner that
// changed.
void element::calcTopLeftAndBottomRight() {
  const auto m = measure(bottomLeft, topRight, "pageLayout.element.calcTopLeftAndBottomRight");
  // The middle is taken from the bottomLeft to topRight diagonal. center() would use the other
  // diagonal, whose corners are out of date until this method has finished.
  const pointPtr middle = graphicsMath::convertLocation(bottomLeft, m.distance / 2, m.angle);
  const double u = crossDirection(m.angle, rotation());
  topLeft = graphicsMath::convertLocation(middle, m.distance / 2, u + 180);
  bottomRight = graphicsMath::convertLocation(middle, m.distance / 2, u);
}

// Measured along the top edge between the corners, so it is the element's own width whatever its
// rotation, not the width of the bounding box.
float element::Width() {
  need(topRight, "pageLayout.element.Width", "topRight");
  return graphicsMath::distance(need(topLeft, "pageLayout.element.Width", "topLeft").X, topLeft->Y, topRight->X,
                                topRight->Y);
}

// The length of the left edge, independent of rotation in the same way as Width.
float element::Height() {
  need(bottomLeft, "pageLayout.element.Height", "bottomLeft");
  return graphicsMath::distance(need(topLeft, "pageLayout.element.Height", "topLeft").X, topLeft->Y, bottomLeft->X,
                                bottomLeft->Y);
}

// Half the diagonal, that is, the distance from the centre to a corner. center() raises first when
// topLeft is missing, so the later access has a point to read.
float element::radius() {
  const pointPtr c = center();
  return graphicsMath::distance(c->X, c->Y, topLeft->X, topLeft->Y);
}

// Halfway along the topLeft to bottomRight diagonal. The other corners are not consulted, so it is
// usable as soon as these two are set.
pointPtr element::center() const {
  const auto m = measure(topLeft, bottomRight, "pageLayout.element.center");
  return graphicsMath::convertLocation(topLeft, m.distance / 2, m.angle);
}

// Moves the element without turning or resizing it: each point keeps its offset from the centre.
// Going from centre (50, 50) to (60, 55) takes a corner at (20, 10) to (30, 15).
void element::center(const pointPtr& newCenter) {
  const char* operation = "pageLayout.element.center";
  need(newCenter, operation, "new centre");
  // The old centre must be held before any corner is assigned, because center() would otherwise
  // follow the half-moved diagonal.
  const pointPtr old = center();
  const auto moved = [&](const pointPtr& p) {
    return graphicsMath::addOffset(newCenter, graphicsMath::calcOffset(old, p));
  };
  // center() has already vouched for topLeft and bottomRight, so with these two checks a missing
  // corner raises before any corner has moved.
  need(topRight, operation, "topRight");
  need(bottomLeft, operation, "bottomLeft");
  topLeft = moved(topLeft);
  topRight = moved(topRight);
  bottomRight = moved(bottomRight);
  bottomLeft = moved(bottomLeft);
  for (pointPtr& p : additionalPoints) {
    need(p, operation, "additional point");
    p = moved(p);
  }
}

// Takes an absolute angle, not a turn to add. Corners and additional points are swung about the
// centre by the difference from the stored rotation, at unchanged distances, so the size stays the
// same.
void element::rotation(float degrees) {
  const char* operation = "pageLayout.element.rotation";
  const pointPtr c = center();
  pointPtr* corners[] = {&topLeft, &topRight, &bottomRight, &bottomLeft};
  graphicsMath::distanceAndAngle measured[4];
  // All four corners are measured before the first is replaced, so a missing one raises while the
  // shape is still intact.
  for (int i = 0; i < 4; ++i) measured[i] = measure(c, *corners[i], operation);
  const auto turned = [&](const graphicsMath::distanceAndAngle& m) {
    return graphicsMath::convertLocation(c, m.distance, m.angle - double(mrotation) + double(degrees));
  };
  for (int i = 0; i < 4; ++i) *corners[i] = turned(measured[i]);
  for (pointPtr& p : additionalPoints) p = turned(measure(c, p, operation));
  // Stored last because the lambda above reads the old value. Assigned earlier, the difference
  // would be 0 and the points would not turn.
  mrotation = degrees;
}

// Turns a page point into the element's own coordinates, with the origin at its top left corner
// and the rotation undone. For a 60 by 80 element centred on (100, 100), the page point (100, 100)
// becomes (30, 40) at any rotation. The result is unscaled and may be negative or beyond the size
// when the point is outside.
pointPtr element::convertLocation(const pointPtr& point) {
  const pointPtr c = center();
  const auto m = measure(c, point, "pageLayout.element.convertLocation");
  const pointPtr q = graphicsMath::convertLocation(c, m.distance, m.angle - double(rotation()));
  return CoreGraphics::makePoint(q->X - (c->X - Width() / 2), q->Y - (c->Y - Height() / 2));
}

// The smallest upright rectangle in page coordinates around the element's points, so a rotated
// element gives a larger box than Width by Height. Additional points count too and can widen it;
// the reach of the border stroke is not included.
CoreGraphics::rect element::boundingBox() {
  const char* operation = "pageLayout.element.boundingBox";
  std::vector<pointPtr> points{topLeft, bottomRight};
  // For a two-point element only the ends of the line matter; its derived corners would make the
  // box too large.
  if (!onlyTwoPoints) {
    points = {topLeft, topRight, bottomRight, bottomLeft};
    points.insert(points.end(), additionalPoints.begin(), additionalPoints.end());
  }
  // Starting from opposite infinities lets the first point set all four limits, whatever its sign.
  float minX = std::numeric_limits<float>::infinity(), minY = minX;
  float maxX = -minX, maxY = -minX;
  for (const pointPtr& p : points) {
    const CoreGraphics::point& q = need(p, operation, "point");
    minX = std::min(minX, q.X);
    minY = std::min(minY, q.Y);
    maxX = std::max(maxX, q.X);
    maxY = std::max(maxY, q.Y);
  }
  return CoreGraphics::makeRect(minX, minY, maxX - minX, maxY - minY);
}

// Pairs the topLeft position on the page with the unrotated width and height. For a turned element
// this is not the area it covers; use boundingBox for that. setSizeFromRect takes the same form
// back under the same rotation.
CoreGraphics::rect element::getRect() {
  const CoreGraphics::point& origin = need(topLeft, "pageLayout.element.getRect", "topLeft");
  return CoreGraphics::makeRect(origin.X, origin.Y, Width(), Height());
}

// Rebuilds the corners from a rectangle in getRect's form and keeps the current rotation.
// Unrotated, the rectangle (10, 20, 60, 80) puts bottomRight at (70, 100). Additional points stay
// where they are.
void element::setSizeFromRect(const CoreGraphics::rect& r) {
  topLeft = CoreGraphics::makePoint(r.x, r.y);
  // This topRight is a stepping stone along the turned top edge towards bottomRight; the last call
  // derives it again together with bottomLeft.
  topRight = graphicsMath::convertLocation(topLeft, r.width, double(rotation()) + 90);
  bottomRight = graphicsMath::convertLocation(topRight, r.height, rotation());
  calcTopRightAndBottomLeft();
}

// Multiplies coordinates by the factor's width and height, measured from the page origin, so the
// position changes along with the size: with factor 2 by 2, (10, 20) becomes (20, 40). The
// rotation is kept, and topRight and bottomLeft are derived from the scaled diagonal instead of
// being scaled themselves.
void element::adjustElementSize(const CoreGraphics::sizePtr& factor) {
  const char* operation = "pageLayout.element.adjustElementSize";
  if (!factor) throw framework::NilObjectException(std::string(operation) + " no factor");
  const auto scaled = [&](const pointPtr& p) {
    const CoreGraphics::point& q = need(p, operation, "point");
    return CoreGraphics::makePoint(float(double(q.X) * factor->width), float(double(q.Y) * factor->height));
  };
  for (pointPtr& p : additionalPoints) p = scaled(p);
  bottomRight = scaled(bottomRight);
  topLeft = scaled(topLeft);
  calcTopRightAndBottomLeft();
  // Called last so that the handler sees the finished corners and can adapt values of its own,
  // such as lengths, by the same factor.
  if (handlesSizeAdjusted()) sizeAdjusted(factor);
}

// Drawing ---------------------------------------------------------------

void element::Draw(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  // Prepares the context and then hands over to Paint. Apart from two-point elements, Paint works
  // in an upright frame with its origin at the element's top left, which is convertLocation's
  // frame multiplied by the scale. A two-point element gets no transform, so its Paint works from
  // scaled page positions.
  if (!context) throw framework::NilObjectException("pageLayout.element.Draw no context");
  const double s = attributes.scale;
  const framework::DrawingStateSaver saved(context);
  if (!onlyTwoPoints) {
    const pointPtr c = center();
    // The order of the three transforms matters: go to the centre, turn, then step back by half
    // the size. For a 60 by 80 element centred on (100, 100) at scale 2, that is (200, 200) and
    // then (-60, -80). The angle is 360 minus the rotation because rotation grows from down
    // towards right, against the sense of the context's turn.
    context->translate(float(double(c->X) * s), float(double(c->Y) * s));
    if (rotation() != 0) RAWCoreGraphics::CGContextRotateCTM(context->ID(), Mervane2015::radian(360.0 - rotation()));
    context->translate(float(-(double(Width()) * s / 2)), float(-(double(Height()) * s / 2)));
  }
  if (Alpha != 1) context->setAlpha(Alpha);
  if (layerBlendMode != CoreGraphics::blendMode(0)) context->setBlendMode(layerBlendMode);
  // Written into the caller's attributes, even when there is no Paint handler. Width and Height
  // need topRight and bottomLeft, so those corners must be derived for two-point elements as well.
  attributes.bounds = CoreGraphics::makeRect(0, 0, float(double(Width()) * s), float(double(Height()) * s));
  if (handlesPaint()) Paint(context, attributes);
}

// Sets the context's shadow for what is drawn next; Draw does not do this itself. Distance and
// blur grow with the scale, the angle does not.
void element::setShadow(const CoreGraphics::contextPtr& context, double scale) {
  const double distance = scale * shadowDistance;
  const double blur = scale * shadowBlur;
  // Written as a negated comparison so that values that are not numbers also mean no shadow.
  // Returning before the nil checks lets an element without a shadow do without a colour or a
  // context.
  if (!(distance > 0 || blur > 0)) return;
  if (!shadowColor) throw framework::NilObjectException("pageLayout.element.setShadow no shadow colour");
  // A fully transparent colour means no shadow; this is how an opacity of 0 switches it off while
  // distance and blur keep their values.
  if (!(shadowColor->Alpha() > 0)) return;
  if (!context) throw framework::NilObjectException("pageLayout.element.setShadow no context");
  context->setShadowWithCGColor(float(shadowAngle + shadowOffset), float(distance), float(blur), shadowColor);
}

// The handle sits at the middle of the bottom edge and turns with it. DrawDragHandles and hitPoint
// both take it from here, so what is drawn and what is hit stay together.
pointPtr element::rotateHandle() {
  const auto m = measure(bottomLeft, bottomRight, "pageLayout.element.rotateHandle");
  return graphicsMath::convertLocation(bottomLeft, m.distance / 2, m.angle);
}

// Draws in scaled page coordinates from corners that already include the rotation, so the context
// must not carry the transform that Draw sets up.
void element::DrawDragHandles(const CoreGraphics::contextPtr& context, const paintAttributes& attributes) {
  const char* operation = "pageLayout.element.DrawDragHandles";
  if (!context) throw framework::NilObjectException(std::string(operation) + " no context");
  const double s = attributes.scale;
  const auto scaled = [&](const pointPtr& p) {
    need(p, operation, "point");
    return CoreGraphics::scale(p, s);
  };
  context->setLineWidth(1.0f);
  std::vector<pointPtr> handles;
  if (onlyTwoPoints) {
    handles = {scaled(topLeft), scaled(bottomRight)};
  } else {
    handles = {scaled(topLeft), scaled(topRight), scaled(bottomRight), scaled(bottomLeft)};
    context->beginPath();
    context->moveToPoint(handles[0]->X, handles[0]->Y);
    for (int i : {1, 2, 3, 0}) context->addLineToPoint(handles[i]->X, handles[i]->Y);
    context->closePath();
    context->strokeColor(highlightRingColor);
    context->strokePath();
    for (const pointPtr& p : additionalPoints) handles.push_back(scaled(p));
  }
  context->strokeColor(CGColor::Black());
  context->fillColor(CGColor::White());
  // During content editing only the outline is shown, without handles; for a two-point element
  // nothing is drawn at all.
  if (attributes.editingContent) return;
  for (const pointPtr& p : handles) {
    // Only the handle's position was scaled, so the square stays 10 units wide at any zoom.
    const CoreGraphics::rect square = CoreGraphics::makeRect(p->X - 5, p->Y - 5, 10, 10);
    context->fillRect(square);
    context->drawRect(square);
  }
  if (onlyTwoPoints) return;
  const pointPtr handle = scaled(rotateHandle());
  const CoreGraphics::rect circle = CoreGraphics::makeRect(handle->X - 10, handle->Y - 10, 20, 20);
  context->fillOval(circle);
  context->drawOval(circle);
}

// Widens a rectangle so that it also covers the border stroke. A width of 4 at scale 2 reaches 40,
// which turns (0, 0, 100, 50) into (-40, -40, 180, 130).
CoreGraphics::rect element::growByStrokeReach(const CoreGraphics::rect& r, double scale) const {
  if (!border) return r;
  // A miter reaches half the width times the limit (10) beyond the path.
  const double reach = std::fabs(border->width * scale) * 5;
  // A width that is infinite or not a number would spoil the whole rectangle, so it is returned
  // unchanged.
  if (!std::isfinite(reach)) return r;
  return CoreGraphics::makeRect(float(r.x - reach), float(r.y - reach), float(r.width + 2 * reach),
                                float(r.height + 2 * reach));
}

// Hit testing and input ------------------------------------------------

int32_t element::hitPoint(const CoreGraphics::pointPtr& point, bool checkContent) {
  // Returns the code of the first match, so the order of the tests settles overlaps: corners, then
  // the rotation handle, additional points, body and content. On a small element, where handles
  // cover the body, a handle therefore wins. The point is in page coordinates, not yet converted.
  const char* operation = "pageLayout.element.hitPoint";
  need(point, operation, "point to test");
  need(topLeft, operation, "topLeft");
  need(bottomRight, operation, "bottomRight");
  if (graphicsMath::distance(point, topLeft) < kHitTolerance) return kHitTopLeft;
  if (near(point, bottomRight)) return kHitBottomRight;
  if (onlyTwoPoints) {
    const auto m = measure(topLeft, bottomRight, operation);
    // Builds a strip around the line, since a bare line has no area to hit. With a tolerance of 5
    // and a line from (0, 0) to (0, 100), the four points are (5, 0), (5, 100), (-5, 100) and (-5,
    // 0).
    const pointPtr p2 = graphicsMath::convertLocation(topLeft, kHitTolerance, m.angle + 90);
    const pointPtr p3 = graphicsMath::convertLocation(p2, m.distance, m.angle);
    const pointPtr p4 = graphicsMath::convertLocation(p3, 2 * kHitTolerance, m.angle - 90);
    const pointPtr p5 = graphicsMath::convertLocation(p4, m.distance, m.angle - 180);
    const CoreGraphics::pathPtr band = CoreGraphics::createPath();
    band->moveToPoint(topLeft->X, topLeft->Y);
    for (const pointPtr& p : {p2, p3, p4, p5}) band->addLineToPoint(p->X, p->Y);
    band->closeSubPath();
    return band->containsPoint(point) ? kHitBody : kHitNothing;
  }
  need(topRight, operation, "topRight");
  need(bottomLeft, operation, "bottomLeft");
  if (near(point, topRight)) return kHitTopRight;
  if (near(point, bottomLeft)) return kHitBottomLeft;
  if (near(point, rotateHandle())) return kHitRotation;
  // The code carries the index above kHitAdditionalPoint; handleUpdateAdditionalPoint and
  // additionalPointIndex subtract the same base to get it back.
  for (size_t i = 0; i < additionalPoints.size(); ++i)
    if (near(point, additionalPoints[i])) return kHitAdditionalPoint + int32_t(i);
  // The path runs through the actual corners, so a turned element is hit on its real shape and not
  // on its bounding box.
  const CoreGraphics::pathPtr outline = CoreGraphics::createPath();
  outline->moveToPoint(topLeft->X, topLeft->Y);
  for (const pointPtr& p : {topRight, bottomRight, bottomLeft}) outline->addLineToPoint(p->X, p->Y);
  outline->closeSubPath();
  if (outline->containsPoint(point)) return kHitBody;
  // Reached only for points outside the outline, so the content code is reported just where the
  // editing path extends beyond the element. The path is tested with the unconverted page point.
  if (checkContent && contentEditingPath && contentEditingPath->containsPoint(point)) return kHitContent;
  return kHitNothing;
}

// The handler receives the point in the element's own coordinates. The conversion is skipped when
// nothing handles the event, so corners are not needed then.
void element::handleMouseDown(const CoreGraphics::pointPtr& point, double scale) {
  if (handlesMouseDown()) mouseDown(convertLocation(point), scale);
}

// The result is the handler's own answer, or false when the element does not handle drags.
bool element::handleMouseDrag(const CoreGraphics::pointPtr& point, double scale) {
  return handlesMouseDrag() && mouseDrag(convertLocation(point), scale);
}

void element::handleMouseUp(const CoreGraphics::pointPtr& point, double scale) {
  if (handlesMouseUp()) mouseUp(convertLocation(point), scale);
}

bool element::handleKeyDown(const framework::String& key) { return keyDown(key); }

// The point is passed on in page coordinates, unlike the mouse handlers above. Codes that match no
// additional point are ignored silently, and storing the new position is left to the handler.
void element::handleUpdateAdditionalPoint(int32_t code, const CoreGraphics::pointPtr& point) {
  // Subtracted in 64 bits so that an extreme code cannot overflow before the range check.
  const int64_t index = int64_t(code) - kHitAdditionalPoint;
  if (index < 0 || index >= int64_t(additionalPoints.size())) return;
  if (handlesUpdateAdditionalPoint()) updateAdditionalPoint(int32_t(index), point);
}

framework::String element::elementTitle() { return getTitle(); }

// Records the one value that a drag of this handle changes, under a name that getValue and
// setValue understand. One corner is enough for a resize: putting it back leaves the opposite
// corner in place and derives the other two.
void element::prepareMoveResizeUndo(int32_t code) {
  framework::String property;
  framework::String caption;
  switch (code) {
    case kHitTopLeft: property = "topLeft"; break;
    case kHitTopRight: property = "topRight"; break;
    case kHitBottomRight: property = "bottomRight"; break;
    case kHitBottomLeft: property = "bottomLeft"; break;
    case kHitRotation: property = "rotation"; break;
    // Writing the centre back moves all corners and additional points together, so a move needs no
    // separate record for each.
    case kHitBody: property = "center"; break;
    // The name carries the full hit code, not the index: the second additional point is saved with
    // kHitAdditionalPoint + 1, which additionalPointIndex turns back into index 1. Any code not
    // listed above is named this way too.
    default: property = std::string(kAdditionalPointPrefix) + std::to_string(code); caption = "Adjust Point";
  }
  // Relies on the four corner codes being consecutive, with kHitTopLeft lowest and kHitBottomLeft
  // highest.
  if (code >= kHitTopLeft && code <= kHitBottomLeft) caption = framework::String("Resize ") + elementTitle();
  if (code == kHitRotation) caption = framework::String("Rotate ") + elementTitle();
  if (code == kHitBody) caption = framework::String("Move ") + elementTitle();
  const std::shared_ptr<undoControl> engine = undoEngine();
  if (!engine) throw framework::NilObjectException("pageLayout.element.prepareMoveResizeUndo no undo engine");
  // shared_from_this requires that the element is already owned by a shared_ptr, so this cannot be
  // used on one created on the stack.
  engine->storeValue(std::static_pointer_cast<serializableObject>(shared_from_this()), property, caption, false);
}

// Saved dictionary -----------------------------------------------------

namespace {

// The nested dictionary under the key, or nil when absent; another kind of
// value raises TypeMismatchException.
CFDictionaryPtr dictionaryEntry(const CFDictionaryPtr& d, const char* key) {
  return CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(d, key, nullptr));
}

pointPtr pointEntry(const CFDictionaryPtr& d, const char* key) {
  return CoreGraphics::pointFromCFArray(CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, key, nullptr)));
}

}  // namespace

// Saves one diagonal and the rotation; the other two corners are derived on loading. Additional
// points are not written here, so an element that needs them kept has to put them in its own
// elementSettings.
CFDictionaryPtr element::getSettings() {
  const char* operation = "pageLayout.element.getSettings";
  need(topLeft, operation, "topLeft");
  need(bottomRight, operation, "bottomRight");
  if (!shadowColor) throw framework::NilObjectException(std::string(operation) + " no shadow colour");
  auto d = std::make_shared<CFDictionary>();
  using CoreFoundation::Value;
  Value(d, "topLeft") = framework::Variant(CoreGraphics::asCFArray(topLeft));
  Value(d, "bottomRight") = framework::Variant(CoreGraphics::asCFArray(bottomRight));
  Value(d, "rotation") = framework::Variant(rotation());
  Value(d, "alpha") = framework::Variant(Alpha);
  // Border, fill, elementSettings and pageID are written only when present, and setSettings treats
  // the first three as optional.
  if (border) Value(d, "border") = framework::Variant(border->settings());
  if (fill) Value(d, "fill") = framework::Variant(fill->settings());
  Value(d, "shadowAngle") = framework::Variant(shadowAngle);
  Value(d, "shadowBlur") = framework::Variant(shadowBlur);
  CGColorValue(d, "shadowColor", shadowColor);
  Value(d, "shadowDistance") = framework::Variant(shadowDistance);
  if (CFDictionaryPtr own = getElementSettings()) Value(d, "elementSettings") = framework::Variant(own);
  Value(d, "type") = framework::Variant(getTypeID());
  if (const std::shared_ptr<page> holder = parent()) Value(d, "pageID") = framework::Variant(holder->ID);
  Value(d, "blendMode") = framework::Variant(int32_t(layerBlendMode));
  return d;
}

void element::setSettings(const CFDictionaryPtr& d) {
  using CoreFoundation::Value;
  Alpha = Value(d, "alpha", framework::Variant(Alpha)).singleValue();
  // Assigned directly and not through rotation(float), which would turn the old corners. It must
  // precede the derivation of the corners below, which uses the rotation.
  mrotation = Value(d, "rotation", framework::Variant(mrotation)).singleValue();
  // Runs before the corners are read, so the element's own settings see the new alpha and rotation
  // but still the old corners.
  if (d->HasKey("elementSettings") && handlesSetElementSettings())
    setElementSettings(dictionaryEntry(d, "elementSettings"));
  topLeft = pointEntry(d, "topLeft");
  bottomRight = pointEntry(d, "bottomRight");
  calcTopRightAndBottomLeft();
  // Settings are loaded into an existing border or fill; none is created here, so a saved entry is
  // ignored when the element has no such object.
  if (border && d->HasKey("border")) border->settings(dictionaryEntry(d, "border"));
  if (fill && d->HasKey("fill")) fill->settings(dictionaryEntry(d, "fill"));
  shadowAngle = Value(d, "shadowAngle", framework::Variant(shadowAngle)).singleValue();
  shadowBlur = Value(d, "shadowBlur", framework::Variant(shadowBlur)).doubleValue();
  shadowColor = CGColorValue(d, "shadowColor");
  shadowDistance = Value(d, "shadowDistance", framework::Variant(shadowDistance)).doubleValue();
  // getSettings writes no "shadow" key, but a false one is honoured by making the shadow
  // transparent. This has to follow the reading of shadowColor, because the opacity is that
  // colour's alpha and would be overwritten.
  if (d->HasKey("shadow") && !Value(d, "shadow", framework::Variant(true)).booleanValue())
    valueSet("shadowOpacity", framework::Variant(0.0));
  // Unlike most values above, a missing blend mode does not keep the current one but resets it to
  // 0, the mode for which Draw leaves the context alone.
  layerBlendMode = CoreGraphics::blendMode(Value(d, "blendMode", framework::Variant(int32_t(0))).int32Value());
}

// Named values ---------------------------------------------------------

namespace {

// Names answered here for all elements, before additional points and the element's own values are
// tried. A new name needs a row in the table below and a case in both getValue and setValue.
enum class sharedName {
  topLeft,
  topRight,
  bottomRight,
  bottomLeft,
  rotation,
  alpha,
  center,
  shadow,
  shadowAngle,
  shadowBlur,
  shadowColor,
  shadowOpacity,
  shadowDistance,
  borderWidth,
  borderType,
  borderColor,
  fillType,
  fillGradientDirection,
  fillColor,
  fillSecondColor,
  rect,
};

// The shared name the text matches ignoring case, if any.
bool sharedNameOf(const framework::String& name, sharedName& found) {
  // Built once, on first use. Both the stored keys and the looked-up name go through foldedKey, so
  // "TopLeft" and "topleft" find the same entry.
  static const std::unordered_map<std::string, sharedName> names = [] {
    const std::pair<const char*, sharedName> table[] = {
        {"topLeft", sharedName::topLeft},
        {"topRight", sharedName::topRight},
        {"bottomRight", sharedName::bottomRight},
        {"bottomLeft", sharedName::bottomLeft},
        {"rotation", sharedName::rotation},
        {"alpha", sharedName::alpha},
        {"center", sharedName::center},
        {"shadow", sharedName::shadow},
        {"shadowAngle", sharedName::shadowAngle},
        {"shadowBlur", sharedName::shadowBlur},
        {"shadowColor", sharedName::shadowColor},
        {"shadowOpacity", sharedName::shadowOpacity},
        {"shadowDistance", sharedName::shadowDistance},
        {"borderWidth", sharedName::borderWidth},
        {"borderType", sharedName::borderType},
        {"borderColor", sharedName::borderColor},
        {"fillType", sharedName::fillType},
        {"fillGradientDirection", sharedName::fillGradientDirection},
        {"fillColor", sharedName::fillColor},
        {"fillSecondColor", sharedName::fillSecondColor},
        {"rect", sharedName::rect},
    };
    std::unordered_map<std::string, sharedName> map;
    for (const auto& row : table) map.emplace(framework::String(row.first).foldedKey(), row.second);
    return map;
  }();
  const auto it = names.find(name.foldedKey());
  if (it == names.end()) return false;
  found = it->second;
  return true;
}

// The object a write takes: nil raises NilObjectException and another kind
// of value TypeMismatchException, before anything is stored.
template <class T>
std::shared_ptr<T> objectArgument(const framework::Variant& value, const framework::String& name) {
  if (value.isNull())
    throw framework::NilObjectException("pageLayout.element.setValue nothing to store in " + name.toUTF8());
  auto object = value.objectAs<T>();
  if (!object)
    throw framework::TypeMismatchException("pageLayout.element.setValue " + name.toUTF8() + " takes no such value");
  return object;
}

}  // namespace

// True means only that the name starts with the prefix, ignoring case; the index may still be
// negative or too large, and additionalPointAt raises for that.
bool element::additionalPointIndex(const framework::String& name, int32_t& index) {
  const std::string text = name.toUTF8();
  const std::string prefix = kAdditionalPointPrefix;
  if (text.size() < prefix.size()) return false;
  const auto sameLetter = [](char a, char b) {
    // The casts matter because tolower is undefined for negative values, which bytes outside ASCII
    // can be where char is signed.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  if (!std::equal(prefix.begin(), prefix.end(), text.begin(), sameLetter)) return false;
  const int32_t code = framework::truncateToInt32(framework::parseLeadingNumber(text.substr(prefix.size())));
  index = int32_t(int64_t(code) - kHitAdditionalPoint);
  return true;
}

// Returns the slot itself so that setValue can replace the point. The reference ends when the list
// of additional points changes size.
pointPtr& element::additionalPointAt(int32_t index, const char* operation) {
  if (index < 0 || size_t(index) >= additionalPoints.size())
    throw framework::OutOfBoundsException(std::string(operation) + " no additional point " + std::to_string(index));
  return additionalPoints[size_t(index)];
}

// Tries the shared names first, then the additional points, then the element's own values, so an
// element cannot redefine a shared name through getElementValue.
framework::Variant element::getValue(const framework::String& name) {
  const char* operation = "pageLayout.element.getValue";
  sharedName which = sharedName::topLeft;
  if (!sharedNameOf(name, which)) {
    int32_t index = 0;
    if (additionalPointIndex(name, index)) return framework::Variant(additionalPointAt(index, operation));
    return getElementValue(name);
  }
  switch (which) {
    case sharedName::topLeft: return framework::Variant(topLeft);
    case sharedName::topRight: return framework::Variant(topRight);
    case sharedName::bottomRight: return framework::Variant(bottomRight);
    case sharedName::bottomLeft: return framework::Variant(bottomLeft);
    case sharedName::rotation: return framework::Variant(rotation());
    case sharedName::alpha: return framework::Variant(Alpha);
    case sharedName::center: return framework::Variant(center());
    case sharedName::shadow: return framework::Variant(shadow());
    case sharedName::shadowAngle: return framework::Variant(shadowAngle);
    case sharedName::shadowBlur: return framework::Variant(shadowBlur);
    case sharedName::shadowColor: return framework::Variant(shadowColor);
    case sharedName::shadowOpacity:
      if (!shadowColor) throw framework::NilObjectException(std::string(operation) + " no shadow colour");
      // Opacity is a percentage by name but a fraction in the colour: alpha 0.5 reads as 50, and
      // setValue divides by 100 again.
      return framework::Variant(double(shadowColor->Alpha()) * 100);
    case sharedName::shadowDistance: return framework::Variant(shadowDistance);
    case sharedName::borderWidth: return framework::Variant(needBorder(operation).width);
    case sharedName::borderType: return framework::Variant(needBorder(operation).borderType);
    case sharedName::borderColor: return framework::Variant(needBorder(operation).borderColor);
    case sharedName::fillType: return framework::Variant(needFill(operation).style);
    case sharedName::fillGradientDirection: return framework::Variant(needFill(operation).gradientDirection);
    // Without a fill the two colours read as an empty value, while the fill type and gradient
    // direction raise.
    case sharedName::fillColor: return fill ? framework::Variant(fill->fillColor()) : framework::Variant();
    case sharedName::fillSecondColor: return fill ? framework::Variant(fill->secondFillColor()) : framework::Variant();
    case sharedName::rect: return framework::Variant(CoreGraphics::asCFArray(getRect()));
  }
  return {};
}

// Returns true when the value was stored here, otherwise the answer of setElementValue. Values are
// checked before they are assigned, so a rejected object leaves the old one in place.
bool element::setValue(const framework::String& name, const framework::Variant& value) {
  const char* operation = "pageLayout.element.setValue";
  sharedName which = sharedName::topLeft;
  // "shadow" can be read as a shared name, but a write is passed on to the element's own values.
  if (!sharedNameOf(name, which) || which == sharedName::shadow) {
    int32_t index = 0;
    if (additionalPointIndex(name, index)) {
      pointPtr& slot = additionalPointAt(index, operation);
      slot = objectArgument<CoreGraphics::point>(value, name);
      return true;
    }
    return setElementValue(name, value);
  }
  switch (which) {
    case sharedName::topLeft:
      // Changing a corner resizes against the opposite one. For an unrotated element from (10, 20)
      // to (70, 100), a topLeft of (20, 30) gives topRight (70, 30) and bottomLeft (20, 100).
      topLeft = objectArgument<CoreGraphics::point>(value, name);
      calcTopRightAndBottomLeft();
      break;
    case sharedName::topRight:
      // Here bottomLeft is the fixed corner, so the other derivation is needed; the one used for
      // topLeft would overwrite the new topRight.
      topRight = objectArgument<CoreGraphics::point>(value, name);
      calcTopLeftAndBottomRight();
      break;
    case sharedName::bottomRight:
      bottomRight = objectArgument<CoreGraphics::point>(value, name);
      calcTopRightAndBottomLeft();
      break;
    case sharedName::bottomLeft:
      bottomLeft = objectArgument<CoreGraphics::point>(value, name);
      calcTopLeftAndBottomRight();
      break;
    // Goes through the setter so that the corners and additional points turn with the stored
    // angle.
    case sharedName::rotation: rotation(value.singleValue()); break;
    case sharedName::alpha: Alpha = value.singleValue(); break;
    case sharedName::center: center(objectArgument<CoreGraphics::point>(value, name)); break;
    case sharedName::shadowAngle: shadowAngle = value.singleValue(); break;
    case sharedName::shadowBlur: shadowBlur = value.doubleValue(); break;
    case sharedName::shadowColor: shadowColor = objectArgument<CGColor>(value, name); break;
    case sharedName::shadowOpacity: {
      if (!shadowColor) throw framework::NilObjectException(std::string(operation) + " no shadow colour");
      // A new colour replaces the old one instead of being changed in place, and it is assigned
      // only once it is known to exist.
      CGColorPtr adjusted = shadowColor->colorWithAdjustingAlpha(value.doubleValue() / 100);
      if (!adjusted) throw framework::NilObjectException(std::string(operation) + " no colour for the opacity");
      shadowColor = std::move(adjusted);
      break;
    }
    case sharedName::shadowDistance: shadowDistance = value.doubleValue(); break;
    case sharedName::borderWidth: {
      // The border is looked up before the value is converted, so an element without one raises
      // for that reason first. The fill cases below work the same way.
      borderSetter& outline = needBorder(operation);
      outline.width = value.doubleValue();
      break;
    }
    case sharedName::borderType: {
      borderSetter& outline = needBorder(operation);
      outline.borderType = value.int32Value();
      break;
    }
    case sharedName::borderColor: {
      borderSetter& outline = needBorder(operation);
      outline.borderColor = objectArgument<CGColor>(value, name);
      break;
    }
    case sharedName::fillType: {
      fillSetter& paint = needFill(operation);
      paint.style = value.int32Value();
      break;
    }
    case sharedName::fillGradientDirection: {
      fillSetter& paint = needFill(operation);
      paint.gradientDirection = value.int32Value();
      break;
    }
    case sharedName::fillColor: {
      fillSetter& paint = needFill(operation);
      paint.fillColor(objectArgument<CGColor>(value, name));
      break;
    }
    case sharedName::fillSecondColor: {
      fillSetter& paint = needFill(operation);
      paint.secondFillColor(objectArgument<CGColor>(value, name));
      break;
    }
    case sharedName::rect: {
      const CFArrayPtr array = CoreFoundation::wrapperCast<CFArray>(value);
      if (!array) throw framework::NilObjectException(std::string(operation) + " nothing to store in rect");
      // Takes the array form that getValue returns for "rect" and applies it under the current
      // rotation.
      setSizeFromRect(CoreGraphics::rectFromCFArray(array));
      break;
    }
    case sharedName::shadow: return false;
  }
  return true;
}

// Gives write access from a const method because the border is a separate object that the element
// only points to.
borderSetter& element::needBorder(const char* operation) const {
  if (!border) throw framework::NilObjectException(std::string(operation) + " the element has no border");
  return *border;
}

fillSetter& element::needFill(const char* operation) const {
  if (!fill) throw framework::NilObjectException(std::string(operation) + " the element has no fill");
  return *fill;
}

}  // namespace pageLayout
