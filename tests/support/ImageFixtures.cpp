/*
 * Draws a small test pattern with Qt, encodes it through libvips and adds metadata with exiv2,
 * then gathers the results into a named set of files. cornerPattern supplies the pixels, saveImage
 * turns them into a file, and addPhotoMetadata or writeHEIFWithOrientation puts camera data on
 * top. The order inside writeImageFixtures matters, since the truncated file is cut from the
 * finished photo. An encoding failure leaves the file out of the returned list.
 */
#include "tests/support/ImageFixtures.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <vips/vips8>

#include "platform/imageio/Vips.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

bool writeHEIFWithOrientation(const std::string& path, int orientation) {
  if (!saveImage(cornerPattern(40, 30, false), path + ".png", "pngsave")) return false;
  try {
    // libvips loads lazily, so copy_memory pulls the pixels in while the temporary PNG still
    // exists.
    vips::VImage image = vips::VImage::new_from_file((path + ".png").c_str()).copy_memory();
    ::unlink((path + ".png").c_str());
    Exiv2::ExifData exif;
    // The cast selects the 16-bit unsigned type that EXIF uses for this tag.
    exif["Exif.Image.Orientation"] = uint16_t(orientation);
    exif["Exif.Image.Make"] = "Merrowick Camera";
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    // The encoder gives bare TIFF data, while the EXIF field of libvips starts with this prefix.
    // The explicit length keeps the two NUL bytes, which a plain C string would lose.
    std::string block("Exif\0\0", 6);
    block.append(blob.begin(), blob.end());
    // libvips images can be shared, so the field is set on a private copy of the header.
    image = image.copy();
    vips_image_set_blob_copy(image.get_image(), VIPS_META_EXIF_NAME, block.data(), block.size());
    image.heifsave(path.c_str(), vips::VImage::option()->set("Q", 90));
    return true;
  } catch (const vips::VError&) {
    vips_error_clear();
    ::unlink((path + ".png").c_str());
    ::unlink(path.c_str());
    return false;
  }
}

// The channel numbers go into the file unconverted and the embedded profile gives them their
// meaning: QColor(255, 0, 0) becomes the P3 red, not the sRGB red.
bool writeDisplayP3Swatch(const std::string& path, const QColor& colour, int size) {
  if (!imageio::ensureVips()) return false;
  VipsBlob* profile = nullptr;
  if (vips_profile_load("p3", &profile, nullptr) != 0 || !profile) {
    vips_error_clear();
    return false;
  }
  try {
    // Adding three constants to black gives a solid colour, but the arithmetic widens the samples
    // to float, hence the cast back to 8 bits.
    vips::VImage swatch = vips::VImage::black(size, size, vips::VImage::option()->set("bands", 3)) +
                          std::vector<double>{double(colour.red()), double(colour.green()), double(colour.blue())};
    swatch =
        swatch.cast(VIPS_FORMAT_UCHAR).copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    size_t length = 0;
    const void* data = vips_blob_get(profile, &length);
    vips_image_set_blob_copy(swatch.get_image(), VIPS_META_ICC_NAME, data, length);
    vips_area_unref(VIPS_AREA(profile));
    swatch.pngsave(path.c_str());
    return true;
  } catch (const vips::VError&) {
    vips_area_unref(VIPS_AREA(profile));
    vips_error_clear();
    return false;
  }
}

// The corner blocks are a quarter of each side, rounded down: 40 x 30 gives blocks of 10 x 7. With
// alpha the rest is fully transparent while the corners stay opaque.
QImage cornerPattern(int width, int height, bool alpha) {
  QImage image(width, height, QImage::Format_RGBA8888);
  image.fill(alpha ? QColor(128, 128, 128, 0) : QColor(128, 128, 128));
  // At least one pixel, so sides shorter than 4 still get corners; where blocks overlap, the later
  // paint wins.
  const int cornerW = std::max(1, width / 4), cornerH = std::max(1, height / 4);
  auto paint = [&](int x0, int y0, QColor colour) {
    for (int y = y0; y < y0 + cornerH; ++y)
      for (int x = x0; x < x0 + cornerW; ++x) image.setPixelColor(x, y, colour);
  };
  paint(0, 0, Qt::red);
  paint(width - cornerW, 0, Qt::green);
  paint(0, height - cornerH, Qt::blue);
  paint(width - cornerW, height - cornerH, Qt::yellow);
  // RGBX reports no alpha channel, which is what makes saveImage drop the fourth band.
  return alpha ? image : image.convertToFormat(QImage::Format_RGBX8888);
}

