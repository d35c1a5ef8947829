#pragma once
// The standard container callbacks, shared by arrays and dictionaries.
#include "platform/corefoundation/CFBase.h"

namespace corefoundation {
namespace callbacks {

CFTypeRef retain(CFAllocatorRef allocator, CFTypeRef value);
void release(CFAllocatorRef allocator, CFTypeRef value);
CFStringRef copyDescription(CFTypeRef value);
bool equal(CFTypeRef a, CFTypeRef b);
CFHashCode hash(CFTypeRef value);

// The description of a value inside a container's description: strings
// plain, others by their own description, indented by `indent`.
std::string describeValue(CFTypeRef value, const std::string& indent);

}  // namespace callbacks
}  // namespace corefoundation
