/*
 * Wraps a QTimeZone in a reference-counted object and answers name and offset queries on it. The
 * functions that take a name or an offset build the QTimeZone first and wrap it only when it is
 * valid, so bad input gives NULL. The object makes its name string once, in the constructor, and
 * lends it out from then on.
 */
#include "platform/corefoundation/CFTimeZone.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

const TimeZoneObject& checked(CFTimeZoneRef zone, const char* function) {
  if (!zone) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL time zone");
  return *zone;
}

// The zone the TZ variable names (":Europe/Berlin" and "Europe/Berlin"
// alike; empty means UTC), if it names one.
QTimeZone zoneFromEnvironment() {
  const char* tz = std::getenv("TZ");
  if (!tz) return QTimeZone();
  QByteArray id(tz);
  if (id.startsWith(':')) id.remove(0, 1);
  if (id.isEmpty()) return QTimeZone(QByteArrayLiteral("UTC"));
  return QTimeZone(id);
}

}  // namespace

TimeZoneObject::TimeZoneObject(QTimeZone zone)
    : CFObject(&timeZoneClass(), kCFTimeZoneTypeID),
      zone_(std::move(zone)),
      name_(CFStringCreateWithUTF8(zone_.id().toStdString())) {
  // hash() dereferences name_ without a check, so an id that gives no string falls back to "GMT".
  if (!name_) name_ = CFStringCreateWithUTF8("GMT");
}

TimeZoneObject::~TimeZoneObject() { CFRelease(name_); }

bool TimeZoneObject::isEqual(const CFObject& other) const {
  return zone_.id() == static_cast<const TimeZoneObject&>(other).zone_.id();
}

// Equal ids give equal names, so this agrees with isEqual().
CFHashCode TimeZoneObject::hash() const { return name_->hash(); }

std::string TimeZoneObject::description() const { return zone_.id().toStdString(); }

CFTypeID CFTimeZoneGetTypeID() { return kCFTimeZoneTypeID; }

CFTimeZoneRef CFTimeZoneCopySystem() {
  QTimeZone zone = zoneFromEnvironment();
  // An unset TZ and a TZ that names no zone both arrive here as an invalid zone; UTC is the last
  // resort.
  if (!zone.isValid()) zone = QTimeZone::systemTimeZone();
  if (!zone.isValid()) zone = QTimeZone(QByteArrayLiteral("UTC"));
  return new TimeZoneObject(std::move(zone));
}

CFTimeZoneRef CFTimeZoneCreateWithName(CFAllocatorRef, CFStringRef name, bool) {
  if (!name) raiseNativeException(kNSInvalidArgumentException, "CFTimeZoneCreateWithName: NULL name");
  QTimeZone zone(QByteArray::fromStdString(CFStringGetUTF8(name)));
  return zone.isValid() ? new TimeZoneObject(std::move(zone)) : nullptr;
}

CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFAllocatorRef, CFTimeInterval seconds) {
  // Cuts towards zero to whole seconds: 3600.9 gives 3600 and -3600.9 gives -3600.
  QTimeZone zone(int(std::trunc(seconds)));
  return zone.isValid() ? new TimeZoneObject(std::move(zone)) : nullptr;
}

CFStringRef CFTimeZoneGetName(CFTimeZoneRef zone) { return checked(zone, "CFTimeZoneGetName").name(); }

CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef zone, CFAbsoluteTime at) {
  const QTimeZone& z = checked(zone, "CFTimeZoneGetSecondsFromGMT").zone();
  // The offset depends on the instant, so the time goes to Qt as a UTC date in Unix milliseconds.
  return CFTimeInterval(z.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(unixMillisecondsOf(at), Qt::UTC)));
}

}  // namespace corefoundation
