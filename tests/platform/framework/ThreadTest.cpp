// The cooperative thread: turns only at yields, on the main thread's stack
// switcher, never while the main thread is busy.
#include "platform/framework/Thread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/framework/Delegate.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "tests/support/TestSupport.h"

using framework::Thread;
using testing_support::processEventsUntil;

namespace {

// Limit handed to waitForAll and processEventsUntil. Running into it fails the assertion around
// the call, so a thread that hangs does not hang the tests.
constexpr int32_t kWait = 5000;

// Runs a callable as the thread's body. The lambdas capture locals of the test by reference, so
// those locals are declared before the thread and outlive it, even when its destructor has to
// unwind the body.
class LambdaThread : public Thread {
 public:
  explicit LambdaThread(std::function<void()> body) : body_(std::move(body)) {}

 protected:
  void Run() override { body_(); }

 private:
  std::function<void()> body_;
};

// Sets a flag when destroyed: shows that a thread's stack was unwound.
struct UnwindWitness {
  // Points to a flag outside the thread's stack, since the witness itself is gone when the test
  // looks.
  bool* unwound;
  ~UnwindWitness() { *unwound = true; }
};

// Busy main thread: time passes but no event is processed.
void keepMainThreadBusy() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

}  // namespace

// Starting order decides who goes first, and a turn lasts until the next yield: a1 a2, then b1,
// a3, b2 b3, a4. By b's last yield a has ended, so b simply gets the next turn and logs b4.
TEST(Thread, TwoThreadsInterleaveExactlyAtTheirYields) {
  std::vector<std::string> log;
  LambdaThread a([&] {
    log.push_back("a1");
    log.push_back("a2");
    Thread::yieldNow();
    log.push_back("a3");
    Thread::yieldNow();
    log.push_back("a4");
  });
  LambdaThread b([&] {
    log.push_back("b1");
    Thread::yieldNow();
    log.push_back("b2");
    log.push_back("b3");
    Thread::yieldNow();
    Thread::yieldNow();
    log.push_back("b4");
  });
  a.start();
  b.start();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1", "a3", "b2", "b3", "a4", "b4"}));
  EXPECT_FALSE(a.isRunning());
  EXPECT_FALSE(b.isRunning());
}

// yieldNow answers whether the turn was really given away. The answer is stored only once the call
// returns, so the list follows the order of resumption: false at a's early yield, true when a
// comes back after b1, false inside its new slice, and true when b resumes after a has ended.
TEST(Thread, ATurnSliceKeepsTheTurnAcrossYieldsUntilItHasPassed) {
  std::vector<std::string> log;
  std::vector<bool> given;
  LambdaThread a([&] {
    log.push_back("a1");
    given.push_back(Thread::yieldNow());  // well inside the slice
    log.push_back("a2");
    // The pause must outlast the slice set below; otherwise the next yield would keep the turn and
    // b1 would come later.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    given.push_back(Thread::yieldNow());  // the slice has passed
    log.push_back("a3");
    given.push_back(Thread::yieldNow());  // a new turn, a new slice
    log.push_back("a4");
  });
  LambdaThread b([&] {
    log.push_back("b1");
    given.push_back(Thread::yieldNow());
    log.push_back("b2");
  });
  // Only a gets a slice. Without one b hands over at its first yield, which is why a3 comes before
  // b2.
  a.setTurnSlice(200000);
  a.start();
  b.start();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1", "a3", "a4", "b2"}));
  EXPECT_EQ(given, (std::vector<bool>{false, true, false, true}));
}

TEST(Thread, RunsOnlyInsideItsFiberOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  Thread* seenCurrent = nullptr;
  std::thread::id seenThread;
  int marker = 0;
  const void* fiberStackAddress = nullptr;
  LambdaThread t([&] {
    seenCurrent = Thread::current();
    seenThread = std::this_thread::get_id();
    int local = 0;
    fiberStackAddress = &local;
  });
  EXPECT_EQ(Thread::current(), nullptr);
  Thread::yieldNow();  // on the main thread: does nothing
  t.start();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_EQ(seenCurrent, &t);
  EXPECT_EQ(seenThread, mainThread);
  // Its locals live on its own stack, far from the main thread's.
  auto distance = reinterpret_cast<intptr_t>(fiberStackAddress) - reinterpret_cast<intptr_t>(&marker);
  // The distance may have either sign, since nothing fixes which stack lies higher. One MiB is far
  // more than two nearby frames on a single stack would be apart.
  EXPECT_GT(std::abs(distance), 1 << 20);
  EXPECT_EQ(Thread::current(), nullptr);
}

