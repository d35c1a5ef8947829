/*
 * Writes one image to a JPEG or JPEG 2000 file in three steps. Creating checks the request, adding
 * stores the image and its properties in the destination object, and finalizing does the work: it
 * converts the pixels, encodes them to a temporary file, writes the metadata there and commits it
 * over the target. Each step is reported to the call observer before it can be refused.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <vips/vips8>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/framework/AtomicFile.h"
#include "platform/imageio/ImageIO.h"
#include "platform/imageio/ImageIOCalls.h"
#include "platform/imageio/MetadataWriter.h"
#include "platform/imageio/PropertyDictionary.h"
#include "platform/imageio/Vips.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace imageio {

namespace {

constexpr const char* kJPEG = "public.jpeg";
constexpr const char* kJPEG2000 = "public.jpeg-2000";

}  // namespace

namespace {

ImageDestinationObject* destinationOf(CGImageDestinationRef destination) {
  return cf::cf_cast<ImageDestinationObject>(destination);
}

// Q 1-100 from the lossy compression quality, clamped to 0-1 (absent: 0.85).
int encoderQuality(cf::CFDictionaryRef properties) {
  double quality = 0.85;
  readNumber(valueForKey(properties, "kCGImageDestinationLossyCompressionQuality"), quality);
  // Clamping would let NaN through, since its comparisons are all false, and rounding NaN to an
  // integer has no defined result. Infinity also falls back to 0.85 instead of becoming 1.
  if (!std::isfinite(quality)) quality = 0.85;
  quality = std::clamp(quality, 0.0, 1.0);
  // 0.5 gives 50, while 0.004 rounds to 0 and is raised to 1.
  return std::clamp(int(std::lround(quality * 100.0)), 1, 100);
}

// 8-bit samples without premultiplication: grey for grey images and masks,
// RGBA when the image has alpha (and the encoder keeps it), else RGB.
QImage encoderPixels(cg::CGImageRef image, bool keepAlpha) {
  // A null image stays null through the conversions below, and the caller tests for that.
  QImage pixels = cg::CGImageGetQImage(image);
  const QImage::Format format = pixels.format();
  if (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16 || cg::CGImageIsMask(image))
    return pixels.convertToFormat(QImage::Format_Grayscale8);
  // Alpha8 has an alpha channel but no colours to go with it, so it is not written as RGBA.
  const bool alpha = keepAlpha && pixels.hasAlphaChannel() && format != QImage::Format_Alpha8;
  return pixels.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
}

// Knows just the three formats encoderPixels gives; a new one there needs its band count here, or
// encode would copy rows of the wrong length.
int bandsOf(const QImage& pixels) {
  if (pixels.format() == QImage::Format_Grayscale8) return 1;
  return pixels.format() == QImage::Format_RGBA8888 ? 4 : 3;
}

bool encode(const QImage& pixels, const std::string& type, int quality, const std::string& file) {
  const int bands = bandsOf(pixels);
  const size_t row = size_t(pixels.width()) * size_t(bands);
  std::vector<uint8_t> samples(row * size_t(pixels.height()));
  // QImage pads its lines to four bytes but libvips wants packed rows, so each row is copied
  // alone: an RGB image 5 pixels wide has 16-byte lines, of which 15 are kept.
  for (int y = 0; y < pixels.height(); ++y) std::memcpy(samples.data() + row * size_t(y), pixels.constScanLine(y), row);
  try {
    // libvips reads the vector in place without copying it, so the samples must outlive the save.
    vips::VImage image = vips::VImage::new_from_memory(samples.data(), samples.size(), pixels.width(), pixels.height(),
                                                       bands, VIPS_FORMAT_UCHAR);
    image = image.copy(
        vips::VImage::option()->set("interpretation", bands == 1 ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB));
    // Stripping leaves the file without metadata; writeMetadata puts in the caller's afterwards.
    if (type == kJPEG)
      image.jpegsave(file.c_str(), vips::VImage::option()->set("Q", quality)->set("strip", true));
    else
      image.jp2ksave(file.c_str(), vips::VImage::option()->set("Q", quality)->set("lossless", false));
    return true;
  } catch (const vips::VError&) {
    // libvips gathers error texts in a buffer until it is cleared, so this one would otherwise
    // turn up with a later failure.
    vips_error_clear();
    return false;
  }
}

}  // namespace

cf::CFTypeID CGImageDestinationGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGImageDestination");
  return id;
}

CGImageDestinationRef CGImageDestinationCreateWithURL(cf::CFURLRef url, cf::CFStringRef type, size_t count,
                                                      cf::CFDictionaryRef options) {
  std::string typeText;
  readString(type, typeText);
  noteCall({"CGImageDestinationCreateWithURL", options, count, typeText});
  std::string path;
  // Letting in just these two types is what allows encode to take everything that is not JPEG as
  // JPEG 2000.
  if (!readFilePath(url, path) || count != 1 || (typeText != kJPEG && typeText != kJPEG2000)) return nullptr;
  return new ImageDestinationObject(path, typeText);
}

void CGImageDestinationAddImage(CGImageDestinationRef destination, cg::CGImageRef image,
                                cf::CFDictionaryRef properties) {
  ImageDestinationObject* object = destinationOf(destination);
  noteCall({"CGImageDestinationAddImage", properties, 0, object ? object->type() : std::string()});
  if (!object || !image || object->full()) return;
  object->add(image, properties);
}

bool CGImageDestinationFinalize(CGImageDestinationRef destination) {
  ImageDestinationObject* object = destinationOf(destination);
  noteCall({"CGImageDestinationFinalize", nullptr, 0, object ? object->type() : std::string()});
  if (!object || !object->image() || !ensureVips()) return false;
  // JPEG has no alpha channel, so only JPEG 2000 asks to keep it.
  const QImage pixels = encoderPixels(object->image(), object->type() == kJPEG2000);
  if (pixels.isNull()) return false;
  framework::AtomicFile file(object->path());
  if (!file.isOpen()) return false;
  const std::string& temporary = file.temporaryPath();
  // The order matters: the metadata goes into an encoded file, and is not tried when encoding
  // failed.
  const bool written = encode(pixels, object->type(), encoderQuality(object->properties()), temporary) &&
                       writeMetadata(temporary, object->properties(), pixels.width(), pixels.height());
  if (!written) {
    file.discard();
    return false;
  }
  return file.commit();
}

}  // namespace imageio
