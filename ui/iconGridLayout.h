#pragma once
// The icon grid's geometry, apart from any control: rows of equal-width
// cells that fill a width, full-width header strips, and the hit test.
//
// cell = iconSize + 2 × buffer; columns = max(1, floor(width ÷ cell)), so a
// width narrower than one cell holds one cell per row at that width, and a
// width of 0 gives empty cells; each column is width ÷ columns wide. Reals
// become whole numbers by the framework's truncating conversion. A header
// closes an open row and takes a strip (0, y, width, 20); the next icon
// starts a row under it.
#include <cstdint>
#include <vector>

#include "platform/framework/ui/Geometry.h"

namespace iconGridLayout {

inline constexpr int32_t kHeaderHeight = 20;

struct metrics {
  int32_t width = 0;
  int32_t iconSize = 60;
  int32_t buffer = 8;
  int32_t topBuffer = 0;
};

struct layout {
  // One cell per item, in item order.
  std::vector<framework::ui::Rect> cells;
  // The content's height: below the last row or header.
  int32_t contentHeight = 0;
};

// `isHeader` holds one entry per item.
layout layOut(const std::vector<bool>& isHeader, const metrics& m);

// Where a picture of width × height points goes in a cell: scaled until
// its longer side is iconSize, centred (reals, unrounded), top-left
// coordinates. A picture without size gets an empty placement.
struct placement {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
placement placePicture(const framework::ui::Rect& cell, int32_t iconSize, double width, double height);

}  // namespace iconGridLayout