TEST(Thread, MakesNoProgressWhileTheMainThreadIsBusy) {
  int turns = 0;
  LambdaThread t([&] {
    for (;;) {
      ++turns;
      Thread::yieldNow();
    }
  });
  t.start();
  keepMainThreadBusy();
  EXPECT_EQ(turns, 0);  // started, but no event processed yet
  EXPECT_EQ(t.state(), Thread::State::Running);

  // Processing events is what hands out turns, so the same thread that stood still above now
  // advances.
  ASSERT_TRUE(processEventsUntil([&] { return turns >= 3; }, kWait));
  const int before = turns;
  keepMainThreadBusy();
  EXPECT_EQ(turns, before);

  // The body loops forever, so waitForAll could not succeed without this kill.
  t.kill();
  ASSERT_TRUE(Thread::waitForAll(kWait));
}

TEST(Thread, AnExceptionEscapingRunReachesTheUnhandledExceptionHook) {
  struct Case {
    std::function<void()> raise;
    std::string reported;
  };
  const std::vector<Case> cases = {
      {[] { throw framework::IOException("disk gone"); }, "IOException: disk gone"},
      {[] { throw std::runtime_error("plain failure"); }, "RuntimeException: plain failure"},
  };
  for (const Case& c : cases) {
    // A fresh probe for each row keeps its list to one report, and it has to be in place before
    // the thread can fail.
    testing_support::UnhandledProbe probe;
    bool resumedAfterCatch = false;
    LambdaThread t([&] {
      try {
        // The yield lies inside the try block, so the stack is switched away and back before the
        // throw; the handler must still be found.
        Thread::yieldNow();
        throw framework::KeyNotFoundException("caught inside");
      } catch (const framework::KeyNotFoundException&) {
        resumedAfterCatch = true;  // exceptions work inside the fiber
      }
      Thread::yieldNow();
      c.raise();
    });
    t.start();
    ASSERT_TRUE(Thread::waitForAll(kWait));
    EXPECT_TRUE(resumedAfterCatch);
    // A standard exception arrives as RuntimeException with its what() text, and exactly one
    // report is expected for a run.
    EXPECT_EQ(probe.seen, std::vector<std::string>{c.reported});
    EXPECT_FALSE(t.isRunning());
  }
}

TEST(Thread, WithoutAHandlerTheEscapedExceptionIsLoggedAndTheThreadCanStartAgain) {
  framework::SystemLog::Capture capture;
  int runs = 0;
  LambdaThread t([&] {
    ++runs;
    throw framework::OutOfBoundsException("index 7");
  });
  t.start();
  // A second start during a run is refused and does not queue another run: the counter ends at 2,
  // one for each accepted start.
  EXPECT_THROW(t.start(), framework::RuntimeException);
  ASSERT_TRUE(Thread::waitForAll(kWait));
  // Counted before the thread is started again, because the second run throws the same message.
  EXPECT_EQ(capture.count("OutOfBoundsException: index 7"), 1);
  t.start();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_EQ(runs, 2);
}

TEST(Thread, OthersRunWhileOneSleeps) {
  bool sleeperAwake = false;
  int turnsDuringSleep = 0;
  Thread::State sleeperState = Thread::State::NotRunning;
  LambdaThread sleeper([&] {
    Thread::sleep(100);
    sleeperAwake = true;
  });
  LambdaThread worker([&] {
    while (!sleeperAwake) {
      ++turnsDuringSleep;
      // Overwritten on each turn, so the value checked at the end comes from the worker's last
      // turn before the sleeper set its flag.
      sleeperState = sleeper.state();
      Thread::yieldNow();
    }
  });
  sleeper.start();
  worker.start();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_TRUE(sleeperAwake);
  EXPECT_GT(turnsDuringSleep, 1);
  EXPECT_EQ(sleeperState, Thread::State::Sleeping);
}

