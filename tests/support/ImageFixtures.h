#pragma once
// Tiny image files for the image tests, the fuzz seeds and the benchmarks,
// written with libvips and exiv2. Corner colours tell orientation apart:
// top left red, top right green, bottom left blue, bottom right yellow,
// the rest mid grey.
#include <QColor>
#include <QImage>
#include <string>
#include <vector>

namespace testing_support {

QImage cornerPattern(int width, int height, bool alpha);

// Pixels saved by libvips' saver of that name ("jpegsave", "pngsave",
// "jp2ksave", "webpsave", "heifsave", "tiffsave"); false when it fails.
// 16-bit images (QImage::Format_RGBX64 / RGBA64) keep 16 bits where the
// saver can.
bool saveImage(const QImage& pixels, const std::string& path, const std::string& saver, int quality = 90);

// The camera metadata of the photo fixture: orientation 6, Make
// "Merrowick Camera", ExposureBiasValue -1/3, GPS 48°51'29.5" N 2°17'40.2" E,
// IPTC ObjectName "Card front", Source "Studio", Keywords "birthday" and
// "cake".
bool addPhotoMetadata(const std::string& path);

// A 40 x 30 HEIF whose EXIF block gives the orientation (and a Make);
// false when no HEIF encoder is present.
bool writeHEIFWithOrientation(const std::string& path, int orientation);

// A square PNG of one colour whose samples are Display P3 (the profile
// embedded).
bool writeDisplayP3Swatch(const std::string& path, const QColor& colour, int size);

// A named fixture and where it was written.
struct ImageFixture {
  std::string name;
  std::string path;
};

// Writes the set into the folder: "photo.jpg" (64 x 48 with the photo
// metadata), "rgba.png", "deep.png" (16-bit RGB), "grey.jp2", "pages.tiff"
// (two pages), "picture.webp", "picture.heic" (left out when no HEIF
// encoder is present), "cmyk.jpg", "text.jpg" (text), "empty.jpg" and
// "truncated.jpg" (the photo cut in half).
std::vector<ImageFixture> writeImageFixtures(const std::string& folder);

// The committed hostile inputs under tests/fixtures/imageio.
std::vector<std::string> committedImageFixtures();

}  // namespace testing_support
