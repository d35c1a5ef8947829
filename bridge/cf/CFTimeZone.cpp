/*
 * Answers the name and current GMT offset of a wrapped Core Foundation time zone, and wraps the
 * system's zone. Name and SecondsFromGMT pass the Handle through requireHandle and then zoneRef,
 * so a nil Handle and an object of another type raise different exceptions.
 */
#include "bridge/cf/CFTimeZone.h"

#include "platform/corefoundation/CFTimeZone.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFTimeZoneRef zoneRef(cf::CFTypeRef ref, const char* operation) {
  auto* zone = cf::cf_cast<cf::TimeZoneObject>(ref);
  if (!zone) throw framework::TypeMismatchException(std::string(operation) + ": the object is no time zone");
  return zone;
}

}  // namespace

CFStringPtr CFTimeZone::Name() const {
  cf::CFStringRef name = cf::CFTimeZoneGetName(zoneRef(requireHandle("CFTimeZone.Name"), "CFTimeZone.Name"));
  // The name is borrowed from the zone, so the wrapper retains it and may outlive the zone.
  return std::make_shared<CFString>(name, true);
}

double CFTimeZone::SecondsFromGMT() const {
  cf::CFTimeZoneRef zone = zoneRef(requireHandle("CFTimeZone.SecondsFromGMT"), "CFTimeZone.SecondsFromGMT");
  // The offset depends on the moment asked about: a zone one hour ahead gives 3600, and 7200 while
  // an hour of daylight saving time applies.
  return cf::CFTimeZoneGetSecondsFromGMT(zone, cf::CFAbsoluteTimeGetCurrent());
}

std::shared_ptr<CFTimeZone> CFTimeZone::SystemTimeZone() {
  return std::make_shared<CFTimeZone>(cf::CFTimeZoneCopySystem(), false);
}

int32_t CFTimeZone::CFTimeZoneGetTypeID() { return int32_t(cf::CFTimeZoneGetTypeID()); }
