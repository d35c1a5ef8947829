/*
 * Wraps one of the two Boolean constants and reads it back as a bool; both ways of reading end in
 * valueOf, which raises for an object of another type.
 */
#include "bridge/cf/CFBoolean.h"

#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

bool valueOf(cf::CFTypeRef ref, const char* operation) {
  auto* boolean = cf::cf_cast<cf::BooleanObject>(ref);
  if (!boolean) throw framework::TypeMismatchException(std::string(operation) + ": the object is no Boolean");
  return cf::CFBooleanGetValue(boolean);
}

}  // namespace

CFBoolean::CFBoolean(bool value)
    : CFType(CoreFoundation::k(value ? "kCFBooleanTrue" : "kCFBooleanFalse")->Handle(), true) {}

bool CFBoolean::BooleanValue() const {
  return valueOf(requireHandle("CFBoolean.BooleanValue"), "CFBoolean.BooleanValue");
}

int32_t CFBoolean::CFBooleanGetTypeID() { return int32_t(cf::CFBooleanGetTypeID()); }

bool CFBoolean::ConvertToBoolean(cf::CFTypeRef ref, bool retain) {
  if (!ref) return false;
  // The retain balances the release made by owner: with retain true the caller's count ends
  // unchanged, with false it ends one lower.
  if (retain) cf::CFRetain(ref);
  CFType owner(ref, false);  // releases once, also when the value cannot be read
  return valueOf(ref, "CFBoolean.ConvertToBoolean");
}
