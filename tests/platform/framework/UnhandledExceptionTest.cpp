// The one hook for exceptions that nothing caught.
#include "platform/framework/UnhandledException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framework/SystemLog.h"

namespace UnhandledException = framework::UnhandledException;
using framework::SystemLog::Capture;

namespace {

// Installs a handler for the scope and puts the previous one back.
class ScopedHandler {
 public:
  // setHandler returns the handler it replaces, and previous_ keeps that one until the destructor,
  // so nested scopes have to end in the reverse order of their creation.
  explicit ScopedHandler(UnhandledException::Handler handler)
      : previous_(UnhandledException::setHandler(std::move(handler))) {}
  ~ScopedHandler() { UnhandledException::setHandler(std::move(previous_)); }

 private:
  UnhandledException::Handler previous_;
};

}  // namespace

TEST(UnhandledException, WithoutAHandlerItLogsClassMessageAndStackAndGoesOn) {
  Capture capture;
  bool after = false;
  EXPECT_FALSE(UnhandledException::guard([] { throw framework::IOException("cannot write"); }));
  after = true;
  EXPECT_TRUE(after);
  ASSERT_GE(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], "IOException: cannot write");
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // second line is indented by two spaces.
  EXPECT_EQ(capture.lines()[1].rfind("  ", 0), 0u);  // the stack follows
}

TEST(UnhandledException, GuardAnswersTrueWhenNothingWasThrown) {
  Capture capture;
  int ran = 0;
  EXPECT_TRUE(UnhandledException::guard([&] { ++ran; }));
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(capture.lines().empty());
}

TEST(UnhandledException, OtherExceptionsReachTheHandlerAsRuntimeExceptions) {
  // Declared before the scope because the handler refers to it: locals are destroyed in reverse
  // order, so the handler is taken out first.
  std::vector<std::string> seen;
  ScopedHandler scope([&](const framework::RuntimeException& e) {
    seen.push_back(e.className() + ": " + e.message());
    return true;
  });
  Capture capture;
  UnhandledException::guard([] { throw framework::TypeMismatchException("expected a string"); });
  // An exception from outside the framework keeps its what() text but loses its class name and
  // arrives as a RuntimeException. The int thrown next has no text at all and gets a fixed
  // message.
  UnhandledException::guard([] { throw std::out_of_range("vector index"); });
  UnhandledException::guard([] { throw 42; });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"TypeMismatchException: expected a string", "RuntimeException: vector index",
                                      "RuntimeException: an exception of unknown type"}));
  EXPECT_TRUE(capture.lines().empty());  // handled: nothing logged
}

TEST(UnhandledException, WhatTheHandlerDeclinesOrFailsOnIsLogged) {
  Capture capture;
  {
    ScopedHandler declines([](const framework::RuntimeException&) { return false; });
    UnhandledException::guard([] { throw framework::KeyNotFoundException("size"); });
  }
  {
    // A handler that throws counts as one that did not handle: its failure is logged, the original
    // NilObjectException is logged too, and nothing escapes from guard.
    ScopedHandler fails([](const framework::RuntimeException&) -> bool { throw std::runtime_error("reporter"); });
    UnhandledException::guard([] { throw framework::NilObjectException("window"); });
  }
  EXPECT_EQ(capture.count("KeyNotFoundException: size"), 1);
  EXPECT_TRUE(capture.contains("UnhandledException.report the handler raised an exception"));
  EXPECT_EQ(capture.count("NilObjectException: window"), 1);
}

TEST(UnhandledException, SetHandlerAnswersThePreviousHandler) {
  int firstCalls = 0;
  auto original = UnhandledException::setHandler([&](const framework::RuntimeException&) {
    ++firstCalls;
    return true;
  });
  // An empty handler takes the current one out and hands it back as a callable. Calling it
  // directly, without guard, raises firstCalls to 1 and shows it is the handler set above.
  auto first = UnhandledException::setHandler({});
  ASSERT_TRUE(first);
  first(framework::RuntimeException("x"));
  EXPECT_EQ(firstCalls, 1);
  // The hook outlives this test, so what was installed before it goes back for the tests that
  // follow.
  UnhandledException::setHandler(std::move(original));
}
