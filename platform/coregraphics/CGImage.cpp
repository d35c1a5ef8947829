/*
 * Wraps a QImage, its declared layout and an optional colour space in a reference-counted image
 * object. A QImage comes in through a table that matches its format to a layout, a mask comes in
 * as raw provider bytes, and crops and copies build a new object from an existing one. The getters
 * read the declared layout alone; the pixel bytes are laid out as declared when a caller first
 * asks for the data provider. That provider is kept by the image and lives as long as the image
 * holds it.
 */
#include "platform/coregraphics/CGImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/corefoundation/ClassRecords.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {

// The static registers the type on the first call and hands the same ID to every later provider.
cf::CFTypeID CGDataProviderGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGDataProvider");
  return id;
}

// One row ties a QImage format to the layout values an image of that format declares. Lookup goes
// by format, so a format must not appear twice.
struct FormatLayout {
  QImage::Format format;
  CGColorSpaceModel model;
  size_t bitsPerComponent;
  // Counts unused bits as well: RGB555 has three 5-bit components but takes 16 bits.
  size_t bitsPerPixel;
  CGBitmapInfo bitmapInfo;
};

// QImage formats that carry a Core Graphics layout as they are.
constexpr FormatLayout kFormatLayouts[] = {
    {QImage::Format_ARGB32_Premultiplied, kCGColorSpaceModelRGB, 8, 32, kCGImageAlphaPremultipliedFirst},
    {QImage::Format_ARGB32, kCGColorSpaceModelRGB, 8, 32, kCGImageAlphaFirst},
    {QImage::Format_RGB32, kCGColorSpaceModelRGB, 8, 32, kCGImageAlphaNoneSkipFirst},
    {QImage::Format_RGBA8888_Premultiplied, kCGColorSpaceModelRGB, 8, 32, kCGImageAlphaPremultipliedLast},
    {QImage::Format_RGBA8888, kCGColorSpaceModelRGB, 8, 32, kCGImageAlphaLast},
    {QImage::Format_RGBX8888, kCGColorSpaceModelRGB, 8, 32, kCGImageAlphaNoneSkipLast},
    {QImage::Format_RGB888, kCGColorSpaceModelRGB, 8, 24, kCGImageAlphaNone},
    {QImage::Format_RGBA64_Premultiplied, kCGColorSpaceModelRGB, 16, 64, kCGImageAlphaPremultipliedLast},
    {QImage::Format_RGBA64, kCGColorSpaceModelRGB, 16, 64, kCGImageAlphaLast},
    {QImage::Format_RGBX64, kCGColorSpaceModelRGB, 16, 64, kCGImageAlphaNoneSkipLast},
    {QImage::Format_RGBA32FPx4_Premultiplied, kCGColorSpaceModelRGB, 32, 128,
     kCGImageAlphaPremultipliedLast | kCGBitmapFloatComponents},
    {QImage::Format_RGBA32FPx4, kCGColorSpaceModelRGB, 32, 128, kCGImageAlphaLast | kCGBitmapFloatComponents},
    {QImage::Format_RGBX32FPx4, kCGColorSpaceModelRGB, 32, 128, kCGImageAlphaNoneSkipLast | kCGBitmapFloatComponents},
    {QImage::Format_RGB555, kCGColorSpaceModelRGB, 5, 16, kCGImageAlphaNoneSkipFirst},
    {QImage::Format_Grayscale8, kCGColorSpaceModelMonochrome, 8, 8, kCGImageAlphaNone},
    {QImage::Format_Grayscale16, kCGColorSpaceModelMonochrome, 16, 16, kCGImageAlphaNone},
    {QImage::Format_Alpha8, kCGColorSpaceModelUnknown, 8, 8, kCGImageAlphaOnly},
};

// The result points into the static table and is never to be freed. Null means the format has no
// row, and the caller must convert the pixels first.
const FormatLayout* layoutOfFormat(QImage::Format format) {
  for (const FormatLayout& layout : kFormatLayouts)
    if (layout.format == format) return &layout;
  return nullptr;
}

}  // namespace

ImageObject::ImageObject(QImage pixels, const ImageLayout& layout, CGColorSpaceRef space)
    : cf::CFObject(&cf::cfTypeClass(), CGImageGetTypeID()), pixels_(std::move(pixels)), layout_(layout), space_(space) {
  if (space_) cf::CFRetain(space_);
}

