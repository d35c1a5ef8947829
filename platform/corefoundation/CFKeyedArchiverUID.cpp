/*
 * Wraps a 32-bit number as a Core Foundation object that compares by that number, so two objects
 * created separately from one value are equal.
 */
#include "platform/corefoundation/CFKeyedArchiverUID.h"

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

KeyedArchiverUIDObject::KeyedArchiverUIDObject(uint32_t value)
    : CFObject(&cfTypeClass(), CFKeyedArchiverUIDGetTypeID()), value_(value) {}

// The cast is unchecked, so other must already be known to be a UID object.
bool KeyedArchiverUIDObject::isEqual(const CFObject& other) const {
  return value_ == static_cast<const KeyedArchiverUIDObject&>(other).value_;
}

std::string KeyedArchiverUIDObject::description() const {
  return CFObject::description() + "{value = " + std::to_string(value_) + "}";
}

// The type registers on the first call, and the static keeps that one ID for later calls.
CFTypeID CFKeyedArchiverUIDGetTypeID() {
  static const CFTypeID id = CFRuntimeRegisterType("CFKeyedArchiverUID");
  return id;
}

CFKeyedArchiverUIDRef CFKeyedArchiverUIDCreate(CFAllocatorRef, uint32_t value) {
  return new KeyedArchiverUIDObject(value);
}

uint32_t CFKeyedArchiverUIDGetValue(CFKeyedArchiverUIDRef uid) {
  if (!uid) raiseNativeException(kNSInvalidArgumentException, "CFKeyedArchiverUIDGetValue: NULL UID");
  return uid->value();
}

}  // namespace corefoundation
