#pragma once
// Wrapper of a Core Foundation time zone.
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"

class CFTimeZone : public CFType {
 public:
  // Slot 4.
  using CFType::CFType;
  // Slot 7: the zone's name, retained.
  virtual CFStringPtr Name() const;
  // Slot 8: the zone's offset from GMT now, in seconds.
  virtual double SecondsFromGMT() const;

  // The system's zone (owned).
  static std::shared_ptr<CFTimeZone> SystemTimeZone();
  static int32_t CFTimeZoneGetTypeID();

  std::string className() const override { return "CFTimeZone"; }
};

using CFTimeZonePtr = std::shared_ptr<CFTimeZone>;