TEST(Thread, KillEndsItAtItsNextYieldAndUnwindsRun) {
  struct Case {
    const char* name;
    std::function<void()> wait;
  };
  // The sleeping row waits far beyond kWait, so waitForAll can succeed only if the kill cuts the
  // sleep short.
  const std::vector<Case> cases = {
      {"yielding", [] { Thread::yieldNow(); }},
      {"sleeping", [] { Thread::sleep(3600 * 1000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::UnhandledProbe probe;
    bool unwound = false;
    int turns = 0;
    LambdaThread t([&] {
      UnwindWitness witness{&unwound};
      for (;;) {
        ++turns;
        c.wait();
      }
    });
    t.start();
    // The kill has to wait for a first turn. A thread killed earlier never enters its body, so no
    // witness would exist to set the flag.
    ASSERT_TRUE(processEventsUntil([&] { return turns >= 1; }, kWait));
    const int turnsAtKill = turns;
    t.kill();
    ASSERT_TRUE(Thread::waitForAll(kWait));
    EXPECT_TRUE(unwound);
    EXPECT_EQ(turns, turnsAtKill);  // no turn after the kill
    EXPECT_FALSE(t.isRunning());
    EXPECT_TRUE(probe.seen.empty());  // a kill is no failure
  }
}

// The kill travels up the thread's stack like an exception, through code whose job is to stop
// exceptions. Guard and delegate must let it pass: stopping it would let the body go on, and
// reporting it would show in the probe.
TEST(Thread, AKillInsideAGuardOrADelegateCallUnwindsRunUnreported) {
  const auto sleepLong = [] { Thread::sleep(3600 * 1000); };
  struct Case {
    const char* name;
    std::function<void()> guardedWait;
  };
  const std::vector<Case> cases = {
      {"guard", [&] { framework::UnhandledException::guard(sleepLong); }},
      {"delegate", [&] { framework::Delegate::create(std::function<void()>(sleepLong))->invoke<void>(); }},
      {"delegate inside a guard",
       [&] {
         framework::UnhandledException::guard(
             [&] { framework::Delegate::create(std::function<void()>(sleepLong))->invoke<void>(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::UnhandledProbe probe;
    bool entered = false, unwound = false, wentOn = false;
    LambdaThread t([&] {
      UnwindWitness witness{&unwound};
      // Set after the witness is built, so a kill that follows is sure to have something to
      // unwind.
      entered = true;
      c.guardedWait();
      wentOn = true;  // past the guard: the kill was swallowed
    });
    t.start();
    ASSERT_TRUE(processEventsUntil([&] { return entered; }, kWait));
    t.kill();
    ASSERT_TRUE(Thread::waitForAll(kWait));
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(wentOn);
    EXPECT_FALSE(t.isRunning());
    // The message is built only on failure, but front() on an empty list is undefined, hence the
    // test before it.
    EXPECT_TRUE(probe.seen.empty()) << (probe.seen.empty() ? "" : probe.seen.front());
  }
}

TEST(Thread, KilledBeforeItsFirstTurnItNeverRuns) {
  bool ran = false;
  LambdaThread t([&] { ran = true; });
  // start only makes the thread ready; no event is processed before the kill, so the body has had
  // no turn.
  t.start();
  t.kill();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_FALSE(ran);
}

TEST(Thread, SuspendHoldsItUntilResume) {
  int turns = 0;
  LambdaThread t([&] {
    ++turns;
    Thread::current()->suspend();  // from inside: held at once
    ++turns;
  });
  t.start();
  ASSERT_TRUE(processEventsUntil([&] { return t.state() == Thread::State::Suspended; }, kWait));
  // A suspended thread still counts as unfinished, so this short wait is expected to run out.
  EXPECT_FALSE(Thread::waitForAll(50));
  EXPECT_EQ(turns, 1);
  t.resume();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_EQ(turns, 2);
}

TEST(Thread, ASharedThreadStaysAliveUntilItsRunEnds) {
  bool finished = false;
  auto thread = std::make_shared<LambdaThread>([&] {
    Thread::yieldNow();
    finished = true;
  });
  std::weak_ptr<LambdaThread> watch = thread;
  thread->start();
  thread.reset();
  // The test has dropped its only strong reference and the weak one keeps nothing alive, so the
  // started thread must be held elsewhere until its run ends.
  EXPECT_FALSE(watch.expired());
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_TRUE(finished);
  EXPECT_TRUE(watch.expired());
}

TEST(Thread, DestroyingARunningThreadUnwindsItsRun) {
  bool unwound = false;
  bool started = false;
  {
    LambdaThread t([&] {
      UnwindWitness witness{&unwound};
      started = true;
      for (;;) Thread::yieldNow();
    });
    t.start();
    ASSERT_TRUE(processEventsUntil([&] { return started; }, kWait));
  }
  EXPECT_TRUE(unwound);
  // A destroyed thread no longer counts as running; otherwise this wait would run out.
  EXPECT_TRUE(Thread::waitForAll(kWait));
}

namespace {
// Takes a little more than `depth` KiB of stack; answers `depth`.
int deepRecursion(int depth) {
  // volatile keeps the compiler from dropping the array, which is there only to use up stack.
  volatile char frame[1024];
  frame[depth % 1024] = 1;
  if (depth == 0) return 0;
  // The addition after the call keeps each frame in use until the deeper ones return. Each level
  // adds 1 to a base of 0, so depth 2048 answers 2048.
  return deepRecursion(depth - 1) + frame[depth % 1024];
}
}  // namespace

TEST(Thread, ItsStackHoldsDeepCalls) {
  int result = -1;
  LambdaThread t([&] { result = deepRecursion(2048); });  // about 2 MiB
  t.start();
  ASSERT_TRUE(Thread::waitForAll(kWait));
  EXPECT_EQ(result, 2048);
}
