/*
 * Makes, copies, compares and measures the float geometry values and the shared point and size
 * objects. The free functions that take a point pointer go through one nil check and then use the
 * object itself, while rectangles are passed by reference and need no check.
 */
#include "graphics/Geometry.h"

#include "platform/framework/Exceptions.h"

namespace CoreGraphics {

namespace {

// The returned reference lives only as long as the caller's pointer keeps the point.
const point& requirePoint(const pointPtr& p, const char* operation) {
  if (!p) throw framework::NilObjectException(std::string(operation) + ": nil point");
  return *p;
}

}  // namespace

// A rectangle with a NaN field is unequal even to itself.
bool operator==(const rect& l, const rect& r) {
  return l.x == r.x && l.y == r.y && l.width == r.width && l.height == r.height;
}

bool operator==(const pointStruct& l, const pointStruct& r) { return l.X == r.X && l.Y == r.Y; }

bool operator==(const AffineTransform& l, const AffineTransform& r) {
  return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

pointStruct point::Struct() const { return pointStruct{X, Y}; }

pointPtr point::clone() const { return std::make_shared<point>(X, Y); }

rect makeRect(float x, float y, float width, float height) { return rect{x, y, width, height}; }

pointPtr makePoint(float x, float y) { return std::make_shared<point>(x, y); }

sizePtr makeSize(float width, float height) { return std::make_shared<size>(width, height); }

AffineTransform makeAffineTransform(float a, float b, float c, float d, float tx, float ty) {
  return AffineTransform{a, b, c, d, tx, ty};
}

AffineTransform makeIdentityTransform() { return makeAffineTransform(1, 0, 0, 1, 0, 0); }

pointPtr scale(const pointPtr& p, double factor) {
  const point& operand = requirePoint(p, "CoreGraphics.scale");
  // Each coordinate is rounded to float once, after the product.
  return makePoint(float(double(operand.X) * factor), float(double(operand.Y) * factor));
}

// The member call is virtual, so a derived point decides how it is copied.
pointPtr clone(const pointPtr& p) { return requirePoint(p, "CoreGraphics.point.clone").clone(); }

pointStruct Struct(const pointPtr& p) { return requirePoint(p, "CoreGraphics.point.Struct").Struct(); }

// A negative width puts this edge left of x.
float right(const rect& r) { return r.x + r.width; }

float bottom(const rect& r) { return r.y + r.height; }

// An x of 10 and a width of 5 give 12.5.
float centerX(const rect& r) { return float(double(r.x) + double(r.width) * 0.5); }

float centerY(const rect& r) { return float(double(r.y) + double(r.height) * 0.5); }

}  // namespace CoreGraphics
