#pragma once
// Runs one external program as a child process and tells its owner when the
// child has ended. The class is a framework timer: while a child runs, each
// tick (300 ms unless the owner sets another period) asks whether it still
// runs; once it does not, the wrapper collects the termination status and
// everything the child wrote to its standard output and standard error (one
// pipe for both, drained while the child runs), releases the native objects
// and raises `completed` once. `launch` can instead wait for the end, and
// then raises `completed` before it returns.
//
// A child that fails to start is reported through one `completed` with
// status -128 and the platform's message, before `launch` returns. A child
// that is terminated, replaced by another launch or outlived by its wrapper
// raises no `completed`; replacing or destroying asks it to end (SIGTERM).
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/framework/Delegate.h"
#include "platform/framework/String.h"
#include "platform/framework/Timer.h"
#include "platform/framework/Variant.h"

namespace native {
class Object;
}

class NSTask : public framework::Timer {
 public:
  NSTask();
  ~NSTask() override;
  NSTask(const NSTask&) = delete;
  NSTask& operator=(const NSTask&) = delete;
  std::string className() const override { return "NSTask"; }

  // Starts the program file at `path` (exactly that file: no shell, no
  // search) with `args` (nullopt: none), both handed over as UTF-8,
  // unchanged. An earlier child is abandoned first.
  virtual void launch(const framework::String& path, const std::optional<std::vector<framework::String>>& args,
                      bool waitUntilExit);
  // Asks the held child to end and stops the polling; no `completed`
  // follows for it. The task stays held until the next launch.
  virtual void terminate();
  // Whether the held child still runs; false when none is held.
  virtual bool isRunning();
  // The held child's process identifier; 0 when none is held.
  int32_t processIdentifier();

  // -1 from the start of a launch until completion; then the child's exit
  // status (the signal number for a child ended by a signal), or -128 when
  // the start or the collection failed.
  int32_t terminationStatus() const { return terminationStatus_; }
  // "" from the start of a launch; after completion every byte the child
  // wrote, in order, as UTF-8 text, or the failure text.
  const framework::String& result() const { return result_; }

  // Free for the owner.
  framework::Variant Tag;

  // The owner's handler of `completed` (the default completed() calls it).
  using CompletedHandler = std::function<void(NSTask&)>;
  void setCompletedHandler(CompletedHandler handler) { completedHandler_ = std::move(handler); }

  // The completion block of a launch without waiting; nil when none is held.
  void* completionBlock() const { return blockPtr_; }

 protected:
  // Raised once per launch whose child failed to start or has ended while
  // polled or waited for; reads terminationStatus() and result().
  virtual void completed();
  // The polling tick.
  void Action() override;

 private:
  void cleanUp();
  void completionHandler(void* task);
  void collectOutput();
  void makeCompletionBlock();
  void releaseCompletionBlock();

  native::Object* NSTaskRef_ = nullptr;
  native::Object* NSPipeRef_ = nullptr;
  void* blockPtr_ = nullptr;
  void (*releaseBlock_)(const void*) = nullptr;
  framework::DelegatePtr completionDelegate_;
  // The completion delegate refers to the wrapper through this, weakly.
  std::shared_ptr<NSTask*> self_;
  uint64_t launchNumber_ = 0;

  int32_t terminationStatus_ = 0;
  framework::String result_;
  CompletedHandler completedHandler_;
};
