#pragma once
// Deep copies of property-list values.
#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

enum : CFOptionFlags {
  kCFPropertyListImmutable = 0,
  kCFPropertyListMutableContainers = 1,
  kCFPropertyListMutableContainersAndLeaves = 2,
};

// A deep copy that keeps every value's type: dictionaries and arrays are new
// containers (mutable unless kCFPropertyListImmutable), strings and data
// new objects (data mutable with kCFPropertyListMutableContainersAndLeaves),
// numbers keep their type code; every other object (numbers, Booleans,
// dates, URLs, time zones ...) is shared. The caller owns the result. NULL
// for NULL and for containers nested deeper than 512 levels (a container
// that holds itself).
CFTypeRef CFPropertyListCreateDeepCopy(CFAllocatorRef alloc, CFTypeRef value, CFOptionFlags mutabilityOption);

}  // namespace corefoundation
