#pragma once
// Where a photo element draws: the frame rectangle (where the frame picture
// is drawn and masks are mapped), the photo window (the opening the photo
// shows through) and the photo rectangle (where the whole photo is drawn),
// in the element's drawing coordinates with y upward from its bottom edge,
// device units, single precision. Pure arithmetic, no drawing.
#include <cstdint>

#include "graphics/Geometry.h"

namespace pageLayout {
namespace photoGeometry {

// The frame of one drawing.
struct frameInput {
  // A frame picture with frame data was had; without one the window is the
  // whole bounds.
  bool present = false;
  // The frame picture's size in pixels.
  float width = 0;
  float height = 0;
  bool stretchToFit = false;
  int32_t maskUsage = 0;
  // The opening as fractions of the frame picture, from its top left.
  CoreGraphics::rect drawRect;
};

// The photo of one drawing.
struct photoInput {
  bool present = false;
  float width = 0;
  float height = 0;
  float userScale = 1;
  float offsetX = 0.5f;
  float offsetY = 0.5f;
};

struct layout {
  CoreGraphics::rect frameRect;
  CoreGraphics::rect window;
  CoreGraphics::rect photoRect;
  // Photo rectangle size minus window size; only with a photo.
  float fatWidth = 0;
  float fatHeight = 0;
};

// The covering scale of a w × h picture for the target: target width / w,
// or target height / h when the height would fall short.
double coverScale(const CoreGraphics::rect& target, float w, float h);
// The picture cover-fitted to the target and centred on it.
CoreGraphics::rect coverFitCentred(const CoreGraphics::rect& target, float w, float h);
// The three rectangles for the element's bounds.
layout compute(const CoreGraphics::rect& bounds, const frameInput& frame, const photoInput& photo);

}  // namespace photoGeometry
}  // namespace pageLayout
