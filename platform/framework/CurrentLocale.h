#pragma once
// The user's locale, read in one place.
#include <QLocale>

namespace framework {

// The locale the user's texts, numbers and dates follow: the process's
// default locale, which is the system's unless QLocale::setDefault chose
// another. Values made from it are kept with LocaleKeyed (LocaleKeyed.h).
QLocale currentLocale();

// The locale measurements follow, as the C library picks it: the first of
// LC_ALL, LC_MEASUREMENT and LANG that is set, read at every call (its
// encoding and modifier left out), else currentLocale().
QLocale measurementLocale();
// False only for the United States' customary system of the measurement
// locale.
bool usesMetricMeasures();

}  // namespace framework
