/*
 * Holds a UUID as 16 raw bytes; creation fills them from Qt's UUID generator, and the text form,
 * comparison and hash are worked out from them on request.
 */
#include "platform/corefoundation/CFUUID.h"

#include <QUuid>
#include <cstdio>
#include <cstring>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

UUIDObject::UUIDObject(const std::array<uint8_t, 16>& bytes) : CFObject(&cfTypeClass(), kCFUUIDTypeID), bytes_(bytes) {}

std::string UUIDObject::text() const {
  std::string out;
  char hex[3];
  for (size_t i = 0; i < bytes_.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give digit groups of 8, 4, 4, 4 and 12.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    std::snprintf(hex, sizeof hex, "%02X", bytes_[i]);
    out += hex;
  }
  return out;
}

bool UUIDObject::isEqual(const CFObject& other) const { return bytes_ == static_cast<const UUIDObject&>(other).bytes_; }

// Takes the first 8 of the 16 bytes: equal UUIDs hash alike, and isEqual() tells apart those that
// share them.
CFHashCode UUIDObject::hash() const {
  uint64_t h;
  std::memcpy(&h, bytes_.data(), sizeof h);
  return CFHashCode(h);
}

std::string UUIDObject::description() const { return CFObject::description() + " " + text(); }

CFTypeID CFUUIDGetTypeID() { return kCFUUIDTypeID; }

CFUUIDRef CFUUIDCreate(CFAllocatorRef) {
  // toRfc4122 gives the bytes in the order of the text form, so text() can print them from first
  // to last.
  QByteArray raw = QUuid::createUuid().toRfc4122();
  if (raw.size() != 16) return nullptr;
  std::array<uint8_t, 16> bytes{};
  std::memcpy(bytes.data(), raw.constData(), 16);
  return new UUIDObject(bytes);
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
  if (!uuid) raiseNativeException(kNSInvalidArgumentException, "CFUUIDCreateString: NULL UUID");
  return CFStringCreateWithUTF8(uuid->text());
}

}  // namespace corefoundation
