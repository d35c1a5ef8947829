/*
 * Both guards are judged by what they leave behind: a run counter for ScopeExit, a string of
 * recorded calls for DrawingStateSaver. A guard sits in an inner block, so its destructor has
 * finished before the expectation after the block looks. Leaving by a throw is tried for both
 * guards as well as the ordinary way out.
 */
#include "platform/framework/ScopeExit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using framework::DrawingStateSaver;
using framework::ScopeExit;

TEST(ScopeExit, RunsOnceOnEveryWayOutUnlessDismissed) {
  int runs = 0;
  {
    ScopeExit guard([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(
      {
        ScopeExit guard([&] { ++runs; });
        throw std::runtime_error("body");
      },
      std::runtime_error);
  EXPECT_EQ(runs, 2);
  {
    ScopeExit guard([&] { ++runs; });
    guard.dismiss();
  }
  EXPECT_EQ(runs, 2);
}

TEST(ScopeExit, TheFirstExceptionIsTheOneThatLeaves) {
  auto raiseInAction = [] { throw std::logic_error("cleanup"); };
  // On the ordinary way out the caller hears of the cleanup's exception.
  EXPECT_THROW({ ScopeExit guard(raiseInAction); }, std::logic_error);
  // The action throws while runtime_error is already unwinding. An exception leaving the
  // destructor at that point would end the process through std::terminate, so logic_error has to
  // stay inside the guard.
  EXPECT_THROW(
      {
        ScopeExit guard(raiseInAction);
        throw std::runtime_error("body");
      },
      std::runtime_error);
}

namespace {

struct RecordingContext {
  std::string calls;
  void saveState() { calls += "save "; }
  void restoreState() { calls += "restore "; }
};

}  // namespace

TEST(DrawingStateSaver, RestoresWhatItSavedHoweverTheDrawingEnds) {
  auto context = std::make_shared<RecordingContext>();
  {
    const DrawingStateSaver saved(context);
    context->calls += "draw ";
  }
  EXPECT_EQ(context->calls, "save draw restore ");
  context->calls.clear();
  EXPECT_THROW(
      {
        const DrawingStateSaver saved(context);
        throw std::runtime_error("drawing failed");
      },
      std::runtime_error);
  EXPECT_EQ(context->calls, "save restore ");
}
