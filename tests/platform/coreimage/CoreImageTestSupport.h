#pragma once
// Small Core Image graphs for the tests: images from a few colours, filters
// by name through the kit's holders, and renders to linear floats.
#include <QImage>
#include <array>
#include <cmath>
#include <vector>

#include "platform/coregraphics/CGImage.h"
#include "platform/coreimage/CIFilterMBS.h"
#include "platform/coreimage/CIImage.h"

namespace coreimage::testing {

// A width × height image of 8-bit sRGB colours (straight alpha), rows from
// the top, as a Core Image image.
inline CIImageMBSPtr imageOf(int width, int height, const std::vector<std::array<int, 4>>& colours) {
  QImage pixels(width, height, QImage::Format_RGBA8888);
  for (int i = 0; i < width * height; ++i) {
    const std::array<int, 4>& c = colours[size_t(i) % colours.size()];
    pixels.setPixelColor(i % width, i / width, QColor(c[0], c[1], c[2], c[3]));
  }
  coregraphics::CGImageRef image = coregraphics::CGImageCreateWithQImage(pixels);
  CIImageMBSPtr held = CIImageMBS::imageWithCGImage(image);
  coregraphics::CGImageRelease(image);
  return held;
}

inline double linear(int sample) {
  const double c = sample / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The premultiplied linear pixels of the extent's whole pixels, rows from
// the top.
inline std::vector<float> renderFloats(const CIImageMBSPtr& image) {
  auto* node = static_cast<CIImage*>(image->Handle());
  const coregraphics::CGRect extent = node->extent();
  const int width = int(std::ceil(extent.size.width)), height = int(std::ceil(extent.size.height));
  std::vector<float> out(size_t(width) * size_t(height) * 4);
  node->render(extent, width, height, out.data());
  return out;
}

inline CIFilterMBSPtr filterOn(const char* name, const CIImageMBSPtr& image) {
  CIFilterMBSPtr filter = CIFilterMBS::filterWithName(name);
  if (image) filter->setImage("inputImage", image);
  return filter;
}

}  // namespace coreimage::testing