bool saveImage(const QImage& pixels, const std::string& path, const std::string& saver, int quality) {
  if (!imageio::ensureVips()) return false;
  const bool sixteen = pixels.format() == QImage::Format_RGBX64 || pixels.format() == QImage::Format_RGBA64;
  const bool grey = pixels.format() == QImage::Format_Grayscale8;
  // Input other than 16-bit or 8-bit grey becomes RGBA8888, so the code below meets three layouts:
  // one 8-bit band, four 8-bit bands or four 16-bit bands.
  const QImage source = sixteen || grey ? pixels : pixels.convertToFormat(QImage::Format_RGBA8888);
  const int bands = grey ? 1 : 4;
  const size_t sample = sixteen ? 2 : 1;
  const size_t row = size_t(source.width()) * size_t(bands) * sample;
  std::vector<uint8_t> samples(row * size_t(source.height()));
  // Qt pads scan lines to a multiple of 4 bytes and libvips expects packed rows. A grey image 33
  // pixels wide has 36-byte lines, of which 33 bytes are copied.
  for (int y = 0; y < source.height(); ++y) std::memcpy(samples.data() + row * size_t(y), source.constScanLine(y), row);
  try {
    // new_from_memory does not copy the buffer, so samples must outlive the image; declared
    // outside the try block, it does.
    vips::VImage image = vips::VImage::new_from_memory(samples.data(), samples.size(), source.width(), source.height(),
                                                       bands, sixteen ? VIPS_FORMAT_USHORT : VIPS_FORMAT_UCHAR);
    VipsInterpretation interpretation =
        grey ? VIPS_INTERPRETATION_B_W : (sixteen ? VIPS_INTERPRETATION_RGB16 : VIPS_INTERPRETATION_sRGB);
    image = image.copy(vips::VImage::option()->set("interpretation", interpretation));
    // Asks pixels, not source, because the conversion to RGBA8888 gives source an alpha channel
    // whatever the input had.
    if (!grey && !pixels.hasAlphaChannel()) image = image.extract_band(0, vips::VImage::option()->set("n", 3));
    vips::VOption* options = vips::VImage::option();
    if (saver == "jpegsave" || saver == "jp2ksave" || saver == "webpsave" || saver == "heifsave")
      options->set("Q", quality);
    if (saver == "jpegsave") options->set("strip", true);
    // The operation is looked up by name, so a saver that this libvips lacks throws and ends as
    // false.
    vips::VImage::call(saver.c_str(), options->set("in", image)->set("filename", path.c_str()));
    return true;
  } catch (const vips::VError&) {
    vips_error_clear();
    return false;
  }
}

