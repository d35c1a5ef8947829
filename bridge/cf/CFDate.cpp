/*
 * Converts between framework dates, which count local seconds from 1904, and Core Foundation
 * dates, which count GMT seconds from 2001. The constructor takes the offset and the distance
 * between the origins away; DateValue adds both back, using the system zone.
 */
#include "bridge/cf/CFDate.h"

#include "bridge/cf/CFTimeZone.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFDateRef dateRef(cf::CFTypeRef ref, const char* operation) {
  auto* date = cf::cf_cast<cf::DateObject>(ref);
  if (!date) throw framework::TypeMismatchException(std::string(operation) + ": the object is no date");
  return date;
}

}  // namespace

CFDate::CFDate(const framework::DatePtr& date) {
  if (!date) throw framework::NilObjectException("CFDate.Constructor: nil date");
  // The date's own offset, not the one in force at the time of the call.
  const double absolute = date->totalSeconds() - (date->gmtOffset() * 3600.0 + kSecondsFrom1904To2001);
  // For 02:00 on 1 January 2001 at offset 2, the total 3061159200 less 7200 and 3061152000 leaves
  // 0, the Core Foundation origin.
  setHandle(cf::CFDateCreate(cf::kCFAllocatorDefault, absolute));
}

// The current absolute time already counts from 2001 in GMT, so no shift applies.
CFDate::CFDate() { setHandle(cf::CFDateCreate(cf::kCFAllocatorDefault, cf::CFAbsoluteTimeGetCurrent())); }

framework::DatePtr CFDate::DateValue() const {
  const double absolute = cf::CFDateGetAbsoluteTime(dateRef(requireHandle("CFDate.DateValue"), "CFDate.DateValue"));
  // The system zone's offset at that instant.
  CFTimeZonePtr zone = CFTimeZone::SystemTimeZone();
  const double offset = cf::CFTimeZoneGetSecondsFromGMT(static_cast<cf::CFTimeZoneRef>(zone->Handle()), absolute);
  // The 1904 date only fixes the offset, in hours; setTotalSeconds then moves it to the real time.
  auto date = std::make_shared<framework::Date>(1904, 1, 1, 0, 0, 0, offset / 3600.0);
  date->setTotalSeconds(absolute + offset + kSecondsFrom1904To2001);
  return date;
}

double CFDate::GetTimeIntervalSinceDate(const std::shared_ptr<CFDate>& other) const {
  cf::CFDateRef mine = dateRef(requireHandle("CFDate.GetTimeIntervalSinceDate"), "CFDate.GetTimeIntervalSinceDate");
  cf::CFDateRef theirs = dateRef(CoreFoundation::requireWrapper(other, "CFDate.GetTimeIntervalSinceDate"),
                                 "CFDate.GetTimeIntervalSinceDate");
  // Positive when this date is the later one: 100 against 40 gives 60.
  return cf::CFDateGetTimeIntervalSinceDate(mine, theirs);
}

int32_t CFDate::CFDateGetTypeID() { return int32_t(cf::CFDateGetTypeID()); }
