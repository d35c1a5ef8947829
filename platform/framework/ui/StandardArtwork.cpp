/*
 * Renders the Qt style's message icons into pictures and plays the application's beep; each call
 * asks the current style and paints anew, keeping nothing between calls.
 */
#include "platform/framework/ui/StandardArtwork.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace framework::ui {

PicturePtr messageIcon(MessageIcon kind, int32_t side) {
  QStyle::StandardPixmap which = QStyle::SP_MessageBoxCritical;
  if (kind == MessageIcon::Caution) which = QStyle::SP_MessageBoxWarning;
  if (kind == MessageIcon::Note) which = QStyle::SP_MessageBoxInformation;
  const QIcon icon = QApplication::style()->standardIcon(which);
  // A side of 0 or less gives a picture of 1 × 1 pixel.
  QImage pixels(std::max(side, 1), std::max(side, 1), QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is read, as a QPainter must finish with
    // its QImage first.
    QPainter painter(&pixels);
    icon.paint(&painter, QRect(0, 0, pixels.width(), pixels.height()));
  }
  coregraphics::CGImageRef image = coregraphics::CGImageCreateWithQImage(pixels);
  auto picture = std::make_shared<Picture>(image);
  coregraphics::CGImageRelease(image);
  return picture;
}

void alertSound() { QApplication::beep(); }

}  // namespace framework::ui
