#pragma once
// Core Foundation URLs: the URL text as given (checked against the URL
// syntax), with an optional base URL.
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

class URLObject : public CFObject {
 public:
  // Takes over one reference to `string`; retains `base`.
  URLObject(CFStringRef string, URLObject* base);
  ~URLObject() override;
  CFStringRef string() const { return string_; }
  URLObject* base() const { return base_; }
  // The text resolved against the base.
  std::string absoluteText() const;

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  CFStringRef string_;
  URLObject* base_;
};
using CFURLRef = URLObject*;

enum CFURLPathStyle : CFIndex {
  kCFURLPOSIXPathStyle = 0,
};

CFTypeID CFURLGetTypeID();
// NULL when the text is no valid URL (characters a URL may not hold, such
// as blanks or non-ASCII characters, bad percent escapes, a bad scheme).
CFURLRef CFURLCreateWithString(CFAllocatorRef alloc, CFStringRef string, CFURLRef baseURL);
// A "file://" URL of an absolute POSIX path (percent-encoded UTF-8; a
// trailing slash for a directory); NULL for a relative path.
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef alloc, CFStringRef path, CFURLPathStyle style, bool isDirectory);
// File system references do not exist on this system: always NULL.
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef alloc, const void* fsRef);
// Borrowed: the URL's own text.
CFStringRef CFURLGetString(CFURLRef url);
CFURLRef CFURLGetBaseURL(CFURLRef url);
CFURLRef CFURLCopyAbsoluteURL(CFURLRef url);
// The scheme ("file", "http" ...); NULL when there is none.
CFStringRef CFURLCopyScheme(CFURLRef url);
// The decoded path of a "file" URL; NULL for other schemes.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);

// True when `text` is valid URL text (the check CFURLCreateWithString makes).
bool isValidURLText(const std::string& text);

}  // namespace corefoundation
