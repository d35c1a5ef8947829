// NSImage's images read from files: content sniffed by the allowed libvips
// loaders only (JPEG, PNG, GIF, TIFF, JPEG 2000, HEIF, WebP), each called by
// name, and here libvips' PDF loader for a document's first page. A header
// whose bitmap would pass the bitmap limit gives no image, before decoding.
#include <vips/vips8>

#include <vector>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/imageio/Vips.h"
#include "platform/imageio/VipsPages.h"
#include "platform/native/NSImage.h"
#include "platform/native/NamedImages.h"

namespace native {

namespace {

constexpr const char* kPDFLoader = "pdfload";

std::vector<std::string>& loadersRun() {
  static auto* run = new std::vector<std::string>;
  return *run;
}

bool isPDF(const std::string& path) {
  const bool yes = vips_foreign_is_a(kPDFLoader, path.c_str()) != 0;
  vips_error_clear();
  return yes;
}

// The first page at `dpi`; false when it cannot be read.
bool openPDFPage(const std::string& path, double dpi, vips::VImage& out) {
  try {
    vips::VImage::call(kPDFLoader, vips::VImage::option()
                                       ->set("filename", path.c_str())
                                       ->set("dpi", dpi)
                                       ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                       ->set("out", &out));
    return true;
  } catch (const vips::VError&) {
    vips_error_clear();
    return false;
  }
}

void addRepresentation(NSImage* image, const QImage& pixels, NSSize32 points) {
  auto* representation = new NSBitmapImageRep(pixels.convertToFormat(QImage::Format_ARGB32));
  representation->setSize(points);
  image->addRepresentation(representation);
  representation->release();
}

// A bitmap page: one pixel a point.
bool readBitmap(NSImage* image, const std::string& path, const std::string& loader) {
  vips::VImage header;
  if (!imageio::openPage(path, loader, 0, header)) return false;
  if (!imageio::withinBitmapLimit(imageio::decodedLayout(header))) return false;
  const QImage pixels = imageio::decodePage(header);
  if (pixels.isNull()) return false;
  const NSSize32 points{float(pixels.width()), float(pixels.height())};
  image->setSize(points);
  addRepresentation(image, pixels, points);
  return true;
}

// A PDF's first page at its point size, drawn at double resolution.
bool readPDF(NSImage* image, const std::string& path) {
  vips::VImage header;
  if (!openPDFPage(path, 72, header)) return false;
  const NSSize32 points{float(header.width()), float(header.height())};
  imageio::DecodedLayout doubled;
  doubled.width = header.width() * 2;
  doubled.height = header.height() * 2;
  doubled.alpha = true;
  if (!imageio::withinBitmapLimit(doubled)) return false;
  vips::VImage page;
  if (!openPDFPage(path, 144, page)) return false;
  const QImage pixels = imageio::decodePage(page);
  if (pixels.isNull()) return false;
  image->setSize(points);
  addRepresentation(image, pixels, points);
  return true;
}

}  // namespace

std::vector<std::string> takeImageLoadersRun() {
  std::vector<std::string> run;
  run.swap(loadersRun());
  return run;
}

Object* imageFromFile(NSImage* image, const std::string& path) {
  if (!image) return nullptr;
  bool read = false;
  if (!path.empty() && imageio::ensureVips()) {
    const std::string loader = imageio::sniffLoader(path);
    if (!loader.empty()) {
      loadersRun().push_back(loader);
      read = readBitmap(image, path, loader);
    } else if (isPDF(path)) {
      loadersRun().push_back(kPDFLoader);
      read = readPDF(image, path);
    }
  }
  if (read) return image;
  image->release();
  return nullptr;
}

}  // namespace native
