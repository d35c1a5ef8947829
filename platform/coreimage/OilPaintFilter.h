#pragma once
// The picture-effects kit's oil-paint filter. Over the (2 r + 1)² square
// about each pixel (r = brushSize, cut at the picture's edges) it counts
// the pixels of each intensity level (Rec. 601 luma of the 8-bit sRGB
// samples in round(200 / smoothness) levels, at least 1); the most
// frequent level wins, ties going to the lower one, and the pixel becomes
// the mean colour of that level's pixels, its own alpha kept. Histograms
// slide along each row; rows are shared out over the render workers.
#include "platform/coregraphics/CGImage.h"

namespace coreimage {

// A new 32-bit image (8-bit RGBA, straight alpha) of the same size, owned
// by the caller; NULL for NULL or an image without pixels.
coregraphics::CGImageRef OilPaintFilter(coregraphics::CGImageRef picture, int brushSize, double smoothness);

}  // namespace coreimage
