/*
 * Converts between dates and day numbers by counting years from 1 March, which puts the leap day
 * last, in eras of 400 years or 146097 days.
 */
#include "platform/framework/CivilDays.h"

namespace framework {

namespace {

int64_t floorDivide(int64_t a, int64_t b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }

}  // namespace

int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Month 14 of 2023 carries 1 and becomes February 2024; month 0 carries -1 and becomes December
  // of the year before.
  const int64_t yearCarry = floorDivide(month - 1, 12);
  year += yearCarry;
  month -= yearCarry * 12;
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing: day 1460 gives 1459 / 365 = 3, still the fourth year.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthShifted = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthShifted + 2) / 5 + 1;
  const int64_t month = monthShifted < 10 ? monthShifted + 3 : monthShifted - 9;
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

}  // namespace framework
