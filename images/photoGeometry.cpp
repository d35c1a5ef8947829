/*
 * Turns the bounds, frame and photo data into three rectangles in a chain: the bounds give the
 * frame rectangle, that gives the window, and the window gives the photo rectangle. Scales are
 * worked out in double and narrowed to float only for finished sizes.
 */
#include "images/photoGeometry.h"

#include <algorithm>

namespace pageLayout {
namespace photoGeometry {

double coverScale(const CoreGraphics::rect& target, float w, float h) {
  // Both sizes must be positive, as they are divisors. For a 400 × 300 picture and a 200 × 200
  // target, 200 / 400 = 0.5 gives a height of only 150, so the scale becomes 200 / 300 and the
  // width runs over to about 267.
  double s = double(target.width) / double(w);
  if (double(h) * s < double(target.height)) s = double(target.height) / double(h);
  return s;
}

CoreGraphics::rect coverFitCentred(const CoreGraphics::rect& target, float w, float h) {
  const double s = coverScale(target, w, h);
  const float width = float(double(w) * s);
  const float height = float(double(h) * s);
  return CoreGraphics::makeRect(target.x + (target.width - width) / 2, target.y + (target.height - height) / 2, width,
                                height);
}

namespace {

// The opening of a frame without a mask of its own, cut to the bounds and
// turned over into y-up coordinates.
CoreGraphics::rect openingOf(const CoreGraphics::rect& bounds, const CoreGraphics::rect& F,
                             const CoreGraphics::rect& d) {
  float width = F.width * d.width;
  float height = F.height * d.height;
  float x = F.x + F.width * d.x;
  float y = F.y + F.height * d.y;
  x = std::max(bounds.x, x);
  y = std::max(bounds.y, y);
  width = std::min(bounds.x + bounds.width - x, width);
  height = std::min(bounds.y + bounds.height - y, height);
  // The flip needs the cut y and height, so it comes last: with bounds 100 high, y 10 and height
  // 30 give 100 - 40 = 60.
  y = bounds.height - (y + height);
  return CoreGraphics::makeRect(x, y, width, height);
}

}  // namespace

layout compute(const CoreGraphics::rect& bounds, const frameInput& frame, const photoInput& photo) {
  layout result;
  if (!frame.present) {
    result.window = bounds;
  } else {
    result.frameRect =
        frame.stretchToFit || frame.maskUsage == 1 ? bounds : coverFitCentred(bounds, frame.width, frame.height);
    result.window = frame.maskUsage == 1 ? result.frameRect : openingOf(bounds, result.frameRect, frame.drawRect);
  }
  if (photo.present) {
    const CoreGraphics::rect& W = result.window;
    const double s = coverScale(W, photo.width, photo.height);
    const float width = float(double(photo.width) * s * double(photo.userScale));
    const float height = float(double(photo.height) * s * double(photo.userScale));
    result.fatWidth = width - W.width;
    result.fatHeight = height - W.height;
    // The offsets share out the surplus: with a window 200 wide and a photo 300 wide, offset 0
    // lines up the left edges, 0.5 moves the photo 50 left and 1 lines up the right edges.
    result.photoRect = CoreGraphics::makeRect(W.x - result.fatWidth * photo.offsetX,
                                              W.y - result.fatHeight * photo.offsetY, width, height);
  }
  return result;
}

}  // namespace photoGeometry
}  // namespace pageLayout
