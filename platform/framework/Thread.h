#pragma once
// The framework's cooperative thread. Run() executes on a fiber that the
// main thread resumes from a Qt timer; it gives the main thread back only
// where it yields or sleeps, so code written for it needs no locks. Nothing
// runs beside the main thread.
#include <cstdint>
#include <memory>

#include "platform/framework/Object.h"

namespace framework {

class Thread : public Object {
 public:
  enum class State { NotRunning, Running, Sleeping, Suspended };

  Thread();
  ~Thread() override;
  std::string className() const override { return "Thread"; }

  // Schedules Run() on a new fiber. Raises RuntimeException when running.
  void start();
  State state() const;
  bool isRunning() const { return state() != State::NotRunning; }
  // Asks the thread to end; it ends at its next yield or sleep.
  void kill();

  // Called from inside Run(): give the other fibers and the main thread a
  // turn. From the main thread: does nothing.
  static void yieldNow();
  // Called from inside Run(): sleep at least `ms`, letting the others run.
  static void sleep(int32_t ms);
  // The thread whose Run() is executing, or nil on the main thread.
  static Thread* current();

  // Runs the fiber scheduler until every thread has ended or `timeoutMs`
  // passed, processing Qt events between turns (tests, shutdown).
  static bool waitForAll(int32_t timeoutMs);

 protected:
  virtual void Run() = 0;

 private:
  struct Fiber;
  friend struct Fiber;
  friend class ThreadScheduler;
  std::unique_ptr<Fiber> fiber_;
};

}  // namespace framework
