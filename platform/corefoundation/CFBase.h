#pragma once
// Core Foundation base types and the calls every Core Foundation object
// answers. Each Core Foundation object is a native object (retain count and
// class record, platform/runtime/Object.h); the classes deriving from
// CFObject add content equality, hashing, a description and a type id.
//
// References are plain pointers. A reference of the wrong kind or NULL
// passed to a call that needs an object raises the native exception
// (NativeException.h) instead of crashing.
#include <cstdint>
#include <string>

#include "platform/corefoundation/SmallBlocks.h"
#include "platform/runtime/Object.h"

namespace corefoundation {

using CFIndex = intptr_t;
using CFTypeID = uint64_t;
using CFHashCode = uintptr_t;
using CFOptionFlags = uintptr_t;
using UniChar = char16_t;

// Any native object may be passed where a CFTypeRef is taken.
using CFTypeRef = native::Object*;

// Allocators are accepted and ignored: every object comes from the heap.
struct CFAllocatorOpaque;
using CFAllocatorRef = const CFAllocatorOpaque*;
constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

constexpr CFIndex kCFNotFound = -1;

struct CFRange {
  CFIndex location = 0;
  CFIndex length = 0;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

enum CFComparisonResult : CFIndex {
  kCFCompareLessThan = -1,
  kCFCompareEqualTo = 0,
  kCFCompareGreaterThan = 1,
};

class StringObject;
using CFStringRef = StringObject*;
using CFMutableStringRef = StringObject*;

// Type ids of the built-in types. Other libraries (Core Graphics, Core
// Text ...) register their own with CFRuntimeRegisterType.
enum : CFTypeID {
  kCFNotATypeID = 0,
  kCFTypeTypeID = 1,
  kCFStringTypeID = 7,
  kCFDictionaryTypeID = 18,
  kCFArrayTypeID = 19,
  kCFDataTypeID = 20,
  kCFBooleanTypeID = 21,
  kCFNumberTypeID = 22,
  kCFURLTypeID = 29,
  kCFBundleTypeID = 31,
  kCFUUIDTypeID = 34,
  kCFLocaleTypeID = 41,
  kCFDateTypeID = 42,
  kCFTimeZoneTypeID = 43,
};

// Root of every Core Foundation object.
class CFObject : public native::Object {
 public:
  CFObject(native::ClassRecord* cls, CFTypeID typeID) : native::Object(cls), typeID_(typeID) {
    markCoreFoundationObject();
  }

  CFTypeID cfTypeID() const { return typeID_; }
  // Content equality; the default is identity. `other` has the same type id.
  virtual bool isEqual(const CFObject& other) const { return this == &other; }
  // Equal objects give equal hashes.
  virtual CFHashCode hash() const;
  // The text of CFCopyDescription.
  virtual std::string description() const;

  // Every Core Foundation object made by new lives in the small-block heap.
  static void* operator new(size_t size) { return smallblocks::allocate(size); }
  static void operator delete(void* block) { smallblocks::deallocate(block); }

 private:
  CFTypeID typeID_;
};

// Registers a new type with the text CFCopyTypeIDDescription gives for it
// ("CGColor"); answers its id. Call once per type (keep it in a static).
CFTypeID CFRuntimeRegisterType(const std::string& description);

// The CFObject of a reference, or NULL when it is none.
inline const CFObject* CFObjectOf(CFTypeRef ref) {
  return ref && ref->isCoreFoundationObject() ? static_cast<const CFObject*>(ref) : nullptr;
}

// The type id of the objects of a class that alone has it (the built-in
// types name theirs beside their class); kCFNotATypeID for other classes.
template <class T>
struct TypeIDOf {
  static constexpr CFTypeID value = kCFNotATypeID;
};

// Checked cast: the object when `ref` is a T, else NULL.
template <class T>
T* cf_cast(CFTypeRef ref) {
  if constexpr (TypeIDOf<T>::value != kCFNotATypeID) {
    const CFObject* object = CFObjectOf(ref);
    return object && object->cfTypeID() == TypeIDOf<T>::value ? static_cast<T*>(ref) : nullptr;
  } else {
    return dynamic_cast<T*>(ref);
  }
}

// Adds one reference and answers `ref`. NULL raises the native exception.
CFTypeRef CFRetain(CFTypeRef ref);
// Drops one reference; the object is freed when none is left. Permanent
// objects (constants) ignore both calls. NULL raises the native exception.
void CFRelease(CFTypeRef ref);
// The retain count (INT64_MAX for permanent objects).
CFIndex CFGetRetainCount(CFTypeRef ref);
// The type id; native objects that are no Core Foundation object answer
// the id of their class record (0 when it has none).
CFTypeID CFGetTypeID(CFTypeRef ref);
// Content equality; objects of different types are never equal. NULL
// raises the native exception.
bool CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef ref);
// New strings (the caller owns them).
CFStringRef CFCopyDescription(CFTypeRef ref);
// NULL for an id no type has.
CFStringRef CFCopyTypeIDDescription(CFTypeID typeID);
// The id of the plain "CFType".
CFTypeID CFTypeGetTypeID();

}  // namespace corefoundation
