/*
 * Moves typed values and raw bytes in and out of the block's buffer. Every accessor goes through
 * check before it touches the bytes, so a refused write leaves the block unchanged. Numbers pass
 * through the read and write templates, which turn the bytes round when the block's byte order
 * differs from the host's.
 */
#include "platform/framework/MemoryBlock.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

// Looks at the first byte in memory of a two-byte 1: it is 1 when the low byte comes first.
bool hostIsLittleEndian() {
  const uint16_t probe = 1;
  uint8_t first = 0;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

}  // namespace

MemoryBlock::MemoryBlock(const void* data, size_t size) : bytes_(size, 0) {
  // Comes before the null test, so a null pointer is accepted together with size 0.
  if (size == 0) return;
  if (!data) throw NilObjectException("MemoryBlock: no data for " + std::to_string(size) + " bytes");
  std::memcpy(bytes_.data(), data, size);
}

void MemoryBlock::check(size_t offset, size_t length) const {
  // Subtracts instead of adding offset and length, since that sum could wrap round. With 8 bytes,
  // offset 6 and length 4, only 2 remain and the call throws; offset 8 with length 0 passes.
  if (offset > bytes_.size() || length > bytes_.size() - offset) {
    throw OutOfBoundsException("MemoryBlock: " + std::to_string(length) + " bytes at offset " + std::to_string(offset) +
                               " outside a block of " + std::to_string(bytes_.size()));
  }
}

template <class T>
T MemoryBlock::read(size_t offset) const {
  check(offset, sizeof(T));
  uint8_t raw[sizeof(T)];
  // Copying through raw allows offsets that are not aligned for T. The bytes 01 02 read as
  // uint16-sized data mean 513 in little-endian order and 258 in big-endian order.
  std::memcpy(raw, bytes_.data() + offset, sizeof(T));
  if (littleEndian_ != hostIsLittleEndian()) std::reverse(raw, raw + sizeof(T));
  T v;
  std::memcpy(&v, raw, sizeof(T));
  return v;
}

template <class T>
void MemoryBlock::write(size_t offset, T v) {
  check(offset, sizeof(T));
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &v, sizeof(T));
  if (littleEndian_ != hostIsLittleEndian()) std::reverse(raw, raw + sizeof(T));
  std::memcpy(bytes_.data() + offset, raw, sizeof(T));
}

uint8_t MemoryBlock::uint8(size_t offset) const { return read<uint8_t>(offset); }
// The setters give no template argument, so the type of v alone decides how many bytes are
// written.
void MemoryBlock::setUInt8(size_t offset, uint8_t v) { write(offset, v); }
int16_t MemoryBlock::int16(size_t offset) const { return read<int16_t>(offset); }
void MemoryBlock::setInt16(size_t offset, int16_t v) { write(offset, v); }
int32_t MemoryBlock::int32(size_t offset) const { return read<int32_t>(offset); }
void MemoryBlock::setInt32(size_t offset, int32_t v) { write(offset, v); }
uint32_t MemoryBlock::uint32(size_t offset) const { return read<uint32_t>(offset); }
void MemoryBlock::setUInt32(size_t offset, uint32_t v) { write(offset, v); }
int64_t MemoryBlock::int64(size_t offset) const { return read<int64_t>(offset); }
void MemoryBlock::setInt64(size_t offset, int64_t v) { write(offset, v); }
uint64_t MemoryBlock::uint64(size_t offset) const { return read<uint64_t>(offset); }
void MemoryBlock::setUInt64(size_t offset, uint64_t v) { write(offset, v); }
float MemoryBlock::single(size_t offset) const { return read<float>(offset); }
void MemoryBlock::setSingle(size_t offset, float v) { write(offset, v); }
double MemoryBlock::doubleAt(size_t offset) const { return read<double>(offset); }
void MemoryBlock::setDouble(size_t offset, double v) { write(offset, v); }

String MemoryBlock::stringValue(size_t offset, size_t length) const {
  check(offset, length);
  if (length == 0) return String::fromBytes(std::string(), TextEncoding::None);
  return String::fromBytes(std::string(reinterpret_cast<const char*>(bytes_.data()) + offset, length),
                           TextEncoding::None);
}

void MemoryBlock::setStringValue(size_t offset, const std::string& bytes) {
  // Exactly the given bytes are stored, without a terminator or length, and the block does not
  // grow to fit them. An offset past the end throws even for an empty text.
  check(offset, bytes.size());
  if (bytes.empty()) return;
  std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
}

}  // namespace framework
