/*
 * Forwards the standard container callbacks to the general CF functions, dropping the allocator,
 * and builds the text of one value for a container's description.
 */
#include "platform/corefoundation/CallBacks.h"

#include "platform/corefoundation/CFString.h"

namespace corefoundation {
namespace callbacks {

CFTypeRef retain(CFAllocatorRef, CFTypeRef value) { return CFRetain(value); }
void release(CFAllocatorRef, CFTypeRef value) { CFRelease(value); }
CFStringRef copyDescription(CFTypeRef value) { return CFCopyDescription(value); }
bool equal(CFTypeRef a, CFTypeRef b) { return CFEqual(a, b); }
CFHashCode hash(CFTypeRef value) { return CFHash(value); }

std::string describeValue(CFTypeRef value, const std::string& indent) {
  std::string text;
  if (const CFObject* object = CFObjectOf(value)) {
    text = object->description();
  } else {
    // A value that is no CFObject is described through a new string, released here once its text
    // is taken.
    CFStringRef description = CFCopyDescription(value);
    text = CFStringGetUTF8(description);
    if (description) CFRelease(description);
  }
  std::string out;
  for (char c : text) {
    out += c;
    // The first line gets no indent, since the indent goes in after a line break; the caller
    // places the first line itself.
    if (c == '\n') out += indent;
  }
  return out;
}

}  // namespace callbacks
}  // namespace corefoundation
