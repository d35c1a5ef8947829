#pragma once
// Wrapper of a Core Foundation time zone.
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"

class CFTimeZone : public CFType {
 public:
  using CFType::CFType;
  // The zone's name, retained.
  virtual CFStringPtr Name() const;
  // The zone's offset from GMT now, in seconds.
  virtual double SecondsFromGMT() const;

  // The system's zone (owned).
  static std::shared_ptr<CFTimeZone> SystemTimeZone();
  static int32_t CFTimeZoneGetTypeID();

  std::string className() const override { return "CFTimeZone"; }
};

using CFTimeZonePtr = std::shared_ptr<CFTimeZone>;
