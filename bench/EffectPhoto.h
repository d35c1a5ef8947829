/*
 * Computes a repeatable test picture pixel by pixel. A coarse lattice of seeded random values is
 * blended into smooth noise, which feeds the blue channel and shades some of the areas. Each pixel
 * starts as a gradient, and later tests may replace its colour.
 */
#pragma once
// The photo of the effect benchmarks: 4,000 × 3,000 8-bit RGB made from a
// fixed seed, with gradients, value noise, sharp shapes, saturated and
// near-grey areas.
#include <QImage>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace bench {

inline QImage effectPhoto(int width = 4000, int height = 3000) {
  std::mt19937 random(20261227);
  const int cell = 64;
  // One extra column covers the partial cell, one the right-hand neighbour: at width 4000 there
  // are 64, and x = 3999 reads columns 62 and 63.
  const int cellsX = width / cell + 2, cellsY = height / cell + 2;
  std::vector<float> lattice(size_t(cellsX) * size_t(cellsY));
  for (float& v : lattice) v = float(random() % 1000) / 1000.0f;
  auto noise = [&](int x, int y) {
    const float fx = float(x) / cell, fy = float(y) / cell;
    const int ix = int(fx), iy = int(fy);
    const float tx = fx - float(ix), ty = fy - float(iy);
    auto at = [&](int i, int j) { return lattice[size_t(j) * size_t(cellsX) + size_t(i)]; };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
  };
  QImage photo(width, height, QImage::Format_RGBX8888);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = photo.scanLine(y);
    for (int x = 0; x < width; ++x, row += 4) {
      const float n = noise(x, y);
      float r = 255.0f * float(x) / float(width), g = 255.0f * float(y) / float(height), b = 255.0f * n;
      if (x > width / 2 && y < height / 3) r = g = b = 120 + 20 * n;       // near grey
      // Tests run in order and the last match wins: disc over shapes over grey. Pixel (300, 1200)
      // gives 1 + 4 = 5, so it is saturated.
      if ((x / 300 + y / 300) % 5 == 0) r = 240, g = 30 + 40 * n, b = 20;  // saturated shapes
      if (std::hypot(x - width * 0.7, y - height * 0.7) < height * 0.15) r = 20, g = 60, b = 230;
      row[0] = uint8_t(std::clamp(r, 0.0f, 255.0f));
      row[1] = uint8_t(std::clamp(g, 0.0f, 255.0f));
      row[2] = uint8_t(std::clamp(b, 0.0f, 255.0f));
      row[3] = 255;
    }
  }
  return photo;
}

}  // namespace bench
