#pragma once
// A photo file for the card benchmarks: a diagonal gradient from a hue of
// the caller's choice to a warm sand colour, saved as a quality-90 JPEG.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <string>

namespace bench {

// Writes the photo to path and answers path.
inline std::string writeGradientPhoto(const std::string& path, int width, int height, int hue) {
  QImage pixels(width, height, QImage::Format_RGB32);
  QPainter p(&pixels);
  QLinearGradient sky(0, 0, width, height);
  sky.setColorAt(0, QColor::fromHsv(hue % 360, 160, 220));
  sky.setColorAt(1, QColor(220, 180, 90));
  p.fillRect(pixels.rect(), sky);
  p.end();
  pixels.save(QString::fromStdString(path), "JPEG", 90);
  return path;
}

}  // namespace bench
