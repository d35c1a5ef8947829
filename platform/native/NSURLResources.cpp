/*
 * Answers whether the item behind a file URL exists, and installs that check on the URL class as a
 * native method. The method lambda hands its URL to checkReachable, which turns it into a path,
 * asks stat and, on failure, fills the caller's error slot through storeError.
 */
#include "platform/native/NSURLResources.h"

#include <sys/stat.h>
#include <cstring>

#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

using namespace corefoundation;

constexpr CFIndex kFileReadUnsupportedScheme = 262;

// A null errorOut means the caller wants no details. The created error is autoreleased, so the
// caller receives it without owning it.
void storeError(void* errorOut, CFIndex code, const std::string& description) {
  if (!errorOut) return;
  CFErrorRef error = CFErrorCreateWithDescription(nullptr, kCFErrorDomainCocoa, code, description);
  *static_cast<Object**>(errorOut) = autorelease(error);
}

// "/tmp/a.txt" gives "a.txt"; a path without a slash, or one ending in a slash such as "/", is
// given back whole.
std::string lastComponent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

bool checkReachable(URLObject* url, void* errorOut) {
  CFStringRef pathString = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  if (!pathString) {
    storeError(errorOut, kFileReadUnsupportedScheme,
               "The file couldn\u2019t be opened because the specified URL type isn\u2019t supported.");
    return false;
  }
  std::string path = CFStringGetUTF8(pathString);
  CFRelease(pathString);
  // A directory URL (ending in "/") reaches only a folder, as a path with a
  // trailing slash does.
  std::string text = url->absoluteText();
  std::string checked = !text.empty() && text.back() == '/' && path != "/" ? path + "/" : path;
  struct stat info;
  // stat stops at the first zero byte, so a path holding one would be tested under a shorter name;
  // it counts as absent instead.
  if (checked.find('\0') == std::string::npos && stat(checked.c_str(), &info) == 0) return true;
  storeError(errorOut, kCFErrorFileReadNoSuchFile,
             "The file \u201C" + lastComponent(path) + "\u201D couldn\u2019t be opened because there is no such file.");
  return false;
}

}  // namespace

void registerURLResourceMethods() {
  addInstanceMethod(&urlClass(), "checkResourceIsReachableAndReturnError:", "B@:^@",
                    [](URLObject* self, void* errorOut) { return checkReachable(self, errorOut); });
}

}  // namespace native
