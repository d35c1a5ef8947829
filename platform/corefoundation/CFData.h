#pragma once
// Core Foundation data: a byte buffer, immutable or mutable.
#include <vector>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

class DataObject : public CFObject {
 public:
  DataObject(std::vector<uint8_t> bytes, bool isMutable);
  bool isMutable() const { return mutable_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Raises the native exception when the data is immutable.
  std::vector<uint8_t>& mutableBytes();

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  std::vector<uint8_t> bytes_;
  bool mutable_;
};
using CFDataRef = DataObject*;
using CFMutableDataRef = DataObject*;
template <>
struct TypeIDOf<DataObject> {
  static constexpr CFTypeID value = kCFDataTypeID;
};

CFTypeID CFDataGetTypeID();
CFDataRef CFDataCreate(CFAllocatorRef alloc, const uint8_t* bytes, CFIndex length);
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef alloc, CFIndex capacity);
CFDataRef CFDataCreateCopy(CFAllocatorRef alloc, CFDataRef data);
CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity, CFDataRef data);
CFIndex CFDataGetLength(CFDataRef data);
// NULL for empty data.
const uint8_t* CFDataGetBytePtr(CFDataRef data);
uint8_t* CFDataGetMutableBytePtr(CFMutableDataRef data);
// Copies the bytes of `range`; a range outside the data raises the native
// exception.
void CFDataGetBytes(CFDataRef data, CFRange range, uint8_t* buffer);
void CFDataAppendBytes(CFMutableDataRef data, const uint8_t* bytes, CFIndex length);
// Grows with zeros or cuts.
void CFDataSetLength(CFMutableDataRef data, CFIndex length);

}  // namespace corefoundation
