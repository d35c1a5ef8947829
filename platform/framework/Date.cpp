/*
 * Keeps a moment as wall-clock seconds from 1904 together with the offset from GMT, in hours, that
 * the clock was read with. The constructors and setters turn calendar fields or Unix time into
 * that pair, and the getters work the fields out again on each call through civilDate and
 * secondOfDay. Subtracting the offset from the seconds gives the instant, so code that changes one
 * of the two has to decide whether the other must follow.
 */
#include "platform/framework/Date.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/framework/CivilDays.h"
#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// 66 years of 365 days plus the 17 leap days from 1904 to 1968.
constexpr int64_t kDaysFrom1904To1970 = 24107;

int64_t floorDivide(int64_t a, int64_t b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must already be within 1 to 12.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Wall-clock seconds from 1904 of a date and time.
double wallClockSeconds(int year, int month, int day, int hour, int minute, double second) {
  const int64_t days = daysFromCivil(year, month, day) + kDaysFrom1904To1970;
  // Whole units are added as integers and only then joined by the seconds, which may carry a
  // fraction.
  return double(days * kSecondsPerDay + int64_t(hour) * 3600 + int64_t(minute) * 60) + second;
}

// The system zone's offset in force at a wall-clock time (seconds from 1904).
double systemOffsetAtWallClock(double totalSeconds) {
  const double wallUnix = totalSeconds - Date::kSecondsFrom1904To1970;
  // Look the offset up at the wall clock read as UTC, then once more at the
  // instant that offset gives, which settles it away from a zone change.
  const double guess = Date::systemOffsetAtUnix(wallUnix);
  return Date::systemOffsetAtUnix(wallUnix - guess * 3600.0);
}

// Whole seconds of a wall clock for the calendar arithmetic: NaN reads as
// 0 and anything beyond some 30 million years either way is held there, so
// that a date read from a damaged file stays within 64 bits.
constexpr double kCalendarLimit = 1e15;

int64_t wholeSeconds(double totalSeconds) {
  if (std::isnan(totalSeconds)) return 0;
  // The clamp comes before the conversion because a double outside the 64-bit range has no defined
  // integer value. floor rounds downwards before 1904 too: -0.5 becomes -1, the last second of the
  // day before.
  return int64_t(std::floor(std::clamp(totalSeconds, -kCalendarLimit, kCalendarLimit)));
}

int64_t dayNumber(double totalSeconds) { return floorDivide(wholeSeconds(totalSeconds), kSecondsPerDay); }

int64_t secondOfDay(double totalSeconds) {
  // Always 0 to 86399, as the day number is rounded down: second -1 is day -1 and second 86399, so
  // 23:59:59 on 31 December 1903.
  return wholeSeconds(totalSeconds) - dayNumber(totalSeconds) * kSecondsPerDay;
}

CivilDate civilDate(double totalSeconds) { return civilFromDays(dayNumber(totalSeconds) - kDaysFrom1904To1970); }

// Reads 1...maxDigits digits at `pos`; false when there are none.
bool readNumber(const std::string& text, size_t& pos, size_t maxDigits, int& value) {
  size_t digits = 0;
  value = 0;
  while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits > 0;
}

bool expect(const std::string& text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

struct SQLDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool parseSQLDateTime(const std::string& text, SQLDateTime& out) {
  size_t pos = 0;
  // The year needs exactly four digits, while the later fields take one or two, so "2024-2-9" is
  // accepted.
  if (!readNumber(text, pos, 4, out.year) || pos != 4) return false;
  if (!expect(text, pos, '-') || !readNumber(text, pos, 2, out.month)) return false;
  if (!expect(text, pos, '-') || !readNumber(text, pos, 2, out.day)) return false;
  // The time may be missing altogether, and so may its seconds, but an hour must be followed by
  // minutes.
  if (pos < text.size()) {
    if (!expect(text, pos, ' ') || !readNumber(text, pos, 2, out.hour)) return false;
    if (!expect(text, pos, ':') || !readNumber(text, pos, 2, out.minute)) return false;
    if (pos < text.size() && (!expect(text, pos, ':') || !readNumber(text, pos, 2, out.second))) return false;
  }
  if (pos != text.size()) return false;
  // The month is tested before daysInMonth uses it as an index. readNumber yields no negative
  // values, so the time fields need only an upper limit.
  return out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= daysInMonth(out.year, out.month) &&
         out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

}  // namespace

Date::Date() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const double unix = std::chrono::duration<double>(now).count();
  // The offset is looked up for the instant itself, so no second lookup is needed as with a wall
  // clock.
  gmtOffset_ = systemOffsetAtUnix(unix);
  totalSeconds_ = unix + gmtOffset_ * 3600.0 + kSecondsFrom1904To1970;
}

Date::Date(int year, int month, int day, int hour, int minute, double second)
    : totalSeconds_(wallClockSeconds(year, month, day, hour, minute, second)),
      gmtOffset_(systemOffsetAtWallClock(totalSeconds_)) {}

Date::Date(int year, int month, int day, int hour, int minute, double second, double gmtOffsetHours)
    : totalSeconds_(wallClockSeconds(year, month, day, hour, minute, second)), gmtOffset_(gmtOffsetHours) {}

std::shared_ptr<Date> Date::now() { return std::make_shared<Date>(); }

std::shared_ptr<Date> Date::fromUnix(double unixSeconds, double gmtOffsetHours) {
  // The 1904 fields only serve to reach the constructor that takes an offset, which avoids a
  // system lookup; the seconds are replaced on the next line.
  auto date = std::make_shared<Date>(1904, 1, 1, 0, 0, 0, gmtOffsetHours);
  date->totalSeconds_ = unixSeconds + gmtOffsetHours * 3600.0 + kSecondsFrom1904To1970;
  return date;
}

std::shared_ptr<Date> Date::fromUnixLocal(double unixSeconds) {
  return fromUnix(unixSeconds, systemOffsetAtUnix(unixSeconds));
}

double Date::systemOffsetAtUnix(double unixSeconds) {
  tzset();  // follow changes of TZ made while running
  // Written as a negated comparison so that NaN, for which every comparison is false, also ends
  // here with offset 0.
  if (!(std::fabs(unixSeconds) <= kCalendarLimit)) return 0;
  const time_t instant = time_t(std::floor(unixSeconds));
  struct tm local {};
  if (!localtime_r(&instant, &local)) return 0;
  // tm_gmtoff counts seconds east of GMT with daylight saving included, so 19800 gives 5.5 hours.
  return double(local.tm_gmtoff) / 3600.0;
}

void Date::setGMTOffset(double hours) {
  // Moves the wall clock along with the offset so that the instant stays the same: 12:00 at +1 set
  // to +3 becomes 14:00. The old offset is needed here, so it is replaced afterwards.
  totalSeconds_ += (hours - gmtOffset_) * 3600.0;
  gmtOffset_ = hours;
}

int Date::year() const { return int(civilDate(totalSeconds_).year); }
int Date::month() const { return int(civilDate(totalSeconds_).month); }
int Date::day() const { return int(civilDate(totalSeconds_).day); }
int Date::hour() const { return int(secondOfDay(totalSeconds_) / 3600); }
int Date::minute() const { return int(secondOfDay(totalSeconds_) / 60 % 60); }
int Date::second() const { return int(secondOfDay(totalSeconds_) % 60); }

int Date::dayOfWeek() const {
  // 1 January 1904 was a Friday (6 in 1 = Sunday numbering).
  const int64_t days = dayNumber(totalSeconds_);
  // The second remainder brings negative days into 0 to 6. Day 0 gives 5 and so 6, Friday; day -6
  // gives -1, then 6, and so 7, Saturday.
  const int64_t fromSunday = ((days + 5) % 7 + 7) % 7;
  return int(fromSunday) + 1;
}

std::string Date::sqlDateTime() const {
  const CivilDate date = civilDate(totalSeconds_);
  char buffer[48];
  // Fractions of a second are dropped, and the offset is not part of the text.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", int(date.year), int(date.month), int(date.day),
                hour(), minute(), second());
  return buffer;
}

void Date::setSQLDateTime(const std::string& text) {
  SQLDateTime parsed;
  // Thrown before anything is assigned, so a text that cannot be read leaves the date as it was.
  if (!parseSQLDateTime(text, parsed)) throw UnsupportedFormatException("Date.SQLDateTime: \"" + text + "\"");
  // Only the wall clock is replaced. The offset stays, even if the system zone has another one at
  // the new date, so the text is read in the offset this date already has.
  totalSeconds_ = wallClockSeconds(parsed.year, parsed.month, parsed.day, parsed.hour, parsed.minute, parsed.second);
}

std::string Date::sqlDate() const {
  const CivilDate date = civilDate(totalSeconds_);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", int(date.year), int(date.month), int(date.day));
  return buffer;
}

}  // namespace framework
