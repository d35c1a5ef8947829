/*
 * Builds error objects from a domain, a code and a text, and reads them back. Creation goes
 * through CFErrorCreateWithDescription, which setError wraps for functions with an optional error
 * output. The C-style readers first pass a NULL check that raises the native exception.
 */
#include "platform/corefoundation/CFError.h"

#include <functional>

#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

native::ClassRecord& errorClass() {
  static native::ClassRecord record{"NSError", nullptr, 0, nullptr};
  return record;
}

// Relies on raiseNativeException not returning, since the dereference follows directly.
const ErrorObject& checked(CFErrorRef error, const char* function) {
  if (!error) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL error");
  return *error;
}

}  // namespace

ErrorObject::ErrorObject(std::string domain, CFIndex code, std::string description)
    : CFObject(&errorClass(), CFErrorGetTypeID()),
      domain_(std::move(domain)),
      code_(code),
      description_(std::move(description)) {}

// The unchecked cast needs other to be an ErrorObject. The text takes no part: errors with the
// same domain and code are equal whatever they say.
bool ErrorObject::isEqual(const CFObject& other) const {
  const auto& o = static_cast<const ErrorObject&>(other);
  return domain_ == o.domain_ && code_ == o.code_;
}

// Mixes just the two fields that isEqual compares, so equal errors hash alike.
CFHashCode ErrorObject::hash() const { return CFHashCode(std::hash<std::string>()(domain_)) ^ CFHashCode(code_); }

CFTypeID CFErrorGetTypeID() {
  static const CFTypeID id = CFRuntimeRegisterType("CFError");
  return id;
}

CFErrorRef CFErrorCreateWithDescription(CFAllocatorRef, const std::string& domain, CFIndex code,
                                        const std::string& description) {
  return new ErrorObject(domain, code, description);
}

CFIndex CFErrorGetCode(CFErrorRef error) { return checked(error, "CFErrorGetCode").code(); }

CFStringRef CFErrorCopyDescription(CFErrorRef error) {
  return CFStringCreateWithUTF8(checked(error, "CFErrorCopyDescription").text());
}

// The caller owns the stored error; a previous value of *out is overwritten, not released.
void setError(CFErrorRef* out, const std::string& domain, CFIndex code, const std::string& description) {
  if (out) *out = CFErrorCreateWithDescription(kCFAllocatorDefault, domain, code, description);
}

}  // namespace corefoundation
