/*
 * Wraps a point in time, held as a double of seconds since 2001, in an immutable object. Creation
 * stores the number as given, and comparison and difference work on it directly. Only the
 * description and callers in need of whole numbers go through unixMillisecondsOf, which shifts to
 * the 1970 epoch and bounds the result.
 */
#include "platform/corefoundation/CFDate.h"

#include <QDateTime>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {
const DateObject& checked(CFDateRef date, const char* function) {
  if (!date) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL date");
  return *date;
}
}  // namespace

int64_t unixMillisecondsOf(CFAbsoluteTime at) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // Rounds down rather than toward zero, so times before 1970 stay in order: half a millisecond
  // before it gives -1, not 0.
  const double ms = std::floor((at + kCFAbsoluteTimeIntervalSince1970) * 1000.0);
  // Must come before the limits: a NaN fails both comparisons and would reach the cast, which is
  // undefined for it.
  if (std::isnan(ms)) return 0;
  // 2^63 is exact as a double while INT64_MAX is not, hence the >= here. The lower limit, -2^63,
  // fits in an int64_t, so that test is a strict one.
  if (ms >= kTwoTo63) return INT64_MAX;
  if (ms < -kTwoTo63) return INT64_MIN;
  return int64_t(ms);
}

CFAbsoluteTime CFAbsoluteTimeGetCurrent() {
  auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since1970).count() - kCFAbsoluteTimeIntervalSince1970;
}

DateObject::DateObject(CFAbsoluteTime at) : CFObject(&dateClass(), kCFDateTypeID), at_(at) {}

bool DateObject::isEqual(const CFObject& other) const { return at_ == static_cast<const DateObject&>(other).at_; }

CFHashCode DateObject::hash() const {
  uint64_t bits;
  std::memcpy(&bits, &at_, sizeof bits);
  return CFHashCode(bits * 0x9E3779B97F4A7C15ULL);
}

std::string DateObject::description() const {
  // Formatted in UTC to agree with the fixed "+0000" suffix. Fractions of a second are dropped:
  // time 0.75 gives "2001-01-01 00:00:00 +0000".
  QString text =
      QDateTime::fromMSecsSinceEpoch(unixMillisecondsOf(at_), Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return text.toStdString() + " +0000";
}

CFTypeID CFDateGetTypeID() { return kCFDateTypeID; }

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at) { return new DateObject(at); }

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date) { return checked(date, "CFDateGetAbsoluteTime").absoluteTime(); }

CFTimeInterval CFDateGetTimeIntervalSinceDate(CFDateRef date, CFDateRef other) {
  return checked(date, "CFDateGetTimeIntervalSinceDate").absoluteTime() -
         checked(other, "CFDateGetTimeIntervalSinceDate").absoluteTime();
}

CFComparisonResult CFDateCompare(CFDateRef a, CFDateRef b, void*) {
  double x = checked(a, "CFDateCompare").absoluteTime();
  double y = checked(b, "CFDateCompare").absoluteTime();
  // The context argument is unused.
  return x < y ? kCFCompareLessThan : x > y ? kCFCompareGreaterThan : kCFCompareEqualTo;
}

}  // namespace corefoundation
