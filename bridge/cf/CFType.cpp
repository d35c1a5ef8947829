/*
 * Keeps the ownership rule the wrappers rest on: a reference is retained or taken over at
 * construction and released at destruction. Operations fetch the object through requireHandle or,
 * for a wrapper passed as an argument, requireWrapper, so a nil one raises an exception instead of
 * reaching Core Foundation.
 */
#include "bridge/cf/CFType.h"

#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

CFType::CFType(cf::CFTypeRef ref, bool retain) : mHandle(ref) {
  // CFRetain and CFRelease must not be given null, hence the check here and in the destructor.
  if (retain && ref) cf::CFRetain(ref);
}

CFType::~CFType() {
  if (mHandle) cf::CFRelease(mHandle);
}

cf::CFTypeRef CFType::requireHandle(const char* operation) const {
  if (!mHandle) throw framework::NilObjectException(std::string(operation) + ": the wrapper holds no object");
  return mHandle;
}

// The cast keeps the low 32 bits of the hash, so equal objects still give equal results.
uint32_t CFType::Hash() const { return uint32_t(cf::CFHash(requireHandle("CFType.Hash"))); }

int32_t CFType::TypeID() const { return int32_t(cf::CFGetTypeID(requireHandle("CFType.TypeID"))); }

namespace CoreFoundation {

cf::CFTypeRef requireWrapper(const CFTypePtr& wrapper, const char* operation) {
  if (!wrapper) throw framework::NilObjectException(std::string(operation) + ": nil wrapper");
  if (!wrapper->Handle()) throw framework::NilObjectException(std::string(operation) + ": the wrapper holds no object");
  return wrapper->Handle();
}

}  // namespace CoreFoundation
