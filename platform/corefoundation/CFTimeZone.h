#pragma once
// Core Foundation time zones, over QTimeZone (the system's zone database).
#include <QTimeZone>

#include "platform/corefoundation/CFDate.h"

namespace corefoundation {

class TimeZoneObject : public CFObject {
 public:
  explicit TimeZoneObject(QTimeZone zone);
  ~TimeZoneObject() override;
  const QTimeZone& zone() const { return zone_; }
  // The zone's name (an IANA name such as "Europe/Berlin"), owned by the zone.
  CFStringRef name() const { return name_; }

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  QTimeZone zone_;
  CFStringRef name_;
};
using CFTimeZoneRef = TimeZoneObject*;

CFTypeID CFTimeZoneGetTypeID();
// The system's zone: the TZ variable when it names a zone (read at every
// call), else the zone the system is set to.
CFTimeZoneRef CFTimeZoneCopySystem();
// NULL for a name no zone has.
CFTimeZoneRef CFTimeZoneCreateWithName(CFAllocatorRef alloc, CFStringRef name, bool tryAbbrev);
// A fixed offset from GMT in seconds.
CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFAllocatorRef alloc, CFTimeInterval seconds);
// Borrowed: the zone keeps it.
CFStringRef CFTimeZoneGetName(CFTimeZoneRef zone);
// The zone's offset from GMT at the given instant, daylight saving included.
CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef zone, CFAbsoluteTime at);

}  // namespace corefoundation
