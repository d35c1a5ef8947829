/*
 * Starts from the application font and changes its family, its size or neither; a given size wins
 * over SmallSystem's reduction.
 */
#include "platform/framework/ui/TextFont.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace framework::ui {

namespace {

constexpr double kSmallSystemRatio = 11.0 / 13.0;

int wholePixels(double size) { return std::max(1, int(std::lround(size))); }

}  // namespace

QFont fontFor(const std::string& name, double size) {
  QFont font = QGuiApplication::font();
  const QString family = QString::fromStdString(name);
  const bool small = family.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0;
  if (!small && !family.isEmpty() && family.compare(QStringLiteral("System"), Qt::CaseInsensitive) != 0)
    font.setFamilies({family});
  if (size > 0) {
    font.setPixelSize(wholePixels(size));
  } else if (small && font.pointSizeF() > 0) {
    // A QFont is sized in points or in pixels, the other reading as -1, so the reduction follows
    // the unit in use: 13 points become 11, 16 pixels become 14.
    font.setPointSizeF(font.pointSizeF() * kSmallSystemRatio);
  } else if (small && font.pixelSize() > 0) {
    font.setPixelSize(wholePixels(font.pixelSize() * kSmallSystemRatio));
  }
  return font;
}

}  // namespace framework::ui