// The provider exists only if dataProvider() ran. Releasing it here drops the image's own
// reference, so a caller who retained it can keep using it after the image is gone.
ImageObject::~ImageObject() {
  if (space_) cf::CFRelease(space_);
  if (provider_) cf::CFRelease(provider_);
}

CGDataProviderRef ImageObject::dataProvider() const {
  if (provider_) return provider_;
  // QImage pads its rows to 4 bytes, the declared row need not. Three RGB888 pixels declare 9
  // bytes while the QImage row has 12, so 9 are copied and the padding is left out.
  const size_t rowBytes = std::min(layout_.bytesPerRow, size_t(pixels_.bytesPerLine()));
  // Zero filled, so declared row bytes beyond what the QImage row holds read as 0.
  std::vector<uint8_t> bytes(layout_.bytesPerRow * size_t(pixels_.height()), 0);
  for (int y = 0; y < pixels_.height(); ++y)
    std::memcpy(bytes.data() + size_t(y) * layout_.bytesPerRow, pixels_.constScanLine(y), rowBytes);
  // The new object's first reference belongs to the image. Later calls return this same provider.
  provider_ = new DataProviderObject(std::move(bytes));
  return provider_;
}

DataProviderObject::DataProviderObject(std::vector<uint8_t> bytes)
    : cf::CFObject(&cf::cfTypeClass(), CGDataProviderGetTypeID()), bytes_(std::move(bytes)) {}

std::string DataProviderObject::description() const {
  char text[96];
  std::snprintf(text, sizeof text, "<CGDataProvider %p> (%zu bytes)", static_cast<const void*>(this), bytes_.size());
  return text;
}

std::string ImageObject::description() const {
  char text[128];
  std::snprintf(text, sizeof text, "<CGImage %p> (%zu x %zu, %zu bpc, alpha info %u%s)", static_cast<const void*>(this),
                layout_.width, layout_.height, layout_.bitsPerComponent,
                unsigned(layout_.bitmapInfo & kCGBitmapAlphaInfoMask), layout_.isMask ? ", mask" : "");
  return text;
}

cf::CFTypeID CGImageGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGImage");
  return id;
}

CGImageRef CGImageRetain(CGImageRef image) {
  if (image) image->retain();
  return image;
}

void CGImageRelease(CGImageRef image) {
  if (image) image->release();
}

// QImage shares its pixel data between copies, so this is cheap. The constructor retains the space
// for the new image; a provider already made is not carried over.
CGImageRef CGImageCreateCopy(CGImageRef image) {
  if (!image) return nullptr;
  return new ImageObject(image->pixels(), image->layout(), image->colorSpace());
}

CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect) {
  if (!image) return nullptr;
  const ImageLayout& layout = image->layout();
  const CGRect bounds = CGRectMake(0, 0, CGFloat(layout.width), CGFloat(layout.height));
  // Cutting to the bounds keeps the copy within the pixels: in a 10 x 10 image, a rectangle at (8,
  // 8) of size 5 x 5 becomes 2 x 2.
  const CGRect inside = CGRectIntersection(CGRectIntegral(rect), bounds);
  // An empty area must leave here, because QImage::copy takes a null QRect as a request for the
  // whole image.
  if (CGRectIsNull(inside) || CGRectIsEmpty(inside)) return nullptr;
  const QRect area(int(inside.origin.x), int(inside.origin.y), int(inside.size.width), int(inside.size.height));
  // Starts from the source layout so that the bitmap info, the depth and the mask flag carry over;
  // only the size and the row length change.
  ImageLayout part = layout;
  part.width = size_t(area.width());
  part.height = size_t(area.height());
  // The part declares tightly packed rows whatever the source declared: 2 pixels of 32 bits give 8
  // bytes.
  part.bytesPerRow = part.width * (layout.bitsPerPixel / 8);
  return new ImageObject(image->pixels().copy(area), part, image->colorSpace());
}

