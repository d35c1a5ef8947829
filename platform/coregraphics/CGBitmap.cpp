#include "platform/coregraphics/CGBitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/coregraphics/CGContextObject.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {

struct BitmapRow {
  CGColorSpaceModel model;  // kCGColorSpaceModelUnknown: no colour space (alpha only)
  size_t bitsPerComponent;
  CGImageAlphaInfo alpha;
  bool floatComponents;
  size_t bytesPerPixel;
  QImage::Format format;
};

// Every layout a bitmap context accepts.
constexpr BitmapRow kBitmapRows[] = {
    {kCGColorSpaceModelRGB, 8, kCGImageAlphaPremultipliedLast, false, 4, QImage::Format_RGBA8888_Premultiplied},
    {kCGColorSpaceModelRGB, 8, kCGImageAlphaPremultipliedFirst, false, 4, QImage::Format_ARGB32_Premultiplied},
    {kCGColorSpaceModelRGB, 8, kCGImageAlphaNoneSkipLast, false, 4, QImage::Format_RGBX8888},
    {kCGColorSpaceModelRGB, 8, kCGImageAlphaNoneSkipFirst, false, 4, QImage::Format_RGB32},
    {kCGColorSpaceModelRGB, 16, kCGImageAlphaPremultipliedLast, false, 8, QImage::Format_RGBA64_Premultiplied},
    {kCGColorSpaceModelRGB, 16, kCGImageAlphaNoneSkipLast, false, 8, QImage::Format_RGBX64},
    {kCGColorSpaceModelRGB, 32, kCGImageAlphaPremultipliedLast, true, 16, QImage::Format_RGBA32FPx4_Premultiplied},
    {kCGColorSpaceModelRGB, 32, kCGImageAlphaNoneSkipLast, true, 16, QImage::Format_RGBX32FPx4},
    {kCGColorSpaceModelRGB, 5, kCGImageAlphaNoneSkipFirst, false, 2, QImage::Format_RGB555},
    {kCGColorSpaceModelMonochrome, 8, kCGImageAlphaNone, false, 1, QImage::Format_Grayscale8},
    {kCGColorSpaceModelMonochrome, 8, kCGImageAlphaOnly, false, 1, QImage::Format_Alpha8},
    {kCGColorSpaceModelMonochrome, 16, kCGImageAlphaNone, false, 2, QImage::Format_Grayscale16},
    // Qt has no CMYK image: CMYK pixels are kept as opaque RGB.
    {kCGColorSpaceModelCMYK, 8, kCGImageAlphaNone, false, 4, QImage::Format_RGB32},
    {kCGColorSpaceModelUnknown, 8, kCGImageAlphaOnly, false, 1, QImage::Format_Alpha8},
};

const BitmapRow* rowFor(CGColorSpaceRef space, size_t bitsPerComponent, CGBitmapInfo info) {
  const CGColorSpaceModel model = space ? space->model() : kCGColorSpaceModelUnknown;
  const auto alpha = CGImageAlphaInfo(info & kCGBitmapAlphaInfoMask);
  const bool floats = (info & kCGBitmapFloatComponents) != 0;
  for (const BitmapRow& row : kBitmapRows)
    if (row.model == model && row.bitsPerComponent == bitsPerComponent && row.alpha == alpha &&
        row.floatComponents == floats)
      return &row;
  return nullptr;
}

const BitmapStore* storeOf(CGContextRef c) { return c ? c->bitmap() : nullptr; }

// From this size on, pixels are fresh anonymous pages of their own.
constexpr size_t kMappedPixelBytes = size_t(1) << 20;
constexpr size_t kHugePageBytes = size_t(2) << 20;

struct MappedPixels {
  void* address;
  size_t length;
};

void unmapPixels(void* info) {
  auto* mapped = static_cast<MappedPixels*>(info);
  munmap(mapped->address, mapped->length);
  delete mapped;
}

// An image whose bytes all read 0, with rows of `bytesPerLine` (a multiple
// of 4). Nothing is written up front: the pages are the system's zero
// pages until drawing first touches them, so a large bitmap costs its
// page faults where (and on whichever threads) it is drawn, not here. The
// memory goes back when the last image sharing it goes. Null when the
// memory cannot be had.
QImage zeroedImage(int width, int height, size_t bytesPerLine, QImage::Format format) {
  const size_t length = bytesPerLine * size_t(height);
  if (length >= kMappedPixelBytes) {
    void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) return QImage();
    // Large pages: one fault (and one page-table lock) per 2 MiB rather
    // than per 4 KiB for the threads that draw a band each.
    if (length >= kHugePageBytes) madvise(address, length, MADV_HUGEPAGE);
    auto* mapped = new MappedPixels{address, length};
    QImage image(static_cast<uchar*>(address), width, height, qsizetype(bytesPerLine), format, unmapPixels, mapped);
    if (image.isNull()) unmapPixels(mapped);
    return image;
  }
  void* bytes = std::calloc(length, 1);
  if (!bytes) return QImage();
  QImage image(static_cast<uchar*>(bytes), width, height, qsizetype(bytesPerLine), format, std::free, bytes);
  if (image.isNull()) std::free(bytes);
  return image;
}

