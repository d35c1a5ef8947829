#include "platform/coregraphics/CGShadowBlur.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

// Enough work for a thread per core: the last slice runs on a worker
// wherever the machine has more than one core.
TEST(ShadowBlur, AWorkersExceptionReachesTheCaller) {
  std::atomic<int> slices{0};
  EXPECT_THROW(coregraphics::parallelSlices(64, 1e9,
                                            [&](int, int end) {
                                              ++slices;
                                              if (end == 64) throw std::runtime_error("slice failed");
                                            }),
               std::runtime_error);
  EXPECT_GT(slices.load(), 0);
}

TEST(ShadowBlur, SlicesCoverEveryItemOnce) {
  std::atomic<int> covered[100] = {};
  coregraphics::parallelSlices(100, 1e9, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) ++covered[i];
  });
  for (int i = 0; i < 100; ++i) EXPECT_EQ(covered[i].load(), 1) << i;
}
