/*
 * Checks the conversion between calendar dates and day counts from 1970-01-01, which is day 0.
 * Each table row goes both ways, so an error in one direction cannot hide behind the other. Dates
 * outside the normal ranges are checked only towards the day count, since the way back gives the
 * normal form.
 */
#include "platform/framework/CivilDays.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CivilDays, DayNumbersRoundTripAndMonthsCarry) {
  struct Case {
    const char* name;
    int64_t year, month, day;
    int64_t days;
  };
  const std::vector<Case> cases = {
      {"the epoch", 1970, 1, 1, 0},
      {"the day before", 1969, 12, 31, -1},
      {"a leap day", 2000, 2, 29, 11016},
      {"the day after a century's February", 1900, 3, 1, -25508},
      {"the start of the property list dates", 2001, 1, 1, 11323},
      {"the old file dates' start", 1904, 1, 1, -24107},
      {"far before year 0", -400, 3, 1, -865565},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::daysFromCivil(c.year, c.month, c.day), c.days);
    const framework::CivilDate date = framework::civilFromDays(c.days);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
  }
  // Months outside 1...12 carry into the year, days into the next months.
  EXPECT_EQ(framework::daysFromCivil(1970, 13, 1), framework::daysFromCivil(1971, 1, 1));
  EXPECT_EQ(framework::daysFromCivil(1970, 0, 1), framework::daysFromCivil(1969, 12, 1));
  // Month -11 lies twelve months before month 1, so it is January one year earlier, just as month
  // 0 is the December before.
  EXPECT_EQ(framework::daysFromCivil(1970, -11, 1), framework::daysFromCivil(1969, 1, 1));
  EXPECT_EQ(framework::daysFromCivil(1970, 1, 32), framework::daysFromCivil(1970, 2, 1));
}
