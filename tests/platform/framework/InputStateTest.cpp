// The framework's input state: the replaceable provider, its tick clock and
// the wrapping comparison of tick counts.
#include "platform/framework/InputState.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdint>
#include <limits>

#include "tests/support/FakeInput.h"

TEST(InputState, TheBaseProviderHoldsNothingAndAScopedProviderIsPutBack) {
  // Passing null puts the base provider in place and hands back the one that was set, which the
  // last line installs again so that later tests see it unchanged.
  const framework::InputProviderPtr before = framework::setInputProvider(nullptr);
  EXPECT_FALSE(framework::mouseButtonDown());
  EXPECT_FALSE(framework::shiftKeyDown());
  EXPECT_FALSE(framework::optionKeyDown());
  EXPECT_FALSE(framework::controlKeyDown());
  {
    testing_support::FakeInput input;
    input->button = true;
    input->keys.option = true;
    EXPECT_TRUE(framework::mouseButtonDown());
    EXPECT_TRUE(framework::optionKeyDown());
    EXPECT_FALSE(framework::controlKeyDown());
    {
      testing_support::FakeInput inner;
      // The inner fake starts with nothing pressed and hides the outer one. When it goes, the
      // outer fake must be back with its button still down, not the base provider.
      EXPECT_FALSE(framework::mouseButtonDown());
    }
    EXPECT_TRUE(framework::mouseButtonDown());
  }
  EXPECT_FALSE(framework::mouseButtonDown());
  framework::setInputProvider(before);
}

TEST(InputState, TicksStartAtTheFirstTickAndCountSixtieths) {
  const framework::InputProvider provider;
  const int32_t first = provider.ticks();
  EXPECT_GE(first, int32_t(framework::InputProvider::kFirstTick));
  // A few ticks may pass between the start of the clock and this first reading, so a range is
  // accepted instead of the exact start.
  EXPECT_LT(first, int32_t(framework::InputProvider::kFirstTick) + 3);
  QElapsedTimer clock;
  clock.start();
  QThread::msleep(120);
  const int64_t elapsed = clock.elapsed();
  const int32_t later = provider.ticks();
  // 120 ms or more are at least 7 sixtieths; allow the sleep to overrun.
  EXPECT_GE(framework::ticksBetween(first, later), 7);
  // For a sleep of exactly 120 ms the bound is 7 + 2 = 9. The slack covers rounding and the time
  // between reading `elapsed` and the later tick.
  EXPECT_LE(framework::ticksBetween(first, later), int32_t(elapsed * 60 / 1000) + 2);
}

TEST(InputState, TickDifferencesWrapAndReadSigned) {
  struct Case {
    const char* name;
    int32_t earlier;
    int32_t later;
    int32_t difference;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // From kMax - 5 it takes 5 steps to kMax, one more to wrap to kMin and 4 to kMin + 4, 10 in all;
  // a plain signed subtraction would overflow there. The last row also fixes the first tick at 1
  // << 20, or 1048576.
  const Case cases[] = {
      {"plain", 100, 130, 30},
      {"earlier is later", 130, 100, -30},
      {"across the signed wrap", kMax - 5, kMin + 4, 10},
      {"from zero to the first tick", 0, int32_t(framework::InputProvider::kFirstTick), 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::ticksBetween(c.earlier, c.later), c.difference);
  }
}
