#pragma once
// The purpose of one drawing of a page. The page drawing passes it to every
// element it draws, and the image elements pass it on to their image
// references, which give their preview image in the first two modes and
// their full-resolution image in the third.
#include <cstdint>

namespace pageLayout {

enum class drawMode : int32_t {
  // The card editor's canvas: the page drawing paints the white page
  // background, leaves out the element whose content is edited in place and
  // draws the snapping guides.
  editing = 0,
  // Card images (previews, sharing, styles) and the print panel's quick
  // preview: only the elements are drawn.
  preview = 1,
  // Printing at best quality: only the elements are drawn.
  fullResolution = 2,
};

}  // namespace pageLayout
