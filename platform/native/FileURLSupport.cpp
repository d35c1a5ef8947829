/*
 * Translates between file URLs and path strings and fills error out-parameters; references created
 * for intermediate strings are released here, while objects handed out are autoreleased.
 */
#include "platform/native/FileURLSupport.h"

#include <cstring>

#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/CFURL.h"

namespace native {

using namespace corefoundation;

std::string filePathOfURL(const Value& url) {
  // A Value may carry the URL as a bare pointer or as an object; anything but a URL ends in an
  // empty path.
  Object* object = url.tag() == Value::Tag::Pointer ? static_cast<Object*>(url.pointerValue()) : url.object();
  auto* u = cf_cast<URLObject>(object);
  if (!u) return {};
  CFStringRef path = CFURLCopyFileSystemPath(u, kCFURLPOSIXPathStyle);
  if (!path) return {};
  std::string text = CFStringGetUTF8(path);
  CFRelease(path);
  return text;
}

Object* fileURLOfPath(const std::string& path) {
  CFStringRef text = CFStringCreateWithUTF8(path);
  if (!text) return nullptr;
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
  CFRelease(text);
  return url ? autorelease(url) : nullptr;
}

void storePOSIXError(void* errorOut, int error) {
  // A null out-parameter means the caller wants no error details.
  if (!errorOut) return;
  CFErrorRef object = CFErrorCreateWithDescription(nullptr, kCFErrorDomainPOSIX, error, std::strerror(error));
  *static_cast<Object**>(errorOut) = autorelease(object);
}

}  // namespace native
