#pragma once
// Day numbers of the proleptic Gregorian calendar.
#include <cstdint>

namespace framework {

// Days from 1970-01-01 of a proleptic Gregorian date; months outside 1...12
// carry into the year, days outside the month into the following ones.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day);

struct CivilDate {
  int64_t year;
  int64_t month;  // 1...12
  int64_t day;    // 1...31
};

// The date of a day counted from 1970-01-01 (negative: before it).
CivilDate civilFromDays(int64_t days);

}  // namespace framework
