#pragma once
// Plane geometry of the card model: directions and distances between
// positions, positions reached by a distance in a direction, differences of
// points, and the rectangle that makes an image cover a frame.
//
// Directions are degrees from the positive y direction towards the positive
// x direction: 0 along +y, 90 along +x, 180 along −y, 270 along −x.
// Inputs' differences are rounded to 32-bit floats, the rest is formed in
// double precision and results are rounded to 32-bit floats.
#include "graphics/Geometry.h"
#include "graphics/image.h"

namespace graphicsMath {

struct distanceAndAngle {
  double distance = 0;
  double angle = 0;  // degrees
};

// The direction from (x1, y1) to (x2, y2), from 0 to 360; not a number for
// two equal positions.
float angle(float x1, float y1, float x2, float y2);
float distance(float x1, float y1, float x2, float y2);
// A nil point raises NilObjectException.
float distance(const CoreGraphics::pointPtr& p1, const CoreGraphics::pointPtr& p2);
// distance and angle of the same four values, widened to double.
distanceAndAngle calcDistanceAndAngle(float x1, float y1, float x2, float y2);
// A new point at that distance from the point in that direction; a nil
// point raises NilObjectException.
CoreGraphics::pointPtr convertLocation(const CoreGraphics::pointPtr& p, double distance, double angle);
// A new point p1 − p2; nil raises NilObjectException.
CoreGraphics::pointPtr calcOffset(const CoreGraphics::pointPtr& p1, const CoreGraphics::pointPtr& p2);
// A new point p − offset: a difference, like calcOffset (moving a centre
// places each corner at new centre − (old centre − corner)).
CoreGraphics::pointPtr addOffset(const CoreGraphics::pointPtr& p, const CoreGraphics::pointPtr& offset);
// The rectangle in which the image, scaled by the larger of the two ratios
// without distortion, covers r and is centred on it. A nil image raises
// NilObjectException.
CoreGraphics::rect scaleImageToFillRect(const CoreGraphics::rect& r, const CoreGraphics::imagePtr& image);

}  // namespace graphicsMath
