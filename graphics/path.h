#pragma once
// The drawing layer's mutable vector path: one Core Graphics path, owned
// by the wrapper. Coordinates are 32-bit floats in the space of whoever
// draws the path; no operation applies a transform.
#include <memory>

#include "bridge/cf/CFType.h"
#include "graphics/Geometry.h"
#include "platform/coregraphics/CGPath.h"

namespace CoreGraphics {

class path;
using pathPtr = std::shared_ptr<path>;

class path : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;

  // A closed subpath (x, y) → (x + width, y) → (x + width, y + height) → (x, y + height).
  virtual void addRect(const rect& r);
  // The inscribed ellipse as a closed subpath, turning the way addRect does.
  virtual void addOval(const rect& r);
  virtual void moveToPoint(float x, float y);
  // From the current point; nothing without one.
  virtual void addLineToPoint(float x, float y);
  // Every subpath of the other path; a nil path raises NilObjectException.
  virtual void addPath(const pathPtr& other);
  virtual void closeSubPath();
  // The tight box of every point (control points not counted); the null
  // rectangle (x = y = +infinity, size 0) for an empty path.
  virtual rect boundingBox() const;
  // Non-zero winding; a nil point raises NilObjectException.
  virtual bool containsPoint(const pointPtr& p) const;
  // Lines and tangent arcs from (x + r, y) round the four corners back to
  // it, left open; the radius is used as it is, in single precision.
  virtual void addRoundRect(const rect& r, float radius);
  // PostScript's arct: a line to the first tangent point, then the arc.
  virtual void addArcToPoint(float x1, float y1, float x2, float y2, float radius);
  virtual void addQuadCurveToPoint(float cpx, float cpy, float x, float y);
  virtual void addCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y);
  // (x, y + height) and (x, y) of the bounding box: corners named for a y
  // axis that points down.
  virtual pointPtr BottomLeft() const;
  virtual pointPtr TopLeft() const;

  // The held path (borrowed).
  coregraphics::CGMutablePathRef pathRef() const;

  std::string className() const override { return "CoreGraphics.path"; }
};

// A new, empty path owned by the caller.
pathPtr createPath();

}  // namespace CoreGraphics
