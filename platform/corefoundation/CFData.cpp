/*
 * Implements byte buffers over a vector, with one class for both the immutable and the mutable
 * kind. The C-style calls check their arguments, reach the object through checked, and then read
 * through bytes() or write through mutableBytes(). That second accessor is the single place where
 * immutability is enforced, so a new writing call must go through it as well.
 */
#include "platform/corefoundation/CFData.h"

#include <cstdio>
#include <cstring>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

DataObject& checked(CFDataRef data, const char* function) {
  if (!data) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL data");
  return *data;
}

void checkLength(CFIndex length, const char* function) {
  if (length < 0) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": negative length");
}

}  // namespace

// Mutability picks the class record, but both kinds carry the same type id, so CFEqual can find
// them equal when their bytes match.
DataObject::DataObject(std::vector<uint8_t> bytes, bool isMutable)
    : CFObject(isMutable ? &mutableDataClass() : &immutableDataClass(), kCFDataTypeID),
      bytes_(std::move(bytes)),
      mutable_(isMutable) {}

std::vector<uint8_t>& DataObject::mutableBytes() {
  if (!mutable_) raiseNativeException(kNSInternalInconsistencyException, "attempt to change immutable data");
  return bytes_;
}

bool DataObject::isEqual(const CFObject& other) const { return bytes_ == static_cast<const DataObject&>(other).bytes_; }

CFHashCode DataObject::hash() const {
  // The length and the first 80 bytes, as large data need not be read whole.
  uint64_t h = 1469598103934665603ULL ^ bytes_.size();
  // Data of the same length that differ only after byte 80 share a hash; isEqual tells them apart.
  // Changing mutable data can change its hash.
  for (size_t i = 0; i < bytes_.size() && i < 80; ++i) {
    h ^= bytes_[i];
    h *= 1099511628211ULL;
  }
  return CFHashCode(h);
}

std::string DataObject::description() const {
  std::string text = CFObject::description() + "{length = " + std::to_string(bytes_.size()) + ", bytes = 0x";
  char hex[3];
  // At most 24 bytes are shown: 25 bytes print as 48 hex digits followed by "...".
  for (size_t i = 0; i < bytes_.size() && i < 24; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", bytes_[i]);
    text += hex;
  }
  if (bytes_.size() > 24) text += "...";
  return text + "}";
}

CFTypeID CFDataGetTypeID() { return kCFDataTypeID; }

CFDataRef CFDataCreate(CFAllocatorRef, const uint8_t* bytes, CFIndex length) {
  checkLength(length, "CFDataCreate");
  if (!bytes && length > 0) raiseNativeException(kNSInvalidArgumentException, "CFDataCreate: NULL bytes");
  // NULL bytes are accepted with length 0, so that case never touches the pointer.
  return new DataObject(length ? std::vector<uint8_t>(bytes, bytes + length) : std::vector<uint8_t>(), false);
}

CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex capacity) {
  checkLength(capacity, "CFDataCreateMutable");
  // The capacity is only checked for its sign; the buffer starts empty and grows as needed.
  return new DataObject({}, true);
}

CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef data) {
  return new DataObject(checked(data, "CFDataCreateCopy").bytes(), false);
}

CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFDataRef data) {
  checkLength(capacity, "CFDataCreateMutableCopy");
  return new DataObject(checked(data, "CFDataCreateMutableCopy").bytes(), true);
}

CFIndex CFDataGetLength(CFDataRef data) { return CFIndex(checked(data, "CFDataGetLength").bytes().size()); }

const uint8_t* CFDataGetBytePtr(CFDataRef data) {
  const std::vector<uint8_t>& bytes = checked(data, "CFDataGetBytePtr").bytes();
  // The pointer goes into the vector itself, so appending or changing the length may leave it
  // dangling.
  return bytes.empty() ? nullptr : bytes.data();
}

uint8_t* CFDataGetMutableBytePtr(CFMutableDataRef data) {
  std::vector<uint8_t>& bytes = checked(data, "CFDataGetMutableBytePtr").mutableBytes();
  return bytes.empty() ? nullptr : bytes.data();
}

void CFDataGetBytes(CFDataRef data, CFRange range, uint8_t* buffer) {
  const std::vector<uint8_t>& bytes = checked(data, "CFDataGetBytes").bytes();
  // The signs are tested first because a negative value would turn huge in the cast. Two
  // non-negative values cannot overflow the sum. With 10 bytes, location 8 and length 2 pass,
  // length 3 raises, and location 10 with length 0 passes.
  if (range.location < 0 || range.length < 0 || size_t(range.location) + size_t(range.length) > bytes.size())
    raiseNativeException(kNSRangeException, "CFDataGetBytes: range out of bounds");
  if (range.length) std::memcpy(buffer, bytes.data() + range.location, size_t(range.length));
}

void CFDataAppendBytes(CFMutableDataRef data, const uint8_t* bytes, CFIndex length) {
  checkLength(length, "CFDataAppendBytes");
  std::vector<uint8_t>& target = checked(data, "CFDataAppendBytes").mutableBytes();
  if (length) target.insert(target.end(), bytes, bytes + length);
}

void CFDataSetLength(CFMutableDataRef data, CFIndex length) {
  checkLength(length, "CFDataSetLength");
  // Setting 4 bytes to length 6 appends two zeros; setting them to 2 keeps the first two.
  checked(data, "CFDataSetLength").mutableBytes().resize(size_t(length), 0);
}

}  // namespace corefoundation
