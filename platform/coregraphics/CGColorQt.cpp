/*
 * Turns Core Graphics colours and pattern images into Qt colours and brushes. Plain colours meet
 * in qColorFromRGBA, which clamps them; pattern colours pass their image and alpha to qTileBrush,
 * which builds an upright texture from a faded copy.
 */
#include "platform/coregraphics/CGColorQt.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/coregraphics/CGImage.h"

namespace coregraphics {

namespace {

float clamped(CGFloat component) { return float(std::clamp(double(component), 0.0, 1.0)); }

QImage fadedTile(const QImage& pixels, float alpha) {
  QImage tile = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // With a ratio of 2 kept, drawImage below would paint the tile at half its size into a corner of
  // faded.
  tile.setDevicePixelRatio(1);
  if (alpha >= 1) return tile;
  QImage faded(tile.size(), QImage::Format_ARGB32_Premultiplied);
  faded.fill(Qt::transparent);
  QPainter painter(&faded);
  painter.setOpacity(clamped(alpha));
  painter.drawImage(0, 0, tile);
  return faded;
}

}  // namespace

QColor qColorFromRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return QColor::fromRgbF(clamped(red), clamped(green), clamped(blue), clamped(alpha));
}

QColor qColorFromCGColor(CGColorRef color) {
  float rgba[4];
  CGColorGetRGBA(color, rgba);
  return qColorFromRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The flip comes first, in pixel units: for a tile 10 rows high, y 0 goes to 10 and y 10 to 0, and
// then tileSpaceToDevice applies.
QBrush qTileBrush(const QImage& pixels, float alpha, const QTransform& tileSpaceToDevice) {
  if (pixels.isNull()) return QBrush();
  QBrush brush(fadedTile(pixels, alpha));
  // Image rows run downwards; the tile's top row belongs at its larger y.
  brush.setTransform(QTransform(1, 0, 0, -1, 0, pixels.height()) * tileSpaceToDevice);
  return brush;
}

QBrush qBrushFromPatternColor(CGColorRef color, const QTransform& patternSpaceToDevice) {
  CGImageRef image = CGColorGetPatternImage(color);
  if (!image) return QBrush();
  return qTileBrush(image->pixels(), CGColorGetAlpha(color), patternSpaceToDevice);
}

}  // namespace coregraphics
