// The framework timer: single and multiple modes, actions guarded.
#include "platform/framework/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"
#include "tests/support/TestSupport.h"

using framework::Timer;
using testing_support::processEventsUntil;

namespace {

// Records each firing and the mode seen at that moment. The counter goes up before onAction runs,
// so a callback that tests fired already sees its own firing.
class CountingTimer : public Timer {
 public:
  int fired = 0;
  // Starts as Multiple so that the single-mode test can pass only if the action really ran and saw
  // Off.
  Mode modeDuringAction = Mode::Multiple;
  std::function<void(CountingTimer&)> onAction;

 protected:
  void Action() override {
    ++fired;
    modeDuringAction = mode();
    if (onAction) onAction(*this);
  }
};

// Fires many times over the same span: the clock for "it did not fire again".
struct ReferenceTimer {
  CountingTimer timer;
  ReferenceTimer() {
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
  }
  bool waitTicks(int n) {
    // The target is relative to the ticks so far, so the wait can be repeated on the same
    // reference.
    const int target = timer.fired + n;
    return processEventsUntil([&] { return timer.fired >= target; });
  }
};

}  // namespace

TEST(Timer, StartsOffWithAPeriodOfOneSecond) {
  Timer timer;
  EXPECT_EQ(timer.mode(), Timer::Mode::Off);
  EXPECT_EQ(timer.period(), 1000);
}

TEST(Timer, SingleFiresOnceAndIsOffDuringItsAction) {
  CountingTimer single;
  single.setPeriod(1);
  single.setMode(Timer::Mode::Single);
  ASSERT_TRUE(processEventsUntil([&] { return single.fired == 1; }));
  ReferenceTimer reference;
  // The reference has the same period of 1, so its twenty ticks leave ample time for a wrong
  // second firing to show.
  ASSERT_TRUE(reference.waitTicks(20));
  EXPECT_EQ(single.fired, 1);
  EXPECT_EQ(single.modeDuringAction, Timer::Mode::Off);
  EXPECT_EQ(single.mode(), Timer::Mode::Off);
}

TEST(Timer, SingleActionMayArmItAgain) {
  CountingTimer single;
  single.onAction = [](CountingTimer& t) {
    // The mode is already Off when the action runs, so setting Single arms a new shot. That
    // happens at counts 1 and 2 but not at 3, where the chain ends.
    if (t.fired < 3) t.setMode(Timer::Mode::Single);
  };
  single.setPeriod(1);
  single.setMode(Timer::Mode::Single);
  ASSERT_TRUE(processEventsUntil([&] { return single.fired == 3; }));
  ReferenceTimer reference;
  ASSERT_TRUE(reference.waitTicks(20));
  EXPECT_EQ(single.fired, 3);
}

TEST(Timer, MultipleRepeatsUntilTurnedOff) {
  CountingTimer multiple;
  multiple.onAction = [](CountingTimer& t) {
    // Turning the timer off from inside its own action must hold: the count stays at 4 although
    // the mode was Multiple.
    if (t.fired == 4) t.setMode(Timer::Mode::Off);
  };
  multiple.setPeriod(1);
  multiple.setMode(Timer::Mode::Multiple);
  ASSERT_TRUE(processEventsUntil([&] { return multiple.fired == 4; }));
  ReferenceTimer reference;
  ASSERT_TRUE(reference.waitTicks(20));
  EXPECT_EQ(multiple.fired, 4);
  EXPECT_EQ(multiple.modeDuringAction, Timer::Mode::Multiple);
}

TEST(Timer, AnOffTimerNeverFires) {
  CountingTimer timer;
  timer.setPeriod(1);
  timer.setMode(Timer::Mode::Multiple);
  timer.setMode(Timer::Mode::Off);
  timer.setPeriod(2);  // a new period does not start an off timer
  timer.reset();       // nor does a reset
  ReferenceTimer reference;
  ASSERT_TRUE(reference.waitTicks(20));
  EXPECT_EQ(timer.fired, 0);
}

TEST(Timer, AnExceptionInTheActionReachesTheHookAndTheTimerGoesOn) {
  int reported = 0;
  auto previous = framework::UnhandledException::setHandler([&](const framework::RuntimeException& e) {
    EXPECT_EQ(e.className(), "NilObjectException");
    ++reported;
    return true;
  });
  CountingTimer timer;
  timer.onAction = [](CountingTimer&) { throw framework::NilObjectException(); };
  timer.setPeriod(1);
  timer.setMode(Timer::Mode::Multiple);
  // EXPECT instead of ASSERT, because a failure must still reach the last line, which puts the
  // previous handler back. The handler set here refers to a local counter and must not outlive it.
  EXPECT_TRUE(processEventsUntil([&] { return timer.fired >= 3; }));
  // The action throws after the count has gone up, so a single lost or doubled report would make
  // the two numbers differ.
  EXPECT_EQ(reported, timer.fired);
  framework::UnhandledException::setHandler(std::move(previous));
}

TEST(Timer, AnAttachedHandlerRunsAndMayDropTheTimer) {
  auto timer = std::make_unique<Timer>();
  int fired = 0;
  timer->setActionHandler([&](Timer&) {
    // The count goes first: dropping the timer may take the handler with it, so the lambda uses no
    // capture after the reset.
    ++fired;
    timer.reset();  // the timer goes while its action runs
  });
  timer->setPeriod(1);
  timer->setMode(Timer::Mode::Multiple);
  ASSERT_TRUE(processEventsUntil([&] { return !timer; }));
  ReferenceTimer reference;
  ASSERT_TRUE(reference.waitTicks(20));
  EXPECT_EQ(fired, 1);
}
