#pragma once
// Photos for the effect tests: small images made here, and renders of
// Core Image graphs to linear floats.
#include <QImage>
#include <cmath>
#include <vector>

#include "graphics/image.h"
#include "platform/coreimage/CIImage.h"
#include "platform/coreimage/CIImageMBS.h"

namespace effects::testing {

// A photo-like image: gradients and a few saturated blocks.
inline CoreGraphics::imagePtr photo(int width, int height, bool grey = false) {
  QImage pixels(width, height, QImage::Format_RGBA8888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int r = 255 * x / std::max(1, width - 1), g = 255 * y / std::max(1, height - 1), b = (x * 7 + y * 3) % 256;
      if ((x / 8 + y / 8) % 3 == 0) r = 230, g = 40, b = 20;
      if (grey) r = g = b = (r + g + b) / 3;
      pixels.setPixelColor(x, y, QColor(r, g, b));
    }
  return std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(pixels), false);
}

inline std::vector<float> renderFloats(const coreimage::CIImageMBSPtr& image) {
  auto* node = static_cast<coreimage::CIImage*>(image->Handle());
  const coregraphics::CGRect extent = node->extent();
  const int width = int(std::ceil(extent.size.width)), height = int(std::ceil(extent.size.height));
  std::vector<float> out(size_t(width) * size_t(height) * 4);
  node->render(extent, width, height, out.data());
  return out;
}

inline QImage pixelsOf(const CoreGraphics::imagePtr& image) {
  return coregraphics::CGImageGetQImage(image->imageRef()).convertToFormat(QImage::Format_RGBA8888);
}

}  // namespace effects::testing
