// The tests' child processes: fresh starts of the test program that run one
// part, and the time limit of every wait.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/TestSupport.h"

namespace {

// Seven is the answer only when both arguments arrive intact, the inner space and the empty second
// one included. The size is tested first, so a shorter list gives 1 without reading a missing
// element.
MERROWICK_CHILD_PART(AnswerWithArguments) { return args.size() == 2 && args[0] == "a b" && args[1].empty() ? 7 : 1; }

MERROWICK_CHILD_PART(KillItself) { return ::raise(SIGKILL); }

// Reports ready before it starts to loop, so the parent can begin its time limit with the child
// surely running.
MERROWICK_CHILD_PART(HangAfterReady) {
  testing_support::readyForParent();
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(ChildProcess, APartRunsInAFreshStartWithItsArgumentsAndAnswersItsExitCode) {
  struct Row {
    const char* name;
    const char* part;
    std::vector<std::string> args;
    int expected;
  };
  const Row rows[] = {
      {"exit code and arguments", "AnswerWithArguments", {"a b", ""}, 7},
      {"wrong arguments", "AnswerWithArguments", {"a b"}, 1},
      {"killed by a signal", "KillItself", {}, testing_support::kCrashed},
      {"an unknown part", "NoSuchPart", {}, 127},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(testing_support::runChildPart(row.part, row.args, 30), row.expected);
  }
}

TEST(ChildProcess, AChildPastItsTimeLimitIsKilledAndTheWaitSaysSo) {
  const pid_t child = testing_support::startChildPart("HangAfterReady", {}, true);
  // Starting up has its own 30 seconds, so a slow start cannot use up the one second tested below.
  ASSERT_TRUE(testing_support::waitUntilReady(child, 30));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(testing_support::waitForChild(child, 1), testing_support::kTimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // Signal 0 delivers nothing and only asks whether the process exists. A killed child that nobody
  // had waited for would still exist as a zombie, and the call would return 0.
  EXPECT_NE(::kill(child, 0), 0);  // gone, and reaped
}

TEST(ChildProcess, AForkedBodyPastItsTimeLimitIsKilledToo) {
  // Without a signal pause() does not return, so only the time limit can end this body.
  EXPECT_EQ(testing_support::runInChild([] { return ::pause(); }, 1), testing_support::kTimedOut);
  EXPECT_EQ(testing_support::runInChild([] { return 3; }), 3);
}

}  // namespace