// Edits an existing JPEG in two passes: the JFIF segment is spliced into the raw bytes, and the
// file is written back before exiv2 opens it by path.
bool addPhotoMetadata(const std::string& path) {
  // A JFIF segment (version 1.01, 72 by 72 dots per inch) first.
  std::string bytes = readFile(path);
  if (bytes.size() < 2) return false;
  // Goes right behind the two-byte start marker. The explicit length is needed for the NUL bytes:
  // 2 for the segment's marker plus the 16 that its own length field counts.
  bytes.insert(2, std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x01\x00\x48\x00\x48\x00\x00", 18));
  writeFile(path, bytes);
  try {
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Orientation"] = uint16_t(6);
    exif["Exif.Image.Make"] = "Merrowick Camera";
    // The bias is negative, so it needs the signed rational type, unlike the GPS values.
    Exiv2::RationalValue bias;
    bias.read("-1/3");
    exif.add(Exiv2::ExifKey("Exif.Photo.ExposureBiasValue"), &bias);
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    Exiv2::URationalValue latitude;
    latitude.read("48/1 51/1 295/10");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &latitude);
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
    Exiv2::URationalValue longitude;
    longitude.read("2/1 17/1 402/10");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &longitude);
    image->setExifData(exif);
    Exiv2::IptcData iptc;
    iptc["Iptc.Envelope.CharacterSet"] = std::string("\x1b%G");
    iptc["Iptc.Application2.ObjectName"] = std::string("Card front");
    iptc["Iptc.Application2.Source"] = std::string("Studio");
    for (const char* keyword : {"birthday", "cake"}) {
      // Keywords is a repeatable field: add appends an entry, where assigning through the key
      // would replace the first one.
      Exiv2::Iptcdatum datum{Exiv2::IptcKey("Iptc.Application2.Keywords")};
      datum.setValue(keyword);
      iptc.add(datum);
    }
    image->setIptcData(iptc);
    image->writeMetadata();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<ImageFixture> writeImageFixtures(const std::string& folder) {
  std::vector<ImageFixture> written;
  auto keep = [&](const std::string& name, bool ok) {
    if (ok) written.push_back({name, folder + "/" + name});
  };
  const std::string photo = folder + "/photo.jpg";
  // The metadata step runs once the JPEG is saved, and a failure of either leaves the photo out.
  keep("photo.jpg", saveImage(cornerPattern(64, 48, false), photo, "jpegsave", 95) && addPhotoMetadata(photo));
  keep("rgba.png", saveImage(cornerPattern(40, 30, true), folder + "/rgba.png", "pngsave"));
  keep("deep.png",
       saveImage(cornerPattern(40, 30, false).convertToFormat(QImage::Format_RGBX64), folder + "/deep.png", "pngsave"));
  keep("grey.jp2", saveImage(cornerPattern(32, 24, false).convertToFormat(QImage::Format_Grayscale8),
                             folder + "/grey.jp2", "jp2ksave"));
  keep("picture.webp", saveImage(cornerPattern(40, 30, false), folder + "/picture.webp", "webpsave"));
  keep("picture.heic", writeHEIFWithOrientation(folder + "/picture.heic", 6));
  try {
    // Two 20 x 10 images are stacked into one of 20 x 20, and the page height of 10 makes tiffsave
    // cut it into two pages.
    vips::VImage first = vips::VImage::black(20, 10, vips::VImage::option()->set("bands", 3)) + 10;
    vips::VImage second = vips::VImage::black(20, 10, vips::VImage::option()->set("bands", 3)) + 200;
    vips::VImage pages = first.join(second, VIPS_DIRECTION_VERTICAL).cast(VIPS_FORMAT_UCHAR);
    pages = pages.copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    pages.set(VIPS_META_PAGE_HEIGHT, 10);
    pages.tiffsave((folder + "/pages.tiff").c_str());
    // Recorded before the CMYK step, so an error there does not lose this entry.
    keep("pages.tiff", true);
    vips::VImage cmyk = vips::VImage::black(16, 12, vips::VImage::option()->set("bands", 4)) + 60;
    cmyk = cmyk.cast(VIPS_FORMAT_UCHAR).copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK));
    cmyk.jpegsave((folder + "/cmyk.jpg").c_str(), vips::VImage::option()->set("strip", true));
    keep("cmyk.jpg", true);
  } catch (const vips::VError&) {
    vips_error_clear();
  }
  writeFile(folder + "/text.jpg", "This is a letter, not a picture.\n");
  keep("text.jpg", true);
  writeFile(folder + "/empty.jpg", "");
  keep("empty.jpg", true);
  // Read after the metadata went in, so the truncated file is half of the finished photo; an empty
  // read leaves it out.
  const std::string whole = readFile(photo);
  writeFile(folder + "/truncated.jpg", whole.substr(0, whole.size() / 2));
  keep("truncated.jpg", !whole.empty());
  return written;
}

// A folder that cannot be opened gives an empty list.
std::vector<std::string> committedImageFixtures() {
  std::vector<std::string> paths;
  const std::string folder = fixturesPath() + "/imageio";
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') paths.push_back(folder + "/" + entry->d_name);
    closedir(dir);
  }
  // readdir promises no order, so sorting keeps the list the same from run to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace testing_support
