/*
 * Answers which locale applies to texts and which to measurements, looking afresh at each call.
 */
#include "platform/framework/CurrentLocale.h"

#include <QString>
#include <cstdlib>

namespace framework {

QLocale currentLocale() { return QLocale(); }

QLocale measurementLocale() {
  for (const char* variable : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
    const char* value = std::getenv(variable);
    // "de_DE.UTF-8" and "de_DE@euro" both become "de_DE"; an empty variable counts as unset.
    if (value && *value) return QLocale(QString::fromLocal8Bit(value).section('.', 0, 0).section('@', 0, 0));
  }
  return currentLocale();
}

bool usesMetricMeasures() { return measurementLocale().measurementSystem() != QLocale::ImperialUSSystem; }

}  // namespace framework
