#pragma once
// Core Foundation dates: an absolute time, seconds from 2001-01-01 00:00 GMT.
#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

using CFAbsoluteTime = double;
using CFTimeInterval = double;

// Seconds from 1970-01-01 00:00 GMT to 2001-01-01 00:00 GMT.
constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

CFAbsoluteTime CFAbsoluteTimeGetCurrent();

// Ours: the milliseconds from 1970-01-01 00:00 GMT of an absolute time, for
// the calls that take a whole number. A date read from a file may hold any
// double: the result saturates at the 64-bit limits, and a time that is not
// a number counts as 1970-01-01.
int64_t unixMillisecondsOf(CFAbsoluteTime at);

class DateObject : public CFObject {
 public:
  explicit DateObject(CFAbsoluteTime at);
  CFAbsoluteTime absoluteTime() const { return at_; }

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  CFAbsoluteTime at_;
};
using CFDateRef = DateObject*;
template <>
struct TypeIDOf<DateObject> {
  static constexpr CFTypeID value = kCFDateTypeID;
};

CFTypeID CFDateGetTypeID();
CFDateRef CFDateCreate(CFAllocatorRef alloc, CFAbsoluteTime at);
CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date);
CFTimeInterval CFDateGetTimeIntervalSinceDate(CFDateRef date, CFDateRef other);
CFComparisonResult CFDateCompare(CFDateRef a, CFDateRef b, void* context);

}  // namespace corefoundation
