#pragma once
// The framework's date texts in the user's locale: the abbreviated date
// (en_US "Mar 5, 2016") and the short time (the locale's short time form).
// The clock and the locale can be set, so that texts told relative to now
// are reproducible.
#include <functional>
#include <string>

#include "platform/framework/Date.h"

namespace framework::DateTexts {

// The date's wall-clock day in the locale's form with an abbreviated month.
std::string abbreviatedDate(const Date& date);
// The date's wall-clock time of day in the locale's short time form.
std::string shortTime(const Date& date);

// Makes the named locale ("en_US") the current locale (CurrentLocale.h),
// which the texts follow; "" gives back the system's locale.
void setLocale(const std::string& name);

// The current date and time; the system clock unless a clock is set.
using Clock = std::function<DatePtr()>;
DatePtr now();
// Replaces the clock; an empty function restores the system clock.
void setClock(Clock clock);

}  // namespace framework::DateTexts
