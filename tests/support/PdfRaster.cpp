/*
 * Loads a PDF from memory with libvips and copies one page out as packed RGBA bytes, or reads the
 * page count. libvips errors do not leave these functions: they become an empty page or a count of
 * 0.
 */
#include "tests/support/PdfRaster.h"

#include <vips/vips8>

#include "platform/imageio/Vips.h"

namespace pdf_raster {

Page render(const std::string& pdf, double dpi, int pageIndex) {
  Page page;
  if (!imageio::ensureVips()) return page;
  try {
    // PDF units are 1/72 inch, so a page 612 points wide becomes 1224 pixels at 144 dpi.
    vips::VImage image = vips::VImage::new_from_buffer(pdf.data(), pdf.size(), "",
                                                       vips::VImage::option()->set("dpi", dpi)->set("page", pageIndex));
    // Page::at steps 4 bytes a pixel, so a three-band result gets an opaque alpha band.
    if (image.bands() == 3) image = image.bandjoin_const({255});
    image = image.cast(VIPS_FORMAT_UCHAR);
    size_t size = 0;
    // The pixels are computed here, and the buffer belongs to the caller, hence the g_free once
    // they are copied.
    void* bytes = image.write_to_memory(&size);
    page.width = image.width();
    page.height = image.height();
    page.rgba.assign(static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
    g_free(bytes);
  } catch (const vips::VError&) {
    page = Page();
  }
  return page;
}

int pageCount(const std::string& pdf) {
  if (!imageio::ensureVips()) return 0;
  try {
    vips::VImage image = vips::VImage::new_from_buffer(pdf.data(), pdf.size(), "");
    // Without the page count field the image counts as one page.
    return image.get_typeof(VIPS_META_N_PAGES) ? image.get_int(VIPS_META_N_PAGES) : 1;
  } catch (const vips::VError&) {
    return 0;
  }
}

}  // namespace pdf_raster
