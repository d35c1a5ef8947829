/*
 * Reduces a box to a centre and a radius, from which points are then found by distance and
 * direction.
 */
#include "elements/radialFrame.h"

#include <algorithm>

#include "graphics/graphicsMath.h"

namespace pageLayout {

// Box (10, 20, 100, 60) gives centre (60, 50) and radius 30.
radialFrame::radialFrame(const CoreGraphics::rect& box)
    : mcentre(CoreGraphics::makePoint(float(double(box.x) + double(box.width) * 0.5),
                                      float(double(box.y) + double(box.height) * 0.5))),
      mradius(double(std::min(box.width, box.height)) * 0.5) {}

CoreGraphics::pointPtr radialFrame::at(double distance, double degrees) const {
  return graphicsMath::convertLocation(mcentre, distance, degrees);
}

}  // namespace pageLayout
