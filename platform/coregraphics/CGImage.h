#pragma once
// Core Graphics images: an immutable QImage with the layout the image
// declares (size, bits per component and per pixel, bytes per row, bitmap
// info with its alpha info, colour space) and whether it is a mask.
// Calls with a NULL image do nothing and answer zeros.
#include <QImage>

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGColorSpace.h"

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

class ImageObject : public corefoundation::CFObject {
 public:
  // Retains the space (which may be NULL for masks and alpha-only images).
  ImageObject(QImage pixels, const ImageLayout& layout, CGColorSpaceRef space);
  ~ImageObject() override;

  const QImage& pixels() const { return pixels_; }
  const ImageLayout& layout() const { return layout_; }
  CGColorSpaceRef colorSpace() const { return space_; }

  std::string description() const override;

 private:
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

// For the other stand-ins (image files, pictures): an image of a QImage's
// pixels in a device RGB or grey space, its layout read from the QImage's
// format (formats without a Core Graphics layout are converted to 8-bit
// premultiplied ARGB first). NULL for a null QImage.
CGImageRef CGImageCreateWithQImage(const QImage& pixels);
// The pixels (a null QImage for a NULL image).
QImage CGImageGetQImage(CGImageRef image);

}  // namespace coregraphics
