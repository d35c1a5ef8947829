#pragma once
// Core Graphics bitmap contexts: contexts that own their pixels.
//
// The layouts accepted, each backed by the QImage format of the same
// layout:
//
//   space  bits  alpha info      bytes/pixel   backing
//   RGB    8     1, 2, 5, 6      4             RGBA8888 premultiplied,
//                                              ARGB32 premultiplied, RGBX8888, RGB32
//   RGB    16    1, 5            8             RGBA64 premultiplied, RGBX64
//   RGB    32    1, 5 (+ float)  16            RGBA32FPx4 premultiplied, RGBX32FPx4
//   RGB    5     6               2             RGB555
//   grey   8     0, 7            1             Grayscale8, Alpha8
//   grey   16    0               2             Grayscale16
//   CMYK   8     0               4             opaque RGB (RGB32): no CMYK image in Qt
//   none   8     7               1             Alpha8
//
// Anything else gives NULL, as Core Graphics refuses it. Sizes are checked
// in 64 bits: a width or height of 0, bytes per row below width × bytes per
// pixel, and more than 2 GiB of pixels (declared, or in the backing image,
// whose rows are padded to 4 bytes) are refused. New bitmaps start with
// every byte 0.
#include "platform/coregraphics/CGContext.h"

namespace coregraphics {

// `data` must be NULL: the context allocates and owns its pixels. A
// bytesPerRow of 0 means width × bytes per pixel.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
// The most pixel bytes a bitmap may have.
constexpr uint64_t kCGBitmapMaximumBytes = uint64_t(1) << 31;

// A snapshot of the pixels (deep copy) with the bitmap's layout; NULL for a
// context that is not a bitmap.
CGImageRef CGBitmapContextCreateImage(CGContextRef c);
// The pixels themselves (not copied) as an image, for a bitmap drawn to
// the end: the context draws nothing afterwards and gives no image again.
// NULL for a context that is not a bitmap, or whose pixels were taken.
CGImageRef CGBitmapContextCreateFinalImage(CGContextRef c);

// What CGBitmapContextCreateFinalImage would give had `image`, of the
// bitmap's size, been drawn 1:1 over the whole of the fresh bitmap (a
// source-over draw onto zeros), made without drawing: an image with the
// bitmap's layout and colour space over the image's own pixels, not copied
// while nobody else holds them. For an opaque bitmap the alpha bytes
// become 255 and the colour stays premultiplied (over black). The bitmap
// is left as it is. Releases `image`. NULL when the image has another
// size, or pixels other than 8-bit premultiplied RGBA for a bitmap of
// 8-bit premultiplied RGBA or 8-bit RGBX; and for a context that is not a
// bitmap.
CGImageRef CGBitmapContextCreateImageFromDrawn(CGContextRef c, CGImageRef image);

// The bitmap's declared layout; zeros (NULL) for other contexts.
size_t CGBitmapContextGetWidth(CGContextRef c);
size_t CGBitmapContextGetHeight(CGContextRef c);
size_t CGBitmapContextGetBitsPerComponent(CGContextRef c);
size_t CGBitmapContextGetBitsPerPixel(CGContextRef c);
size_t CGBitmapContextGetBytesPerRow(CGContextRef c);
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c);
CGImageAlphaInfo CGBitmapContextGetAlphaInfo(CGContextRef c);
// Borrowed.
CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef c);

// A copy of the pixels of a bitmap context as they are now; a null QImage
// for other contexts.
QImage CGBitmapContextGetQImage(CGContextRef c);
// The pixels themselves, not copied: valid until the context draws again
// or goes (a null QImage for other contexts). For reading single pixels.
const QImage& CGBitmapContextPeekQImage(CGContextRef c);

}  // namespace coregraphics
