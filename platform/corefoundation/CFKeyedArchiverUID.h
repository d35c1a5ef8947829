#pragma once
// The UID values of keyed archives: an object number inside a binary
// property list (written as a CF$UID dictionary in XML).
#include <cstdint>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

class KeyedArchiverUIDObject : public CFObject {
 public:
  explicit KeyedArchiverUIDObject(uint32_t value);
  uint32_t value() const { return value_; }

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override { return CFHashCode(value_); }
  std::string description() const override;

 private:
  uint32_t value_;
};
using CFKeyedArchiverUIDRef = KeyedArchiverUIDObject*;

CFTypeID CFKeyedArchiverUIDGetTypeID();
// The caller owns the result.
CFKeyedArchiverUIDRef CFKeyedArchiverUIDCreate(CFAllocatorRef alloc, uint32_t value);
uint32_t CFKeyedArchiverUIDGetValue(CFKeyedArchiverUIDRef uid);

}  // namespace corefoundation
