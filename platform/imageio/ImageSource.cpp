/*
 * Reads image files: page counts, full images, thumbnails and property dictionaries. Creating a
 * source checks the file, finds its loader and counts its pages, and the source object keeps only
 * those results. The calls for a page first check the index against that count, then go back to
 * the file by its path, so the file must stay in place while the source is used.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/imageio/ImageIO.h"
#include "platform/imageio/ImageIOCalls.h"
#include "platform/imageio/MetadataReader.h"
#include "platform/imageio/PropertyDictionary.h"
#include "platform/imageio/VipsPages.h"

namespace cf = corefoundation;

namespace imageio {

namespace {

ImageSourceObject* sourceOf(CGImageSourceRef source) { return cf::cf_cast<ImageSourceObject>(source); }

// The path of a file URL that names a readable regular file, links
// followed; "" otherwise.
std::string readableFilePath(cf::CFURLRef url) {
  std::string text;
  struct stat info {};
  // The path is filled in before stat uses it. Folders, pipes and devices fail the regular file
  // test.
  if (!readFilePath(url, text) || ::stat(text.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
  return ::access(text.c_str(), R_OK) == 0 ? text : std::string();
}

std::string colorModelOf(const vips::VImage& page) {
  // The named colour spaces come before the band count, because CMYK with its four bands would
  // otherwise pass for RGB.
  switch (page.interpretation()) {
    case VIPS_INTERPRETATION_B_W:
    case VIPS_INTERPRETATION_GREY16: return "Gray";
    case VIPS_INTERPRETATION_CMYK: return "CMYK";
    case VIPS_INTERPRETATION_LAB:
    case VIPS_INTERPRETATION_LABQ:
    case VIPS_INTERPRETATION_LABS: return "Lab";
    // Alpha is left out of the count: two bands with alpha leave one, so "Gray"; four with alpha
    // leave three, so "RGB".
    default: return page.bands() - (page.has_alpha() ? 1 : 0) < 3 ? "Gray" : "RGB";
  }
}

void setDPI(PropertyDictionary& into, const char* key, double pixelsPerMillimetre) {
  // An inch is 25.4 millimetres: 11.811 pixels per millimetre make 299.9994 DPI.
  const double dpi = pixelsPerMillimetre * 25.4;
  // Without a usable resolution the key is left out altogether.
  if (!std::isfinite(dpi) || dpi <= 0) return;
  // Resolutions turned into metric and back miss whole numbers slightly, so 299.9994 is stored as
  // the integer 300, while 76.2 stays a real.
  if (std::fabs(dpi - std::round(dpi)) < 0.01)
    into.setInteger(key, int64_t(std::round(dpi)));
  else
    into.setReal(key, dpi);
}

void readPageProperties(const vips::VImage& page, PropertyDictionary& into) {
  into.setInteger("PixelWidth", page.width());
  into.setInteger("PixelHeight", page.height());
  // Bits of one sample, not of a whole pixel: 8-bit RGB gives 8, not 24.
  into.setInteger("Depth", int64_t(vips_format_sizeof(page.format()) * 8));
  into.setString("ColorModel", colorModelOf(page));
  into.setBoolean("HasAlpha", page.has_alpha());
  setDPI(into, "DPIWidth", page.xres());
  setDPI(into, "DPIHeight", page.yres());
}

// Option values looked up by their key texts.
double numberOption(cf::CFDictionaryRef options, const char* key, double fallback) {
  double value = 0;
  return readNumber(valueForKey(options, key), value) ? value : fallback;
}

// Read as a number, so an absent option counts as false and any non-zero number as true.
bool booleanOption(cf::CFDictionaryRef options, const char* key) { return numberOption(options, key, 0) != 0; }

}  // namespace

cf::CFTypeID CGImageSourceGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGImageSource");
  return id;
}

CGImageSourceRef CGImageSourceCreateWithURL(cf::CFURLRef url, cf::CFDictionaryRef options) {
  const std::string path = readableFilePath(url);
  // Noted before the refusal, so an observer also sees a rejected URL, with an empty path.
  noteCall({"CGImageSourceCreateWithURL", options, 0, path});
  if (path.empty()) return nullptr;
  const std::string loader = sniffLoader(path);
  // Content without a loader still gives a source, with count 0, so callers must look at the count
  // and not only for NULL.
  const int count = loader.empty() ? 0 : pageCount(path, loader);
  return new ImageSourceObject(path, loader, size_t(count));
}

size_t CGImageSourceGetCount(CGImageSourceRef source) {
  ImageSourceObject* object = sourceOf(source);
  noteCall({"CGImageSourceGetCount", nullptr, 0, object ? object->path() : std::string()});
  return object ? object->count() : 0;
}

coregraphics::CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index,
                                                         cf::CFDictionaryRef options) {
  ImageSourceObject* object = sourceOf(source);
  noteCall({"CGImageSourceCreateImageAtIndex", options, index, object ? object->path() : std::string()});
  // With count 0 no index passes, so an empty loader name never reaches openPage.
  if (!object || !object->hasPage(index)) return nullptr;
  vips::VImage page;
  if (!openPage(object->path(), object->loader(), int(index), page)) return nullptr;
  return coregraphics::CGImageCreateWithQImage(decodePage(page));
}

coregraphics::CGImageRef CGImageSourceCreateThumbnailAtIndex(CGImageSourceRef source, size_t index,
                                                             cf::CFDictionaryRef options) {
  ImageSourceObject* object = sourceOf(source);
  noteCall({"CGImageSourceCreateThumbnailAtIndex", options, index, object ? object->path() : std::string()});
  if (!object || !object->hasPage(index)) return nullptr;
  const double maximum = numberOption(options, "kCGImageSourceThumbnailMaxPixelSize", 0);
  // The range is tested first because casting a double too large for an int is undefined. 256.7
  // becomes 256; 0.5, negative values, NaN and 1e9 become 0, which means no bound.
  const int maximumPixels = maximum >= 1 && maximum < 1e9 ? int(maximum) : 0;
  const bool transform = booleanOption(options, "kCGImageSourceCreateThumbnailWithTransform");
  return coregraphics::CGImageCreateWithQImage(
      thumbnailOfPage(object->path(), object->loader(), int(index), maximumPixels, transform));
}

cf::CFDictionaryRef CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, size_t index,
                                                       cf::CFDictionaryRef options) {
  ImageSourceObject* object = sourceOf(source);
  noteCall({"CGImageSourceCopyPropertiesAtIndex", options, index, object ? object->path() : std::string()});
  if (!object || !object->hasPage(index)) return nullptr;
  vips::VImage page;
  if (!openPage(object->path(), object->loader(), int(index), page)) return nullptr;
  PropertyDictionary properties;
  readPageProperties(page, properties);
  // File metadata is attached to the first page alone; later pages get just the values from
  // readPageProperties.
  if (index == 0) {
    readMetadata(object->path(), object->loader(), page, properties);
    // The JFIF values are read from the file itself, not from the opened page, and only for JPEG
    // content.
    if (object->loader() == "jpegload") readJFIF(object->path(), properties);
  }
  // The caller receives the dictionary's reference and must release it.
  return properties.take();
}

}  // namespace imageio
