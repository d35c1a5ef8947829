#pragma once
// Wrapper of a Core Foundation UUID.
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"

class CFUUID : public CFType {
 public:
  using CFType::CFType;
  // The standard text form, 36 upper-case characters (owned), or nil.
  virtual CFStringPtr CreateString() const;
  // The text of CreateString; "" when there is none.
  virtual framework::String StringValue() const;

  // A new random UUID, or nil when the system makes none.
  static std::shared_ptr<CFUUID> CreateCFUUID();

  std::string className() const override { return "CFUUID"; }
};

using CFUUIDPtr = std::shared_ptr<CFUUID>;
