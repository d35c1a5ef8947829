/*
 * Opens pages of image files with named libvips loaders and turns them into QImages. openPage
 * delivers an image of which only the header has been read; decodedLayout derives size, depth and
 * QImage format from it, and withinBitmapLimit refuses large pages before any pixel is decoded.
 * After that, inDecodedLayout builds the conversion pipeline, which runs when toQImage asks for
 * the samples. Errors from libvips operations are caught here, the error buffer is cleared, and
 * the caller gets false, zero, an empty string or a null image.
 */
#include "platform/imageio/VipsPages.h"

#include <algorithm>
#include <cstring>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/imageio/ImageIOCalls.h"
#include "platform/imageio/Vips.h"

namespace imageio {

namespace {

// The loaders a file may be read with, in the order they are asked.
const char* const kAllowedLoaders[] = {"jpegload", "pngload",  "gifload", "tiffload",
                                       "jp2kload", "heifload", "webpload"};

bool isAllowedLoader(const std::string& loader) {
  return std::any_of(std::begin(kAllowedLoaders), std::end(kAllowedLoaders),
                     [&](const char* allowed) { return loader == allowed; });
}

// Colour models that are not RGB or grey, and sample formats other than
// 8 and 16 bits, become 8-bit sRGB.
bool needsSRGBConversion(const vips::VImage& page) {
  // The listed models convert whatever their depth, so a 16-bit CMYK page also ends up with 8
  // bits. The format test below catches the rest, such as an RGB page of floats.
  switch (page.interpretation()) {
    case VIPS_INTERPRETATION_CMYK:
    case VIPS_INTERPRETATION_LAB:
    case VIPS_INTERPRETATION_LABQ:
    case VIPS_INTERPRETATION_LABS:
    case VIPS_INTERPRETATION_LCH:
    case VIPS_INTERPRETATION_CMC:
    case VIPS_INTERPRETATION_XYZ:
    case VIPS_INTERPRETATION_YXY:
    case VIPS_INTERPRETATION_HSV:
    case VIPS_INTERPRETATION_scRGB: return true;
    default: break;
  }
  return page.format() != VIPS_FORMAT_UCHAR && page.format() != VIPS_FORMAT_USHORT;
}

bool hasEmbeddedProfile(const vips::VImage& image) { return image.get_typeof(VIPS_META_ICC_NAME) == VIPS_TYPE_BLOB; }

// An embedded profile converts colour pages to sRGB; grey pages keep their
// samples. A profile that cannot be used leaves the samples as they are.
vips::VImage withSRGBColours(const vips::VImage& image, bool sixteenBits) {
  // Alpha is not a colour: a grey page with alpha has two bands but counts as one here, and is
  // returned unconverted.
  const int colourBands = image.bands() - (image.has_alpha() ? 1 : 0);
  if (!hasEmbeddedProfile(image) || colourBands < 3) return image;
  try {
    vips::VImage converted =
        image.icc_transform("srgb", vips::VImage::option()->set("embedded", true)->set("depth", sixteenBits ? 16 : 8));
    // With the profile gone, a second pass through this function would leave the converted samples
    // alone.
    converted.remove(VIPS_META_ICC_NAME);
    return converted;
  } catch (const vips::VError&) {
    vips_error_clear();
    return image;
  }
}

// The samples in the decoded layout: grey stays one band; anything else
// four bands (RGB with its alpha, or with an opaque fourth sample).
vips::VImage inDecodedLayout(vips::VImage image, const DecodedLayout& layout) {
  // The profile applies to the original samples, so it has to be used before any other conversion.
  // A CMYK page with a usable profile leaves this step as RGB and skips the next one; without a
  // profile, the colourspace call does the work.
  image = withSRGBColours(image, layout.sixteenBits);
  if (needsSRGBConversion(image)) image = image.colourspace(VIPS_INTERPRETATION_sRGB);
  const VipsBandFormat format = layout.sixteenBits ? VIPS_FORMAT_USHORT : VIPS_FORMAT_UCHAR;
  if (image.format() != format) image = image.cast(format);
  if (layout.grey) return image.extract_band(0);
  const bool alpha = image.has_alpha();
  vips::VImage colour = image.extract_band(0, vips::VImage::option()->set("n", std::min(3, image.bands())));
  if (colour.bands() < 3) colour = colour.bandjoin({colour, colour});
  // Full opacity depends on the depth: 255 in a 16-bit sample would be nearly transparent.
  const double opaque = layout.sixteenBits ? 65535.0 : 255.0;
  vips::VImage fourth = alpha ? image.extract_band(image.bands() - 1) : vips::VImage();
  return alpha ? colour.bandjoin(fourth) : colour.bandjoin_const({opaque});
}

QImage toQImage(const vips::VImage& samples, const DecodedLayout& layout) {
  QImage out(samples.width(), samples.height(), layout.format);
  if (out.isNull()) return out;
  const size_t row = size_t(samples.width()) * size_t(samples.bands()) * (layout.sixteenBits ? 2 : 1);
  try {
    // Without padding at the line ends, libvips can write straight into the QImage's own buffer,
    // which saves a second full-size copy. An 8-bit grey page 5 pixels wide has 5-byte rows but
    // 8-byte scan lines, so it takes the longer way below.
    if (size_t(out.bytesPerLine()) == row) {
      vips::VImage target = vips::VImage::new_from_memory(out.bits(), out.sizeInBytes(), samples.width(),
                                                          samples.height(), samples.bands(), samples.format());
      samples.write(target);
      return out;
    }
    size_t size = 0;
    auto* bytes = static_cast<uint8_t*>(samples.write_to_memory(&size));
    if (bytes && size == row * size_t(samples.height()))
      for (int y = 0; y < samples.height(); ++y) std::memcpy(out.scanLine(y), bytes + row * size_t(y), row);
    else
      out = QImage();
    g_free(bytes);
    return out;
  } catch (const vips::VError&) {
    vips_error_clear();
    return QImage();
  }
}

// libvips' own shrink-on-load step: a block shrink to a little above the
// target, leaving at least a factor of two for the final resize.
int shrinkOnLoad(double factor) {
  // With a factor of 8, a 4000-pixel side bound for 500 is loaded at a quarter, 1000 pixels, and
  // the final resize halves it. Below 4 the page is loaded at full size.
  if (factor >= 16) return 8;
  if (factor >= 8) return 4;
  if (factor >= 4) return 2;
  return 1;
}

}  // namespace

std::string sniffLoader(const std::string& path) {
  if (!ensureVips()) return std::string();
  for (const char* loader : kAllowedLoaders)
    if (vips_foreign_is_a(loader, path.c_str())) return loader;
  vips_error_clear();
  return std::string();
}

bool openPage(const std::string& path, const std::string& loader, int page, vips::VImage& out, int shrink) {
  // The loader name goes to VImage::call, which runs whatever operation bears that name, so only
  // names from the list may pass.
  if (!isAllowedLoader(loader) || page < 0 || !ensureVips()) return false;
  try {
    vips::VOption* options = vips::VImage::option()->set("filename", path.c_str())->set("out", &out);
    // Page 0 is the default, and loaders of single-page formats such as jpegload have no option of
    // this name.
    if (page > 0) options->set("page", page);
    // Pixels are read once, top to bottom.
    options->set("access", VIPS_ACCESS_SEQUENTIAL);
    // A file cut short is an error, never pixels padded with grey.
    options->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    // The two loaders express the same reduction differently: for a shrink of 4, JPEG takes the
    // factor 4 and WebP the scale 0.25. The opened image then reports the reduced size.
    if (shrink > 1 && loader == "jpegload") options->set("shrink", shrink);
    if (shrink > 1 && loader == "webpload") options->set("scale", 1.0 / shrink);
    vips::VImage::call(loader.c_str(), options);
    return true;
  } catch (const vips::VError&) {
    vips_error_clear();
    return false;
  }
}

int pageCount(const std::string& path, const std::string& loader) {
  vips::VImage header;
  if (!openPage(path, loader, 0, header)) return 0;
  // The field is absent when a loader does not report pages; a header that opened therefore counts
  // as at least one page.
  if (header.get_typeof(VIPS_META_N_PAGES) != G_TYPE_INT) return 1;
  return std::max(1, header.get_int(VIPS_META_N_PAGES));
}

DecodedLayout decodedLayout(const vips::VImage& page) {
  DecodedLayout layout;
  layout.width = page.width();
  layout.height = page.height();
  layout.alpha = page.has_alpha();
  // Pages to be converted come out as 8-bit colour, so they are neither 16-bit nor grey in the
  // layout, whatever they were in the file. A 16-bit CMYK page gets RGBX8888.
  const bool converted = needsSRGBConversion(page);
  layout.sixteenBits = !converted && page.format() == VIPS_FORMAT_USHORT;
  layout.grey = !converted && !layout.alpha && page.bands() == 1;
  if (layout.grey)
    layout.format = layout.sixteenBits ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
  else if (layout.sixteenBits)
    layout.format = layout.alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
  else
    layout.format = layout.alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888;
  return layout;
}

bool withinBitmapLimit(const DecodedLayout& layout) {
  if (layout.width <= 0 || layout.height <= 0) return false;
  const uint64_t sampleBytes = layout.sixteenBits ? 2 : 1;
  const uint64_t bytesPerPixel = (layout.grey ? 1 : 4) * sampleBytes;
  // Rows are rounded up to four bytes as in QImage: 5 grey bytes count as 8. The 64-bit arithmetic
  // matters, since 40000 by 40000 pixels of 4 bytes make 6.4 billion, beyond 32 bits.
  const uint64_t row = (uint64_t(layout.width) * bytesPerPixel + 3) / 4 * 4;
  return row * uint64_t(layout.height) <= coregraphics::kCGBitmapMaximumBytes;
}

// Decoding uses up a page that came from openPage, because its access is sequential; open the page
// again to decode it a second time.
QImage decodePage(vips::VImage page) {
  const DecodedLayout layout = decodedLayout(page);
  if (!withinBitmapLimit(layout)) return QImage();
  noteCall({"decode", nullptr, 0, std::string()});
  try {
    return toQImage(inDecodedLayout(page, layout), layout);
  } catch (const vips::VError&) {
    vips_error_clear();
    return QImage();
  }
}

QImage thumbnailOfPage(const std::string& path, const std::string& loader, int page, int maximumPixels,
                       bool transform) {
  vips::VImage header;
  if (!openPage(path, loader, page, header)) return QImage();
  // The limit is tested on the full-size page, so a page that decodePage refuses for its size gets
  // no thumbnail either, however small the request.
  if (!withinBitmapLimit(decodedLayout(header))) return QImage();
  const int longer = std::max(header.width(), header.height());
  // A maximum of zero or less asks for the page's own size. The limit check has ruled out empty
  // pages, so the target is at least 1 and the division below is sound.
  const int target = maximumPixels > 0 ? std::min(maximumPixels, longer) : longer;
  vips::VImage source = header;
  const int shrink = shrinkOnLoad(double(longer) / double(target));
  // The header image has served only for its dimensions, so it can still be the source when no
  // reduction is needed. Otherwise the file is opened anew, now with the loader's shrink factor.
  if (shrink > 1 && !openPage(path, loader, page, source, shrink)) return QImage();
  noteCall({"decode", nullptr, 0, std::string()});
  try {
    // HEIF pixels arrive already turned by the file's own transforms.
    const bool rotate = transform && loader != "heifload";
    // The box is square, so the bound on the longer side holds whether or not the picture is
    // turned by 90 degrees.
    vips::VImage thumbnail = source.thumbnail_image(
        target, vips::VImage::option()->set("height", target)->set("size", VIPS_SIZE_DOWN)->set("no_rotate", !rotate));
    // The layout is taken afresh because size, and with rotation the aspect too, differ from the
    // header's.
    const DecodedLayout layout = decodedLayout(thumbnail);
    return toQImage(inDecodedLayout(thumbnail, layout), layout);
  } catch (const vips::VError&) {
    vips_error_clear();
    return QImage();
  }
}

}  // namespace imageio
