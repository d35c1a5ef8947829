#pragma once
// The framework memory block: a byte buffer with typed access at byte
// offsets, little-endian unless told otherwise. Reads and writes outside
// the block raise OutOfBoundsException.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/String.h"

namespace framework {

class MemoryBlock : public Object {
 public:
  explicit MemoryBlock(size_t size = 0) : bytes_(size, 0) {}
  explicit MemoryBlock(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  MemoryBlock(const void* data, size_t size);
  std::string className() const override { return "MemoryBlock"; }

  size_t size() const { return bytes_.size(); }
  // Grows with zeros or cuts.
  void setSize(size_t size) { bytes_.resize(size, 0); }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  bool littleEndian() const { return littleEndian_; }
  void setLittleEndian(bool le) { littleEndian_ = le; }

  uint8_t uint8(size_t offset) const;
  void setUInt8(size_t offset, uint8_t v);
  int16_t int16(size_t offset) const;
  void setInt16(size_t offset, int16_t v);
  int32_t int32(size_t offset) const;
  void setInt32(size_t offset, int32_t v);
  uint32_t uint32(size_t offset) const;
  void setUInt32(size_t offset, uint32_t v);
  int64_t int64(size_t offset) const;
  void setInt64(size_t offset, int64_t v);
  uint64_t uint64(size_t offset) const;
  void setUInt64(size_t offset, uint64_t v);
  float single(size_t offset) const;
  void setSingle(size_t offset, float v);
  double doubleAt(size_t offset) const;
  void setDouble(size_t offset, double v);
  // Raw bytes as a text without an encoding.
  String stringValue(size_t offset, size_t length) const;
  void setStringValue(size_t offset, const std::string& bytes);

 private:
  void check(size_t offset, size_t length) const;
  template <class T>
  T read(size_t offset) const;
  template <class T>
  void write(size_t offset, T v);

  std::vector<uint8_t> bytes_;
  bool littleEndian_ = true;
};

using MemoryBlockPtr = std::shared_ptr<MemoryBlock>;

}  // namespace framework
