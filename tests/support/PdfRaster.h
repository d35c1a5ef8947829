#pragma once
// PDF pages turned into pixels by libvips (kept out of the Qt sources).
#include <cstdint>
#include <string>
#include <vector>

namespace pdf_raster {

struct Page {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel

  // The pixel at (x, y) counted from the top left.
  const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

// The page (counted from 0) at the given resolution; an empty page when
// libvips cannot read the bytes or there is no such page.
Page render(const std::string& pdf, double dpi, int pageIndex = 0);
// The number of pages; 0 when libvips cannot read the bytes.
int pageCount(const std::string& pdf);

}  // namespace pdf_raster
