#pragma once
// Wrapper of a Core Foundation date. A framework date converts at its own
// GMT offset, and reads back with the system zone's offset in force at that
// instant, so a date keeps its moment whatever the season of the call.
#include "bridge/cf/CFType.h"
#include "platform/framework/Date.h"

class CFDate : public CFType {
 public:
  // Slot 4.
  using CFType::CFType;
  // Slot 7, Constructor (framework date); a nil date raises NilObjectException.
  explicit CFDate(const framework::DatePtr& date);
  // Slot 8: a new framework date at the same instant, in the system zone.
  virtual framework::DatePtr DateValue() const;
  // Slot 9: seconds from the other date to this one; a nil other raises.
  virtual double GetTimeIntervalSinceDate(const std::shared_ptr<CFDate>& other) const;
  // Slot 10, Constructor (no argument): now.
  CFDate();

  static int32_t CFDateGetTypeID();

  // Seconds between the framework's origin (1904) and Core Foundation's (2001).
  static constexpr double kSecondsFrom1904To2001 = 3061152000.0;

  std::string className() const override { return "CFDate"; }
};

using CFDatePtr = std::shared_ptr<CFDate>;
