#pragma once
// The circle that the seal and the star are built on: centred in a box,
// with the radius of half its shorter side, so stretching the box does not
// stretch the shape. Directions are degrees from +y towards +x.
#include "graphics/Geometry.h"

namespace pageLayout {

class radialFrame {
 public:
  // The circle of the box (x, y, w, h): centre (x + w / 2, y + h / 2),
  // radius min(w, h) / 2.
  explicit radialFrame(const CoreGraphics::rect& box);

  // min(w, h) / 2, in double precision.
  double radius() const { return mradius; }
  // The point at the distance from the centre in the direction, rounded
  // to single precision.
  CoreGraphics::pointPtr at(double distance, double degrees) const;

 private:
  CoreGraphics::pointPtr mcentre;
  double mradius;
};

}  // namespace pageLayout
