#pragma once
// Small bitmap contexts of the drawing layer for the tests, read y-up.
#include <QColor>
#include <QImage>

#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "platform/coregraphics/CGBitmap.h"

namespace contexttest {

// An 8-bit premultiplied RGBA bitmap, every pixel transparent.
inline CoreGraphics::contextPtr rgba(int32_t width, int32_t height) {
  return CoreGraphics::createContext(width, height, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
}

// The pixel at (x, y) counted from the bitmap's lower left.
inline QColor pixelUp(const CoreGraphics::contextPtr& c, int x, int y) {
  const QImage image = coregraphics::CGBitmapContextGetQImage(c->ID());
  return image.pixelColor(x, image.height() - 1 - y);
}

}  // namespace contexttest
