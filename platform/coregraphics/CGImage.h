#pragma once
// Core Graphics images: an immutable QImage with the layout the image
// declares (size, bits per component and per pixel, bytes per row, bitmap
// info with its alpha info, colour space) and whether it is a mask.
// Calls with a NULL image do nothing and answer zeros.
#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coregraphics/CGGeometry.h"

namespace coregraphics {

enum CGImageAlphaInfo : uint32_t {
  kCGImageAlphaNone = 0,
  kCGImageAlphaPremultipliedLast = 1,
  kCGImageAlphaPremultipliedFirst = 2,
  kCGImageAlphaLast = 3,
  kCGImageAlphaFirst = 4,
  kCGImageAlphaNoneSkipLast = 5,
  kCGImageAlphaNoneSkipFirst = 6,
  kCGImageAlphaOnly = 7,
};

using CGBitmapInfo = uint32_t;
enum : uint32_t {
  kCGBitmapAlphaInfoMask = 0x1F,
  kCGBitmapFloatComponents = 1u << 8,
  kCGBitmapByteOrderMask = 0x7000,
  kCGBitmapByteOrder16Little = 1u << 12,
  kCGBitmapByteOrder32Little = 2u << 12,
  kCGBitmapByteOrder16Big = 3u << 12,
  kCGBitmapByteOrder32Big = 4u << 12,
};

// What an image says of its pixels.
struct ImageLayout {
  size_t width = 0;
  size_t height = 0;
  size_t bitsPerComponent = 0;
  size_t bitsPerPixel = 0;
  size_t bytesPerRow = 0;
  CGBitmapInfo bitmapInfo = 0;
  bool isMask = false;
};

// A data provider: the bytes of an image in its declared layout.
class DataProviderObject : public corefoundation::CFObject {
 public:
  explicit DataProviderObject(std::vector<uint8_t> bytes);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string description() const override;

 private:
  std::vector<uint8_t> bytes_;
};
using CGDataProviderRef = DataProviderObject*;

class ImageObject : public corefoundation::CFObject {
 public:
  // Retains the space (which may be NULL for masks and alpha-only images).
  ImageObject(QImage pixels, const ImageLayout& layout, CGColorSpaceRef space);
  ~ImageObject() override;

  const QImage& pixels() const { return pixels_; }
  const ImageLayout& layout() const { return layout_; }
  CGColorSpaceRef colorSpace() const { return space_; }
  // The pixel bytes in the declared layout, made on first use (borrowed).
  CGDataProviderRef dataProvider() const;

  std::string description() const override;

 private:
  mutable CGDataProviderRef provider_ = nullptr;
  QImage pixels_;
  ImageLayout layout_;
  CGColorSpaceRef space_;
};
using CGImageRef = ImageObject*;

corefoundation::CFTypeID CGImageGetTypeID();
// NULL-safe retain and release.
CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);
// A new image of the same pixels and layout (the caller owns it).
CGImageRef CGImageCreateCopy(CGImageRef image);

// A new image of the pixels inside `rect` (pixel space, origin at the top
// left), the rectangle first made integral and cut to the image; NULL when
// nothing of the image is inside or for a NULL image.
CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect);

size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
size_t CGImageGetBitsPerComponent(CGImageRef image);
size_t CGImageGetBitsPerPixel(CGImageRef image);
size_t CGImageGetBytesPerRow(CGImageRef image);
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image);
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);
// Borrowed; NULL when the image has none.
CGColorSpaceRef CGImageGetColorSpace(CGImageRef image);
bool CGImageIsMask(CGImageRef image);

// Data providers. A copy of the bytes (the caller owns the provider).
CGDataProviderRef CGDataProviderCreateWithCopyOfData(const void* data, size_t size);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);
// The image's bytes, rows of bytes-per-row (borrowed; NULL for NULL).
CGDataProviderRef CGImageGetDataProvider(CGImageRef image);

// An image mask: one 8-bit sample a pixel (bitsPerComponent and
// bitsPerPixel 8), rows of bytesPerRow bytes from the provider; 0 lets
// paint through, 255 blocks it. NULL for other layouts, a NULL provider or
// one too short. Decode arrays are not supported (NULL only); drawing
// interpolates whatever shouldInterpolate says.
CGImageRef CGImageMaskCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                             size_t bytesPerRow, CGDataProviderRef provider, const CGFloat* decode,
                             bool shouldInterpolate);

// For the other stand-ins (image files, pictures): an image of a QImage's
// pixels in a device RGB or grey space, its layout read from the QImage's
// format (formats without a Core Graphics layout are converted to 8-bit
// premultiplied ARGB first). NULL for a null QImage.
CGImageRef CGImageCreateWithQImage(const QImage& pixels);
// The pixels (a null QImage for a NULL image).
QImage CGImageGetQImage(CGImageRef image);

}  // namespace coregraphics
