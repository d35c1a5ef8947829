#pragma once
// The graphics toolkit's wrapper of one Core Text font.
#include "bridge/cf/CFType.h"

class CTFont : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;

  static int32_t CTFontGetTypeID();

  std::string className() const override { return "CTFont"; }
};

using CTFontPtr = std::shared_ptr<CTFont>;
