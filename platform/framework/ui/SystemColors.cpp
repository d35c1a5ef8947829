/*
 * Converts the application palette's Dark role to the framework's Color on each call, dropping any
 * alpha the palette entry carries.
 */
#include "platform/framework/ui/SystemColors.h"

#include <QApplication>
#include <QPalette>

namespace framework::ui {

Color DarkBevelColor() {
  const QColor dark = QApplication::palette().color(QPalette::Dark);
  return Color::rgb(uint8_t(dark.red()), uint8_t(dark.green()), uint8_t(dark.blue()));
}

}  // namespace framework::ui
