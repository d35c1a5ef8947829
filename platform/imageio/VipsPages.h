#pragma once
// Pages of image files through libvips, with only the allowed loaders
// (JPEG, PNG, GIF, TIFF, JPEG 2000, HEIF, WebP), each called by name.
// Nothing here raises: failures answer an empty result.
#include <QImage>
#include <string>
#include <vips/vips8>

namespace imageio {

// The nickname of the allowed loader that recognises the file's content
// ("jpegload" ...), or "" when none does.
std::string sniffLoader(const std::string& path);

// The number of pages (1 for single-page formats); 0 when the header
// cannot be read.
int pageCount(const std::string& path, const std::string& loader);

// The page's header (pixels are read only when they are asked for); false
// when it cannot be read. `shrink` is a shrink-on-load factor for the
// loaders that have one (JPEG, WebP), else ignored.
bool openPage(const std::string& path, const std::string& loader, int page, vips::VImage& out, int shrink = 1);

// What a page decodes to: its samples, bands and whether it has alpha.
struct DecodedLayout {
  int width = 0;
  int height = 0;
  bool sixteenBits = false;
  bool grey = false;  // one band without alpha
  bool alpha = false;
  QImage::Format format = QImage::Format_Invalid;
};
DecodedLayout decodedLayout(const vips::VImage& page);
// True when the decoded bitmap stays within the bitmap limit.
bool withinBitmapLimit(const DecodedLayout& layout);

// The page as pixels in its decoded layout (embedded profiles converted to
// sRGB); a null image on failure. Checks the limit first.
QImage decodePage(vips::VImage page);

// A thumbnail of the page whose longer side is at most `maximumPixels`,
// never enlarged, turned upright by the EXIF orientation when `transform`;
// the decode limit applies to the page first.
QImage thumbnailOfPage(const std::string& path, const std::string& loader, int page, int maximumPixels, bool transform);

}  // namespace imageio
