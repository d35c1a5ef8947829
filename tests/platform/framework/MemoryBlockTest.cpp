/*
 * Writes numbers and text into a block of fixed size and checks the bytes behind them. Byte order
 * is a setting of the block that applies to reads and writes alike from the moment it changes. An
 * access that does not fit wholly inside the block raises OutOfBoundsException.
 */
#include "platform/framework/MemoryBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/framework/Exceptions.h"

using framework::MemoryBlock;

TEST(MemoryBlock, LittleEndianUnlessSetOtherwise) {
  MemoryBlock block(8);
  block.setInt32(0, 0x01020304);
  EXPECT_EQ(block.bytes(), (std::vector<uint8_t>{4, 3, 2, 1, 0, 0, 0, 0}));
  block.setLittleEndian(false);
  // Changing the order does not move stored bytes: 04 03 02 01 is now read from the front as
  // 0x04030201.
  EXPECT_EQ(block.int32(0), 0x04030201);
  // As 16 bits -2 is 0xFFFE, and the high byte comes first.
  block.setInt16(4, -2);
  EXPECT_EQ(block.uint8(4), 0xFF);
  EXPECT_EQ(block.uint8(5), 0xFE);
  block.setDouble(0, 1.0);  // 3F F0 00 ... in big-endian order
  EXPECT_EQ(block.uint8(0), 0x3F);
  EXPECT_EQ(block.uint8(1), 0xF0);
  EXPECT_EQ(block.doubleAt(0), 1.0);
  block.setLittleEndian(true);
  block.setUInt64(0, 0x1122334455667788ULL);
  EXPECT_EQ(block.uint8(0), 0x88);
  // The low byte went first, so bytes 4 to 7 hold 44 33 22 11, the upper half of the number.
  EXPECT_EQ(block.uint32(4), 0x11223344u);
  block.setSingle(4, -0.5f);
  EXPECT_EQ(block.single(4), -0.5f);
}

TEST(MemoryBlock, AccessOutsideTheBlockRaises) {
  MemoryBlock block(4);
  const size_t huge = std::numeric_limits<size_t>::max();
  const std::vector<std::pair<const char*, std::function<void()>>> outside = {
      {"int32 across the end", [&] { block.int32(1); }},
      {"byte past the end", [&] { block.uint8(4); }},
      {"write across the end", [&] { block.setInt16(3, 1); }},
      {"offset that wraps around", [&] { block.int64(huge - 2); }},
      {"text past the end", [&] { block.stringValue(2, 3); }},
      {"text written past the end", [&] { block.setStringValue(3, "ab"); }},
  };
  for (const auto& [what, access] : outside) EXPECT_THROW(access(), framework::OutOfBoundsException) << what;
  EXPECT_NO_THROW(block.uint8(3));
  // Reading no bytes at the very end is allowed, since 4 + 0 does not pass the size of 4.
  EXPECT_NO_THROW(block.stringValue(4, 0));
  MemoryBlock empty;
  EXPECT_THROW(empty.uint8(0), framework::OutOfBoundsException);
}

TEST(MemoryBlock, TextBytesCarryNoEncoding) {
  MemoryBlock block(5);
  block.setStringValue(1, "\xE9t\xE9");
  framework::String text = block.stringValue(1, 3);
  EXPECT_EQ(text.encoding(), framework::TextEncoding::None);
  EXPECT_EQ(text.bytes(), "\xE9t\xE9");
  // Shrinking keeps the bytes in front: byte 1 is still the E9 written above.
  block.setSize(2);
  EXPECT_EQ(block.size(), 2u);
  EXPECT_EQ(block.uint8(1), 0xE9);
}
