// The runtime's statistics: allocated bytes and live framework objects.
#include "platform/framework/RuntimeStatistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/framework/Object.h"

namespace RuntimeStatistics = framework::RuntimeStatistics;

namespace {

class Counted : public framework::Object {};

}  // namespace

TEST(RuntimeStatistics, LiveObjectsCountEveryConstructorAndTheDestructor) {
  const int64_t before = RuntimeStatistics::liveObjects();
  {
    auto made = std::make_shared<Counted>();
    Counted copy(*made);
    Counted moved(std::move(copy));
    std::vector<Counted> several(3);
    EXPECT_EQ(RuntimeStatistics::liveObjects(), before + 6);
    copy = *made;  // assignment makes no object
    EXPECT_EQ(RuntimeStatistics::liveObjects(), before + 6);
  }
  EXPECT_EQ(RuntimeStatistics::liveObjects(), before);
}

TEST(RuntimeStatistics, AllocatedBytesFollowAHeapBlockAndAMappedBlock) {
  const uint64_t before = RuntimeStatistics::allocatedBytes();
  EXPECT_GT(before, 0u);
  // A small block comes from an arena, a large one is mapped on its own.
  constexpr size_t kSmall = 64 * 1024;
  constexpr size_t kLarge = 64 * 1024 * 1024;
  void* small = std::malloc(kSmall);
  void* large = std::malloc(kLarge);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  // The blocks escape, so that the compiler keeps both allocations.
  asm volatile("" : : "r"(small), "r"(large) : "memory");
  const uint64_t during = RuntimeStatistics::allocatedBytes();
  std::free(large);
  std::free(small);
  EXPECT_GE(during, before + kSmall + kLarge);
  EXPECT_LT(RuntimeStatistics::allocatedBytes(), during - kLarge / 2);
}
