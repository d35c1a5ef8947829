#pragma once
// Core Foundation errors: a domain, a code and the description text that
// CFErrorCopyDescription gives. The native side sees them as "NSError"
// objects whose description is that text.
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

// Error domains.
constexpr const char* kCFErrorDomainCocoa = "NSCocoaErrorDomain";
constexpr const char* kCFErrorDomainPOSIX = "NSPOSIXErrorDomain";

// Codes of the Cocoa domain that this system reports.
enum : CFIndex {
  kCFErrorFileNoSuchFile = 4,
  kCFErrorFileReadNoSuchFile = 260,
  kCFErrorFileReadUnknown = 256,
  kCFErrorFileWriteUnknown = 512,
  kCFErrorPropertyListReadCorrupt = 3840,
  kCFErrorPropertyListReadStream = 3842,
  kCFErrorPropertyListWriteStream = 3851,
  kCFErrorPropertyListWriteInvalid = 3852,
};

class ErrorObject : public CFObject {
 public:
  ErrorObject(std::string domain, CFIndex code, std::string description);
  const std::string& domain() const { return domain_; }
  CFIndex code() const { return code_; }
  const std::string& text() const { return description_; }

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override { return description_; }

 private:
  std::string domain_;
  CFIndex code_;
  std::string description_;
};
using CFErrorRef = ErrorObject*;

CFTypeID CFErrorGetTypeID();
// A new error (the caller owns it) with a UTF-8 description.
CFErrorRef CFErrorCreateWithDescription(CFAllocatorRef alloc, const std::string& domain, CFIndex code,
                                        const std::string& description);
CFIndex CFErrorGetCode(CFErrorRef error);
// A new string (the caller owns it).
CFStringRef CFErrorCopyDescription(CFErrorRef error);

// Stores a new error in *out when out is not NULL (otherwise makes none).
void setError(CFErrorRef* out, const std::string& domain, CFIndex code, const std::string& description);

}  // namespace corefoundation
