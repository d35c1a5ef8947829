#pragma once
// Core Foundation arrays. Arrays accept only the standard type callbacks
// (kCFTypeArrayCallBacks): they retain what they hold and release it on
// removal or replacement. Storing NULL, changing an immutable array or an
// index out of range raises the native exception.
#include <vector>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

struct CFArrayCallBacks {
  CFIndex version;
  CFTypeRef (*retain)(CFAllocatorRef allocator, CFTypeRef value);
  void (*release)(CFAllocatorRef allocator, CFTypeRef value);
  CFStringRef (*copyDescription)(CFTypeRef value);
  bool (*equal)(CFTypeRef a, CFTypeRef b);
};

// The standard callbacks: CFRetain, CFRelease, CFCopyDescription, CFEqual.
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

class ArrayObject : public CFObject {
 public:
  // Takes over one reference to each value.
  ArrayObject(std::vector<CFTypeRef> values, bool isMutable);
  ~ArrayObject() override;
  bool isMutable() const { return mutable_; }
  const std::vector<CFTypeRef>& values() const { return values_; }
  // Raises the native exception when the array is immutable.
  std::vector<CFTypeRef>& mutableValues();

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  std::vector<CFTypeRef> values_;
  bool mutable_;
};
using CFArrayRef = ArrayObject*;
using CFMutableArrayRef = ArrayObject*;
template <>
struct TypeIDOf<ArrayObject> {
  static constexpr CFTypeID value = kCFArrayTypeID;
};

CFTypeID CFArrayGetTypeID();
// NULL when the callbacks are not the standard ones.
CFArrayRef CFArrayCreate(CFAllocatorRef alloc, const CFTypeRef* values, CFIndex count,
                         const CFArrayCallBacks* callBacks);
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef alloc, CFIndex capacity, const CFArrayCallBacks* callBacks);
CFArrayRef CFArrayCreateCopy(CFAllocatorRef alloc, CFArrayRef array);
CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity, CFArrayRef array);
CFIndex CFArrayGetCount(CFArrayRef array);
// Borrowed.
CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);
void CFArrayGetValues(CFArrayRef array, CFRange range, CFTypeRef* values);
bool CFArrayContainsValue(CFArrayRef array, CFRange range, CFTypeRef value);
void CFArrayAppendValue(CFMutableArrayRef array, CFTypeRef value);
void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex index, CFTypeRef value);
// index == count appends.
void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex index, CFTypeRef value);
void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index);
void CFArrayRemoveAllValues(CFMutableArrayRef array);

}  // namespace corefoundation
