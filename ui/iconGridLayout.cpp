/*
 * Computes cell rectangles in one pass with a running x and y, where a nonzero x means that a row
 * is open, and fits a picture into a finished cell.
 */
#include "ui/iconGridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/Variant.h"

namespace iconGridLayout {

layout layOut(const std::vector<bool>& isHeader, const metrics& m) {
  using framework::truncateToInt32;
  const double cell = double(m.iconSize) + 2.0 * double(m.buffer);
  const int32_t w = m.width;
  // Width 200, iconSize 60 and buffer 8 give a cell of 76, so 2 columns, each 100 wide.
  const double fitted = cell > 0 ? std::floor(double(w) / cell) : 1;
  const double columns = fitted >= 1 ? fitted : 1;
  const double columnWidth = double(w) / columns;

  layout out;
  out.cells.reserve(isHeader.size());
  int32_t y = m.topBuffer;
  int32_t x = 0;
  for (const bool header : isHeader) {
    if (header) {
      if (x != 0) y = truncateToInt32(double(y) + cell);
      out.cells.emplace_back(0, y, w, kHeaderHeight);
      y += kHeaderHeight;
      x = 0;
      continue;
    }
    // x is truncated after each cell, so rounding cannot push the last column out: at width 100
    // with 3 columns, x runs 0, 33, 66, and 99 wraps.
    if (double(w) < double(x) + columnWidth) {
      y = truncateToInt32(double(y) + cell);
      x = 0;
    }
    out.cells.emplace_back(x, y, truncateToInt32(columnWidth), truncateToInt32(cell));
    x = truncateToInt32(double(x) + columnWidth);
  }
  out.contentHeight = truncateToInt32(double(y) + (x != 0 ? cell : 0));
  return out;
}

placement placePicture(const framework::ui::Rect& cell, int32_t iconSize, double width, double height) {
  const double longer = std::max(width, height);
  if (!(longer > 0)) return {};
  const double scale = double(iconSize) / longer;
  const double w = width * scale;
  const double h = height * scale;
  return {cell.Left + (cell.Width - w) / 2, cell.Top + (cell.Height - h) / 2, w, h};
}

}  // namespace iconGridLayout
