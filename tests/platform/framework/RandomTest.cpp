/*
 * Draws numbers from the default source to check their range and spread, then nests two scoped
 * sources to check that each one's end brings back the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/framework/Random.h"

TEST(Random, NumbersLieInTheUnitIntervalAndTheSourceCanBeReplaced) {
  double low = 1, high = 0;
  for (int i = 0; i < 10000; ++i) {
    const double r = framework::randomNumber();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  // With 10000 even draws, the chance of none falling below 0.01 is 0.99^10000, about 2 in 10^44.
  EXPECT_LT(low, 0.01);
  EXPECT_GT(high, 0.99);

  {
    framework::ScopedRandomSource outer([] { return 0.25; });
    EXPECT_EQ(framework::randomNumber(), 0.25);
    {
      framework::ScopedRandomSource inner([] { return 0.5; });
      EXPECT_EQ(framework::randomNumber(), 0.5);
    }
    EXPECT_EQ(framework::randomNumber(), 0.25);
  }
  EXPECT_NE(framework::randomNumber(), framework::randomNumber());
}
