#pragma once
// A style as a new card takes it: its card data ("setup",
// "originalPageSize", "pageArray"). The style library's style provides it.
#include "bridge/cf/CFDictionary.h"

class cardStyleSource {
 public:
  virtual ~cardStyleSource() = default;
  // The style's card data; nil for none.
  virtual CFDictionaryPtr styleData() const = 0;
};
