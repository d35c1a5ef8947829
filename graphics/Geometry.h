#pragma once
// The single-precision geometry of the drawing layer and the card model:
// rectangle, point and transform values, the shared point and size objects,
// and the helpers that make and measure them. Coordinates and lengths are
// 32-bit floats; scale, centerX and centerY form their results in double
// precision and round them to float. Nothing here normalises a negative
// width or height.
#include <memory>
#include <string>

#include "platform/framework/Object.h"

namespace CoreGraphics {

struct rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The value form of a point, for calls that take a point by value.
struct pointStruct {
  float X = 0;
  float Y = 0;
};

// The six numbers of an affine transform, in Core Graphics order.
struct AffineTransform {
  float a = 0;
  float b = 0;
  float c = 0;
  float d = 0;
  float tx = 0;
  float ty = 0;
};

// Exact comparisons, field by field (so -0.0 equals 0.0).
bool operator==(const rect& l, const rect& r);
bool operator==(const pointStruct& l, const pointStruct& r);
bool operator==(const AffineTransform& l, const AffineTransform& r);
inline bool operator!=(const rect& l, const rect& r) { return !(l == r); }
inline bool operator!=(const pointStruct& l, const pointStruct& r) { return !(l == r); }
inline bool operator!=(const AffineTransform& l, const AffineTransform& r) { return !(l == r); }

class point;
class size;
// Points and sizes are shared objects: every holder sees a change. Nil is a
// null pointer.
using pointPtr = std::shared_ptr<point>;
using sizePtr = std::shared_ptr<size>;

class point : public framework::Object {
 public:
  point() = default;
  point(float x, float y) : X(x), Y(y) {}

  float X = 0;
  float Y = 0;

  virtual pointStruct Struct() const;
  // A new point with the same X and Y.
  virtual pointPtr clone() const;

  std::string className() const override { return "CoreGraphics.point"; }
};

class size : public framework::Object {
 public:
  size() = default;
  size(float w, float h) : width(w), height(h) {}

  float width = 0;
  float height = 0;

  std::string className() const override { return "CoreGraphics.size"; }
};

rect makeRect(float x, float y, float width, float height);
pointPtr makePoint(float x, float y);
sizePtr makeSize(float width, float height);
AffineTransform makeAffineTransform(float a, float b, float c, float d, float tx, float ty);
// (1, 0, 0, 1, 0, 0).
AffineTransform makeIdentityTransform();

// A new point (X × factor, Y × factor), each product in double precision;
// the operand is unchanged. A nil point raises NilObjectException.
pointPtr scale(const pointPtr& p, double factor);
// point::clone and point::Struct for a point that may be nil: a nil point
// raises NilObjectException.
pointPtr clone(const pointPtr& p);
pointStruct Struct(const pointPtr& p);

// x + width and y + height.
float right(const rect& r);
float bottom(const rect& r);
// x + width × 0.5 and y + height × 0.5, in double precision.
float centerX(const rect& r);
float centerY(const rect& r);

}  // namespace CoreGraphics