size_t CGImageGetWidth(CGImageRef image) { return image ? image->layout().width : 0; }
size_t CGImageGetHeight(CGImageRef image) { return image ? image->layout().height : 0; }
size_t CGImageGetBitsPerComponent(CGImageRef image) { return image ? image->layout().bitsPerComponent : 0; }
size_t CGImageGetBitsPerPixel(CGImageRef image) { return image ? image->layout().bitsPerPixel : 0; }
size_t CGImageGetBytesPerRow(CGImageRef image) { return image ? image->layout().bytesPerRow : 0; }
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image) { return image ? image->layout().bitmapInfo : 0; }

// The mask strips flags above the low five bits: premultiplied last with float components is 0x101
// and yields 1. A NULL image has info 0 and so answers kCGImageAlphaNone.
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image) {
  return CGImageAlphaInfo(CGImageGetBitmapInfo(image) & kCGBitmapAlphaInfoMask);
}

CGColorSpaceRef CGImageGetColorSpace(CGImageRef image) { return image ? image->colorSpace() : nullptr; }

bool CGImageIsMask(CGImageRef image) { return image && image->layout().isMask; }

// NULL data gives an empty provider whatever the size says. Otherwise `data` must have `size`
// readable bytes.
CGDataProviderRef CGDataProviderCreateWithCopyOfData(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  return new DataProviderObject(bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>());
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
  if (provider) provider->retain();
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  if (provider) provider->release();
}

CGDataProviderRef CGImageGetDataProvider(CGImageRef image) { return image ? image->dataProvider() : nullptr; }

CGImageRef CGImageMaskCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                             size_t bytesPerRow, CGDataProviderRef provider, const CGFloat* decode, bool) {
  // Any decode array is refused rather than ignored, since ignoring it would paint with the wrong
  // coverage.
  if (!provider || decode || bitsPerComponent != 8 || bitsPerPixel != 8 || width == 0 || height == 0) return nullptr;
  // QImage takes int sizes, hence the upper limits. A row shorter than the width would make the
  // copy below run into the next row.
  if (width > size_t(INT32_MAX) || height > size_t(INT32_MAX) || bytesPerRow < width) return nullptr;
  // The last row must be there in full, padding included: 3 pixels wide, 4 bytes a row and 2 rows
  // need 8 bytes, not 7.
  if (uint64_t(bytesPerRow) * uint64_t(height) > provider->bytes().size()) return nullptr;
  QImage samples(int(width), int(height), QImage::Format_Grayscale8);
  if (samples.isNull()) return nullptr;
  // Copied row by row because the provider's stride and the QImage's own row padding can differ.
  for (size_t y = 0; y < height; ++y)
    std::memcpy(samples.scanLine(int(y)), provider->bytes().data() + y * bytesPerRow, width);
  ImageLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitsPerComponent = 8;
  layout.bitsPerPixel = 8;
  // The source's row padding was dropped, so the mask declares one byte a pixel and not the
  // caller's bytesPerRow.
  layout.bytesPerRow = width;
  layout.isMask = true;
  return new ImageObject(std::move(samples), layout, nullptr);
}

CGImageRef CGImageCreateWithQImage(const QImage& source) {
  if (source.isNull()) return nullptr;
  QImage pixels = source;
  const FormatLayout* format = layoutOfFormat(pixels.format());
  if (!format) {
    // The target format has a row in the table, so the second lookup takes its layout from there.
    // Formats already listed keep their pixels unconverted.
    pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    format = layoutOfFormat(pixels.format());
  }
  ImageLayout layout;
  layout.width = size_t(pixels.width());
  layout.height = size_t(pixels.height());
  layout.bitsPerComponent = format->bitsPerComponent;
  layout.bitsPerPixel = format->bitsPerPixel;
  layout.bytesPerRow = layout.width * (format->bitsPerPixel / 8);
  layout.bitmapInfo = format->bitmapInfo;
  // Stays null for alpha-only pixels, whose model is neither RGB nor monochrome.
  CGColorSpaceRef space = nullptr;
  if (format->model == kCGColorSpaceModelRGB) space = CGColorSpaceCreateDeviceRGB();
  if (format->model == kCGColorSpaceModelMonochrome) space = CGColorSpaceCreateDeviceGray();
  auto* image = new ImageObject(std::move(pixels), layout, space);
  // The image retained the space in its constructor, so the reference from the create call is
  // given up here; without this the space would leak.
  if (space) cf::CFRelease(space);
  return image;
}

QImage CGImageGetQImage(CGImageRef image) { return image ? image->pixels() : QImage(); }

}  // namespace coregraphics
