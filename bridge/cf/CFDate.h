#pragma once
// Wrapper of a Core Foundation date. A framework date converts at its own
// GMT offset, and reads back with the system zone's offset in force at that
// instant, so a date keeps its moment whatever the season of the call.
#include "bridge/cf/CFType.h"
#include "platform/framework/Date.h"

class CFDate : public CFType {
 public:
  using CFType::CFType;
  // Constructor (framework date); a nil date raises NilObjectException.
  explicit CFDate(const framework::DatePtr& date);
  // A new framework date at the same instant, in the system zone.
  virtual framework::DatePtr DateValue() const;
  // Seconds from the other date to this one; a nil other raises.
  virtual double GetTimeIntervalSinceDate(const std::shared_ptr<CFDate>& other) const;
  // Constructor (no argument): now.
  CFDate();

  static int32_t CFDateGetTypeID();

  // Seconds between the framework's origin (1904) and Core Foundation's (2001).
  static constexpr double kSecondsFrom1904To2001 = 3061152000.0;

  std::string className() const override { return "CFDate"; }
};

using CFDatePtr = std::shared_ptr<CFDate>;
