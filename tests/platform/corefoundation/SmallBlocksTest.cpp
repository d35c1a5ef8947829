#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SmallBlocks.h"

using namespace corefoundation;

namespace {

struct Block {
  void* at;
  size_t size;
  uint8_t mark;
};

// Blocks of every size up to past the largest pooled one, each filled with
// its own mark.
std::vector<Block> markedBlocks(size_t rounds, uint8_t firstMark) {
  std::vector<Block> blocks;
  uint8_t mark = firstMark;
  for (size_t round = 0; round < rounds; ++round) {
    for (size_t size = 1; size <= smallblocks::kLargestPooled + 40; size += 7) {
      void* at = smallblocks::allocate(size);
      std::memset(at, mark, size);
      blocks.push_back(Block{at, size, mark});
      mark = uint8_t(mark * 31 + 7);
    }
  }
  return blocks;
}

// `count` blocks of one size, more than a thread keeps of a size.
std::vector<Block> markedBlocksOfSize(size_t count, size_t size, uint8_t mark) {
  std::vector<Block> blocks;
  for (size_t i = 0; i < count; ++i) {
    void* at = smallblocks::allocate(size);
    std::memset(at, mark, size);
    blocks.push_back(Block{at, size, mark});
  }
  return blocks;
}

// True when every block still holds its mark alone and is aligned to 16.
bool intact(const std::vector<Block>& blocks) {
  for (const Block& b : blocks) {
    if (reinterpret_cast<uintptr_t>(b.at) % 16 != 0) return false;
    const auto* bytes = static_cast<const uint8_t*>(b.at);
    for (size_t i = 0; i < b.size; ++i)
      if (bytes[i] != b.mark) return false;
  }
  return true;
}

void freeAll(const std::vector<Block>& blocks) {
  for (const Block& b : blocks) smallblocks::deallocate(b.at);
}

}  // namespace

TEST(SmallBlocks, BlocksOfEverySizeAreAlignedAndSeparateAndReusedAfterFreeing) {
  // Enough rounds that each size needs several chunks.
  std::vector<Block> first = markedBlocks(400, 1);
  EXPECT_TRUE(intact(first));
  // Freeing every other block and making new ones overlaps none still held.
  std::vector<Block> kept;
  for (size_t i = 0; i < first.size(); ++i) {
    if (i % 2)
      smallblocks::deallocate(first[i].at);
    else
      kept.push_back(first[i]);
  }
  std::vector<Block> second = markedBlocks(200, 99);
  EXPECT_TRUE(intact(kept));
  EXPECT_TRUE(intact(second));
  freeAll(kept);
  freeAll(second);
  smallblocks::deallocate(nullptr);
}

TEST(SmallBlocks, BlocksMayBeFreedOnAnotherThreadAndAnEndedThreadsBlocksAreReused) {
  // A thread makes blocks and ends; this one frees them, and more than a
  // thread keeps, so that some go through the depot.
  std::vector<Block> made;
  std::thread maker([&made] {
    made = markedBlocks(200, 3);
    std::vector<Block> many = markedBlocksOfSize(50000, 40, 4);
    made.insert(made.end(), many.begin(), many.end());
  });
  maker.join();
  EXPECT_TRUE(intact(made));
  // Blocks freed while another thread makes and frees its own.
  std::vector<Block> others;
  std::thread worker([&others] {
    std::vector<Block> own = markedBlocks(300, 5);
    const bool ownIntact = intact(own);
    freeAll(own);
    others = markedBlocks(300, 17);
    EXPECT_TRUE(ownIntact);
  });
  freeAll(made);
  worker.join();
  std::vector<Block> mine = markedBlocksOfSize(60000, 40, 11);
  EXPECT_TRUE(intact(others));
  EXPECT_TRUE(intact(mine));
  std::thread freer([&others] { freeAll(others); });
  freer.join();
  freeAll(mine);
}

TEST(SmallBlocks, ObjectsMadeOnOneThreadAreReleasedOnAnother) {
  std::vector<CFTypeRef> objects;
  std::thread maker([&objects] {
    for (int32_t i = 0; i < 20000; ++i) {
      objects.push_back(CFNumberCreate(nullptr, kCFNumberSInt32Type, &i));
      objects.push_back(CFStringCreateWithUTF8("text " + std::to_string(i)));
    }
  });
  maker.join();
  CFArrayRef array = CFArrayCreate(nullptr, objects.data(), CFIndex(objects.size()), &kCFTypeArrayCallBacks);
  for (CFTypeRef object : objects) CFRelease(object);
  int32_t read = -1;
  ASSERT_TRUE(
      CFNumberGetValue(static_cast<CFNumberRef>(CFArrayGetValueAtIndex(array, 2 * 1234)), kCFNumberSInt32Type, &read));
  EXPECT_EQ(read, 1234);
  EXPECT_EQ(CFStringGetUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, 2 * 19999 + 1))), "text 19999");
  EXPECT_EQ(CFGetRetainCount(CFArrayGetValueAtIndex(array, 7)), 1);
  std::thread releaser([array] { CFRelease(array); });
  releaser.join();
}
