#pragma once
// Small bitmaps for the Core Graphics tests, read y-up like the contexts.
#include <QColor>
#include <QImage>
#include <memory>

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/runtime/Object.h"

namespace cgtest {

using native::Owned;

inline Owned<coregraphics::ColorSpaceObject> deviceRGB() {
  return Owned<coregraphics::ColorSpaceObject>(coregraphics::CGColorSpaceCreateDeviceRGB());
}

// A zeroed 8-bit premultiplied RGBA bitmap.
inline Owned<coregraphics::ContextObject> rgbaBitmap(int width, int height) {
  auto space = deviceRGB();
  return Owned<coregraphics::ContextObject>(coregraphics::CGBitmapContextCreate(
      nullptr, size_t(width), size_t(height), 8, 0, space.get(), coregraphics::kCGImageAlphaPremultipliedLast));
}

// The pixel at (x, y) counted from the lower left, as ARGB.
inline QColor pixelUp(coregraphics::CGContextRef c, int x, int y) {
  const QImage image = coregraphics::CGBitmapContextGetQImage(c);
  return image.pixelColor(x, image.height() - 1 - y);
}

inline bool isOpaqueBlack(const QColor& color) { return color.rgba() == qRgba(0, 0, 0, 255); }
inline bool isClear(const QColor& color) { return color.alpha() == 0; }

}  // namespace cgtest
