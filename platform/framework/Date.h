#pragma once
// The framework date: a wall-clock time counted in seconds from 1 January
// 1904 00:00 (TotalSeconds) in the zone given by a GMT offset in hours.
// Changing the offset keeps the instant and moves the wall clock.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/Object.h"

namespace framework {

class Date : public Object {
 public:
  // Seconds between 1904-01-01 00:00 and 1970-01-01 00:00.
  static constexpr double kSecondsFrom1904To1970 = 2082844800.0;

  // Now, in the system's zone.
  Date();
  // A wall-clock time; the offset defaults to the system zone's offset in
  // force at that wall-clock time.
  Date(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
  Date(int year, int month, int day, int hour, int minute, double second, double gmtOffsetHours);

  static std::shared_ptr<Date> now();
  // The instant `unixSeconds` (seconds from 1970-01-01 00:00 UTC) shown in
  // the given zone offset.
  static std::shared_ptr<Date> fromUnix(double unixSeconds, double gmtOffsetHours);
  // The instant shown in the system zone, with the offset in force then.
  static std::shared_ptr<Date> fromUnixLocal(double unixSeconds);
  // The system zone's offset in hours at the given instant.
  static double systemOffsetAtUnix(double unixSeconds);

  std::string className() const override { return "Date"; }

  double totalSeconds() const { return totalSeconds_; }
  void setTotalSeconds(double s) { totalSeconds_ = s; }
  double gmtOffset() const { return gmtOffset_; }
  // Keeps the instant; the wall clock moves by the difference.
  void setGMTOffset(double hours);
  // The instant as seconds from 1970-01-01 00:00 UTC.
  double unixSeconds() const { return totalSeconds_ - gmtOffset_ * 3600.0 - kSecondsFrom1904To1970; }

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  // 1 = Sunday ... 7 = Saturday.
  int dayOfWeek() const;

  // "YYYY-MM-DD HH:MM:SS".
  std::string sqlDateTime() const;
  // Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM" and "YYYY-MM-DD HH:MM:SS" (the
  // fields after the year of one or two digits, each in its range); other
  // text raises UnsupportedFormatException and leaves the date alone. Sets
  // the wall clock; the offset is kept.
  void setSQLDateTime(const std::string& text);
  // "YYYY-MM-DD".
  std::string sqlDate() const;

  std::shared_ptr<Date> clone() const { return std::make_shared<Date>(*this); }

 private:
  double totalSeconds_ = 0;
  double gmtOffset_ = 0;
};

using DatePtr = std::shared_ptr<Date>;

}  // namespace framework
