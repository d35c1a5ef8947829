/*
 * Checks a date that holds a wall-clock time together with its offset from GMT in hours.
 * totalSeconds() counts wall-clock seconds from 1904 and ignores the offset, while unixSeconds()
 * names the instant and depends on it. Without a given offset the date takes that of the system
 * zone, so those tests set TZ for their own scope. The others pass an offset and give the same
 * result on every machine.
 */
#include "platform/framework/Date.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace framework {
namespace {

using testing_support::ScopedEnv;

TEST(DateTest, CountsWallClockSecondsFrom1904InTheSystemZone) {
  const struct {
    const char* zone;
    double offset;
  } zones[] = {{"UTC", 0}, {"Etc/GMT-1", 1}, {"America/New_York", -5}};
  // The Etc names carry the reversed POSIX sign, so Etc/GMT-1 is one hour ahead of GMT.
  for (const auto& z : zones) {
    ScopedEnv tz("TZ", z.zone);
    EXPECT_EQ(Date(1904, 1, 1).totalSeconds(), 0) << z.zone;
    const Date millennium(2001, 1, 1);
    // From 1904 to 2001 there are 35430 days, and 35430 * 86400 is this count in every zone.
    EXPECT_EQ(millennium.totalSeconds(), 3061152000.0) << z.zone;
    EXPECT_EQ(millennium.gmtOffset(), z.offset) << z.zone;
    // Midnight comes later in the west: at -5 the instant is 978307200 + 18000 = 978325200.
    EXPECT_EQ(millennium.unixSeconds(), 978307200.0 - z.offset * 3600) << z.zone;
  }
}

TEST(DateTest, TakesTheOffsetInForceAtTheDate) {
  ScopedEnv tz("TZ", "Europe/Berlin");
  EXPECT_EQ(Date(2021, 1, 15, 12, 0).gmtOffset(), 1);
  EXPECT_EQ(Date(2021, 7, 15, 12, 0).gmtOffset(), 2);
  // This instant is 10:00 in GMT, and summer time in Berlin adds two hours.
  EXPECT_EQ(Date::fromUnixLocal(1626343200)->sqlDateTime(), "2021-07-15 12:00:00");
  EXPECT_EQ(Date::systemOffsetAtUnix(1610708400), 1);
}

TEST(DateTest, ReadsItsWallClockFields) {
  const Date d(2024, 2, 29, 23, 59, 58.75, 0);
  EXPECT_EQ(d.year(), 2024);
  EXPECT_EQ(d.month(), 2);
  EXPECT_EQ(d.day(), 29);
  EXPECT_EQ(d.hour(), 23);
  EXPECT_EQ(d.minute(), 59);
  // The fraction is cut off, not rounded: 58.75 reads as 58.
  EXPECT_EQ(d.second(), 58);
  // The week starts with Sunday as 1.
  EXPECT_EQ(d.dayOfWeek(), 5);                             // Thursday
  EXPECT_EQ(Date(1904, 1, 1, 0, 0, 0, 0).dayOfWeek(), 6);  // Friday
  // One hour before the start of the count the total is negative, and the fields must still step
  // back into the previous day.
  EXPECT_EQ(Date(1903, 12, 31, 23, 0, 0, 0).sqlDateTime(), "1903-12-31 23:00:00");
  // Months and days beyond their range carry over.
  EXPECT_EQ(Date(2023, 13, 32, 0, 0, 0, 0).sqlDate(), "2024-02-01");
  EXPECT_EQ(Date(2024, 0, 1, 0, 0, 0, 0).sqlDate(), "2023-12-01");
}

TEST(DateTest, SQLDateTimeRoundTrips) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"2001-01-01 00:00:00", "2001-01-01 00:00:00"}, {"1999-12-31 23:59:59", "1999-12-31 23:59:59"},
      {"2024-02-29 12:30", "2024-02-29 12:30:00"},    {"1904-01-01", "1904-01-01 00:00:00"},
      {"1850-06-15 08:00:00", "1850-06-15 08:00:00"},
  };
  for (const auto& c : cases) {
    // An offset unlike the one of the second date shows that setting the text changes only the
    // wall clock and keeps the offset.
    Date d(2000, 1, 1, 0, 0, 0, 3.5);
    d.setSQLDateTime(c.text);
    EXPECT_EQ(d.sqlDateTime(), c.written) << c.text;
    EXPECT_EQ(d.gmtOffset(), 3.5) << c.text;
    Date again(2000, 1, 1, 0, 0, 0, 0);
    again.setSQLDateTime(d.sqlDateTime());
    EXPECT_EQ(again.totalSeconds(), d.totalSeconds()) << c.text;
  }
  Date d(2000, 1, 1, 0, 0, 0, 0);
  d.setSQLDateTime("2001-01-01 00:00:00");
  EXPECT_EQ(d.totalSeconds(), 3061152000.0);
}

