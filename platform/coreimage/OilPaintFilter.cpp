/*
 * Converts the picture to RGBA bytes, assigns each pixel an intensity level in one pass, then
 * paints the rows on the render workers. The levels must be complete before painting starts,
 * because a row also reads those of the rows around it. Workers only read the input and the
 * levels; each row has its own histogram and output line, so rows may be done in any order.
 */
#include "platform/coreimage/OilPaintFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/coreimage/CoreImageRendering.h"

namespace coreimage {

namespace {

// For each level, the number of pixels and their R, G and B totals. Both are integers, so adding a
// pixel with sign -1 undoes its earlier +1 exactly and no error builds up along a row.
struct Histogram {
  explicit Histogram(int levels) : count(size_t(levels)), sum(size_t(levels) * 3) {}
  std::vector<int> count;
  std::vector<long> sum;
  void add(const uint8_t* p, int level, int sign) {
    count[size_t(level)] += sign;
    for (int c = 0; c < 3; ++c) sum[size_t(level) * 3 + size_t(c)] += sign * long(p[c]);
  }
};

void paintRow(const QImage& in, const std::vector<uint8_t>& levelOf, int levels, int radius, int y, uint8_t* out) {
  const int width = in.width(), height = in.height();
  const int top = std::max(0, y - radius), bottom = std::min(height - 1, y + radius);
  Histogram h(levels);
  // Adds or removes one column of the square; columns outside the picture are skipped in both
  // directions, which keeps the two balanced.
  auto column = [&](int x, int sign) {
    if (x < 0 || x >= width) return;
    for (int row = top; row <= bottom; ++row)
      h.add(in.constScanLine(row) + size_t(x) * 4, levelOf[size_t(row) * size_t(width) + size_t(x)], sign);
  };
  // Loads the columns left of where the main loop begins adding. With radius 2, columns 0 and 1 go
  // in here and column 2 joins at x = 0; at x = 3 column 5 joins and column 0 leaves.
  for (int x = 0; x < std::min(width, radius); ++x) column(x, 1);
  const uint8_t* own = in.constScanLine(y);
  for (int x = 0; x < width; ++x) {
    column(x + radius, 1);
    column(x - radius - 1, -1);
    int best = 0;
    for (int level = 1; level < levels; ++level)
      if (h.count[size_t(level)] > h.count[size_t(best)]) best = level;
    const int n = std::max(1, h.count[size_t(best)]);
    uint8_t* pixel = out + size_t(x) * 4;
    // Adding n / 2 rounds the mean to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
    for (int c = 0; c < 3; ++c) pixel[c] = uint8_t((h.sum[size_t(best) * 3 + size_t(c)] + n / 2) / n);
    pixel[3] = own[size_t(x) * 4 + 3];
  }
}

}  // namespace

coregraphics::CGImageRef OilPaintFilter(coregraphics::CGImageRef picture, int brushSize, double smoothness) {
  if (!picture) return nullptr;
  const QImage in = coregraphics::CGImageGetQImage(picture).convertToFormat(QImage::Format_RGBA8888);
  if (in.isNull() || in.width() <= 0 || in.height() <= 0) return nullptr;
  const int radius = std::max(0, brushSize);
  // Smoothness 10 gives 20 levels; zero or less gives 200. The upper bound of 256 lets a level fit
  // the bytes of `levelOf`.
  const int levels = std::clamp(int(std::lround(smoothness > 0 ? 200.0 / smoothness : 200.0)), 1, 256);
  const int width = in.width(), height = in.height();
  std::vector<uint8_t> levelOf(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = in.constScanLine(y);
    for (int x = 0; x < width; ++x, p += 4) {
      const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      // With 20 levels, luma 130 falls in level int(130 × 20 / 256) = 10. The cap keeps the index
      // inside the histogram.
      levelOf[size_t(y) * size_t(width) + size_t(x)] = uint8_t(std::min(levels - 1, int(luma * levels / 256.0)));
    }
  }
  QImage out(width, height, QImage::Format_RGBA8888);
  if (out.isNull()) return nullptr;
  parallelRows(height, [&](int first, int end) {
    for (int y = first; y < end; ++y) paintRow(in, levelOf, levels, radius, y, out.scanLine(y));
  });
  return coregraphics::CGImageCreateWithQImage(out);
}

}  // namespace coreimage
