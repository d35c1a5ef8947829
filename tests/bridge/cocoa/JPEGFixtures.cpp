/*
 * Joins a red and a blue block into one libvips image and saves it as a JPEG, turning a libvips
 * exception into a false result.
 */
#include "JPEGFixtures.h"

#include <vips/vips8>

#include "platform/imageio/Vips.h"

namespace jpeg_fixtures {

bool saveTwoColourJPEG(const std::string& path, int width, int height, int orientation) {
  if (!imageio::ensureVips()) return false;
  try {
    // Each half gets width / 2 columns in integer division, so an asked width of 5 gives a picture
    // 4 wide.
    vips::VImage base = vips::VImage::black(width / 2, height);
    vips::VImage red = base.new_from_image(std::vector<double>{255, 0, 0});
    vips::VImage blue = base.new_from_image(std::vector<double>{0, 0, 255});
    vips::VImage image = red.join(blue, VIPS_DIRECTION_HORIZONTAL)
                             .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    if (orientation) image.set("orientation", orientation);
    image.jpegsave(path.c_str());
    return true;
  } catch (const vips::VError&) {
    return false;
  }
}

}  // namespace jpeg_fixtures
