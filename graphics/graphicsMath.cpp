/*
 * Computes directions, distances and offsets between points, and the frame in which an image
 * covers a rectangle. Nothing is stored between calls: the point versions check their arguments,
 * then return a number or a newly made point. calcDistanceAndAngle and convertLocation undo each
 * other, up to rounding, because both measure degrees from +y towards +x.
 */
#include "graphics/graphicsMath.h"

#include <cmath>

#include "platform/framework/Exceptions.h"

namespace graphicsMath {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

const CoreGraphics::point& require(const CoreGraphics::pointPtr& p, const char* operation) {
  if (!p) throw framework::NilObjectException(std::string(operation) + ": the point is nil");
  return *p;
}

}  // namespace

float angle(float x1, float y1, float x2, float y2) {
  double a;
  // atan covers only -90 to 90, so targets with a larger y are handled here and the others get a
  // half turn added. From (0, 0), the target (1, 1) gives 45 and (1, -1) gives -45 + 180 = 135.
  if (y2 > y1) {
    const float dx = x2 - x1, dy = y2 - y1;
    a = std::atan(double(dx) / double(dy)) * kDegreesPerRadian;
  } else {
    // With equal y the quotient is infinite and atan still gives 90 or -90: a target towards +x
    // yields -90 + 180 = 90.
    const float dx = x1 - x2, dy = y1 - y2;
    a = std::atan(double(dx) / double(dy)) * kDegreesPerRadian + 180;
  }
  const float rounded = float(a);
  return rounded < 0 ? float(double(rounded) + 360) : rounded;
}

float distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  return float(std::sqrt(std::pow(std::fabs(double(dx)), 2) + std::pow(std::fabs(double(dy)), 2)));
}

float distance(const CoreGraphics::pointPtr& p1, const CoreGraphics::pointPtr& p2) {
  const CoreGraphics::point& a = require(p1, "graphicsMath.distance");
  const CoreGraphics::point& b = require(p2, "graphicsMath.distance");
  return distance(a.X, a.Y, b.X, b.Y);
}

distanceAndAngle calcDistanceAndAngle(float x1, float y1, float x2, float y2) {
  return distanceAndAngle{double(distance(x1, y1, x2, y2)), double(angle(x1, y1, x2, y2))};
}

CoreGraphics::pointPtr convertLocation(const CoreGraphics::pointPtr& p, double distance, double angle) {
  const CoreGraphics::point& from = require(p, "graphicsMath.convertLocation");
  // Sine goes with x and cosine with y since 0 degrees points along +y: 5 units at 90 degrees from
  // (10, 20) end at (15, 20).
  const double r = angle * kRadiansPerDegree;
  return CoreGraphics::makePoint(float(double(from.X) + distance * std::sin(r)),
                                 float(double(from.Y) + distance * std::cos(r)));
}

CoreGraphics::pointPtr calcOffset(const CoreGraphics::pointPtr& p1, const CoreGraphics::pointPtr& p2) {
  const CoreGraphics::point& a = require(p1, "graphicsMath.calcOffset");
  const CoreGraphics::point& b = require(p2, "graphicsMath.calcOffset");
  return CoreGraphics::makePoint(a.X - b.X, a.Y - b.Y);
}

CoreGraphics::pointPtr addOffset(const CoreGraphics::pointPtr& p, const CoreGraphics::pointPtr& offset) {
  const CoreGraphics::point& a = require(p, "graphicsMath.addOffset");
  const CoreGraphics::point& b = require(offset, "graphicsMath.addOffset");
  return CoreGraphics::makePoint(a.X - b.X, a.Y - b.Y);
}

CoreGraphics::rect scaleImageToFillRect(const CoreGraphics::rect& r, const CoreGraphics::imagePtr& image) {
  if (!image) throw framework::NilObjectException("graphicsMath.scaleImageToFillRect: the image is nil");
  const double imageWidth = image->Width(), imageHeight = image->Height();
  double scale = double(r.width) / imageWidth;
  // The width ratio is tried first and replaced only when it leaves the height short. For a 200 ×
  // 100 image in a 100 × 100 frame, 0.5 gives height 50, so the scale becomes 1 and the image
  // starts 50 left of the frame.
  if (imageHeight * scale < double(r.height)) scale = double(r.height) / imageHeight;
  const float width = float(imageWidth * scale), height = float(imageHeight * scale);
  const float x = float(double(r.width - width) / 2 + double(r.x));
  const float y = float(double(r.height - height) / 2 + double(r.y));
  return CoreGraphics::makeRect(x, y, width, height);
}

}  // namespace graphicsMath
