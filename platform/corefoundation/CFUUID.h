#pragma once
// Core Foundation UUIDs (random, version 4).
#include <array>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

class UUIDObject : public CFObject {
 public:
  explicit UUIDObject(const std::array<uint8_t, 16>& bytes);
  const std::array<uint8_t, 16>& bytes() const { return bytes_; }
  // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", upper-case.
  std::string text() const;

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  std::array<uint8_t, 16> bytes_;
};
using CFUUIDRef = UUIDObject*;

CFTypeID CFUUIDGetTypeID();
CFUUIDRef CFUUIDCreate(CFAllocatorRef alloc);
// The standard text form, 36 characters, upper-case hexadecimal digits.
CFStringRef CFUUIDCreateString(CFAllocatorRef alloc, CFUUIDRef uuid);

}  // namespace corefoundation