TEST(DateTest, RejectsMalformedSQLDateTime) {
  const char* bad[] = {"",
                       "2001",
                       "2001-01",
                       "01-01-2001",
                       "2001-13-01",
                       "2001-02-29",
                       "2001-01-01 24:00",
                       "2001-01-01 12:60",
                       "2001-01-01T12:00:00",
                       "2001-01-01 12:00:00 ",
                       "2001-01-01 12",
                       "2001-1-1x"};
  // Unlike the constructor, which carries 2023-13-32 into February, the text reader refuses fields
  // out of range. A refused text must leave the date as it was.
  for (const char* text : bad) {
    Date d(2000, 1, 1, 0, 0, 0, 0);
    EXPECT_THROW(d.setSQLDateTime(text), UnsupportedFormatException) << text;
    EXPECT_EQ(d.sqlDateTime(), "2000-01-01 00:00:00") << text;
  }
}

TEST(DateTest, ChangingTheOffsetKeepsTheInstant) {
  Date d(2001, 1, 1, 0, 30, 0, 0);
  const double instant = d.unixSeconds();
  d.setGMTOffset(-5.5);
  EXPECT_EQ(d.unixSeconds(), instant);
  // Half past midnight less five and a half hours is 19:00 on the day before.
  EXPECT_EQ(d.sqlDateTime(), "2000-12-31 19:00:00");
  d.setGMTOffset(9);
  EXPECT_EQ(d.sqlDateTime(), "2001-01-01 09:30:00");

  const auto fromUnix = Date::fromUnix(978307200, 1);
  EXPECT_EQ(fromUnix->sqlDateTime(), "2001-01-01 01:00:00");
  EXPECT_EQ(fromUnix->unixSeconds(), 978307200);
}

// Dates read from damaged files: NaN reads as the start of the count, huge
// instants are held some 30 million years out; the fields stay in range.
TEST(DateTest, InstantsFarOutsideTheCalendarGiveFieldsInRange) {
  ScopedEnv tz("TZ", "UTC");
  // 9.3e18 is finite but just above the largest signed 64-bit integer, about 9.22e18, so it cannot
  // be converted to one directly.
  const double instants[] = {std::nan(""), 1e300, -1e300, HUGE_VAL, -HUGE_VAL, 9.3e18};
  for (double instant : instants) {
    for (const auto& d : {Date::fromUnix(instant, 0), Date::fromUnixLocal(instant)}) {
      EXPECT_GE(d->month(), 1) << instant;
      EXPECT_LE(d->month(), 12) << instant;
      EXPECT_GE(d->day(), 1) << instant;
      EXPECT_LE(d->hour(), 23) << instant;
      EXPECT_GE(d->hour(), 0) << instant;
      EXPECT_LE(d->minute(), 59) << instant;
      EXPECT_GE(d->dayOfWeek(), 1) << instant;
      EXPECT_LE(d->dayOfWeek(), 7) << instant;
      // The time part is always the last nine characters, a space and HH:MM:SS, so counting from
      // the end works for years of any length or sign.
      EXPECT_EQ(d->sqlDateTime().substr(d->sqlDateTime().size() - 9, 1), " ") << d->sqlDateTime();
    }
  }
  EXPECT_EQ(Date::fromUnix(std::nan(""), 0)->sqlDate(), "1904-01-01");
  EXPECT_GT(Date::fromUnix(1e300, 0)->year(), 30000000);
  EXPECT_LT(Date::fromUnix(-1e300, 0)->year(), -30000000);
}

}  // namespace
}  // namespace framework
