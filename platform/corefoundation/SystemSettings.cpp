/*
 * Reads the double-click time from Qt's style hints, guarding against a missing GUI application
 * and a hint that is not positive.
 */
#include "platform/corefoundation/SystemSettings.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace corefoundation {

int32_t doubleClickIntervalMilliseconds() {
  constexpr int32_t kDefault = 500;
  // Null also under a plain QCoreApplication, which has no style hints.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return kDefault;
  int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  return interval > 0 ? int32_t(interval) : kDefault;
}

}  // namespace corefoundation