// Sets the alpha byte of every 8-bit RGBA pixel to 255, leaving the
// colour bytes as they are.
void makeOpaque(QImage& pixels) {
  constexpr uint32_t opaque = 0xFF000000u;  // the fourth byte, little-endian
  const auto width = size_t(pixels.width());
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
    uint32_t all = opaque;
    for (size_t x = 0; x < width; ++x) all &= row[x];
    if (all == opaque) continue;
    auto* writable = reinterpret_cast<uint32_t*>(pixels.scanLine(y));
    for (size_t x = 0; x < width; ++x) writable[x] |= opaque;
  }
}

}  // namespace

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo) {
  if (data) return nullptr;  // the context always owns its pixels
  const BitmapRow* row = rowFor(space, bitsPerComponent, bitmapInfo);
  if (!row) return nullptr;
  constexpr size_t maxSide = size_t(std::numeric_limits<int32_t>::max());
  if (width == 0 || height == 0 || width > maxSide || height > maxSide) return nullptr;
  const uint64_t minimumRow = uint64_t(width) * row->bytesPerPixel;
  const uint64_t rowBytes = bytesPerRow == 0 ? minimumRow : uint64_t(bytesPerRow);
  if (rowBytes < minimumRow) return nullptr;
  // The backing image pads each row to 4 bytes (a 1-pixel-wide grey bitmap
  // takes four times what it declares): both sizes must stay within 2 GiB.
  const uint64_t backingRow = (minimumRow + 3) / 4 * 4;
  if (std::max(rowBytes, backingRow) > kCGBitmapMaximumBytes / height) return nullptr;
  QImage pixels = zeroedImage(int(width), int(height), size_t(backingRow), row->format);
  if (pixels.isNull()) return nullptr;
  ImageLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitsPerComponent = bitsPerComponent;
  layout.bitsPerPixel = row->bytesPerPixel * 8;
  layout.bytesPerRow = size_t(rowBytes);
  layout.bitmapInfo = bitmapInfo;
  return new ContextObject(std::move(pixels), layout, space);
}

CGImageRef CGBitmapContextCreateImage(CGContextRef c) {
  const BitmapStore* store = storeOf(c);
  if (!store) return nullptr;
  if (store->pixels.isNull()) return nullptr;
  return new ImageObject(store->pixels.copy(), store->layout, store->space);
}

CGImageRef CGBitmapContextCreateFinalImage(CGContextRef c) {
  const BitmapStore* store = storeOf(c);
  if (!store) return nullptr;
  QImage pixels = c->takePixels();
  if (pixels.isNull()) return nullptr;
  return new ImageObject(std::move(pixels), store->layout, store->space);
}

CGImageRef CGBitmapContextCreateImageFromDrawn(CGContextRef c, CGImageRef image) {
  QImage pixels = image ? image->pixels() : QImage();
  CGImageRelease(image);  // the pixels are now held once if nobody else kept the image
  const BitmapStore* store = storeOf(c);
  if (!store || store->pixels.isNull() || pixels.isNull() || pixels.size() != store->pixels.size()) return nullptr;
  if (pixels.format() != QImage::Format_RGBA8888_Premultiplied) return nullptr;
  if (store->pixels.format() == QImage::Format_RGBX8888) {
    pixels.reinterpretAsFormat(QImage::Format_RGBX8888);
    makeOpaque(pixels);
  }
  if (pixels.format() != store->pixels.format()) return nullptr;
  return new ImageObject(std::move(pixels), store->layout, store->space);
}

size_t CGBitmapContextGetWidth(CGContextRef c) { return storeOf(c) ? storeOf(c)->layout.width : 0; }
size_t CGBitmapContextGetHeight(CGContextRef c) { return storeOf(c) ? storeOf(c)->layout.height : 0; }

size_t CGBitmapContextGetBitsPerComponent(CGContextRef c) {
  return storeOf(c) ? storeOf(c)->layout.bitsPerComponent : 0;
}

size_t CGBitmapContextGetBitsPerPixel(CGContextRef c) { return storeOf(c) ? storeOf(c)->layout.bitsPerPixel : 0; }

size_t CGBitmapContextGetBytesPerRow(CGContextRef c) { return storeOf(c) ? storeOf(c)->layout.bytesPerRow : 0; }

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c) { return storeOf(c) ? storeOf(c)->layout.bitmapInfo : 0; }

CGImageAlphaInfo CGBitmapContextGetAlphaInfo(CGContextRef c) {
  return CGImageAlphaInfo(CGBitmapContextGetBitmapInfo(c) & kCGBitmapAlphaInfoMask);
}

CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef c) { return storeOf(c) ? storeOf(c)->space : nullptr; }

QImage CGBitmapContextGetQImage(CGContextRef c) {
  const BitmapStore* store = storeOf(c);
  return store ? store->pixels.copy() : QImage();
}

const QImage& CGBitmapContextPeekQImage(CGContextRef c) {
  static const QImage none;
  const BitmapStore* store = storeOf(c);
  return store ? store->pixels : none;
}

}  // namespace coregraphics
