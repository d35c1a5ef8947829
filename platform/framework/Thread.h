#pragma once
// The framework's cooperative thread. Run() executes on a fiber that the
// main thread resumes from a Qt timer; it gives the main thread back only
// where it yields or sleeps, so code written for it needs no locks. Nothing
// runs beside the main thread. Threads take their turns in the order they
// started, one turn each per round. A thread owned by a std::shared_ptr is
// kept alive by the scheduler until its Run() ends; destroying a running
// thread unwinds its Run() first, from the destructor.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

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
  // Asks the thread to end; it ends at its next yield or sleep (a sleeping
  // or suspended thread ends at its next turn). Its Run() is unwound by a
  // ThreadKillRequest, which is no std::exception and which the guards
  // (UnhandledException::guard, a delegate's invoker) let through.
  void kill();
  // Holds the thread at its next yield (at once when called from inside it)
  // until resume().
  void suspend();
  void resume();
  // The framework's priority (5 is normal). It is kept for callers that read
  // it back; every thread gets one turn per round whatever its priority.
  int32_t priority() const { return priority_; }
  void setPriority(int32_t priority) { priority_ = priority; }
  // A thread with a turn slice keeps its turn at a yieldNow() until the
  // turn has lasted that many microseconds (a kill or suspend request still
  // ends the turn there); 0, the default, gives the turn at every yield.
  void setTurnSlice(int32_t microseconds);
  // Called on the main thread after each turn of this thread that ends at
  // a yield or sleep, with the microseconds the turn held it (benchmarks);
  // an empty function stops the calls.
  void setTurnObserver(std::function<void(double microseconds)> observer);

  // Called from inside Run(): give the other fibers and the main thread a
  // turn; answers whether it was given (see setTurnSlice). From the main
  // thread: does nothing and answers false.
  static bool yieldNow();
  // Called from inside Run(): sleep at least `ms`, letting the others run.
  // From the main thread: blocks the main thread for `ms`.
  static void sleep(int32_t ms);
  // The thread whose Run() is executing, or nil on the main thread.
  static Thread* current();

  // Runs the fiber scheduler until every thread has ended or `timeoutMs`
  // passed, processing Qt events between turns (tests, shutdown). Answers
  // true when none is left. From inside a thread it answers false at once.
  static bool waitForAll(int32_t timeoutMs);

 protected:
  virtual void Run() = 0;

 private:
  struct Fiber;
  friend struct Fiber;
  friend class ThreadScheduler;
  std::unique_ptr<Fiber> fiber_;
  int32_t priority_ = 5;
};

// A cooperative thread whose Run() is the function it was made with.
class FunctionThread : public Thread {
 public:
  explicit FunctionThread(std::function<void()> body) : body_(std::move(body)) {}
  std::string className() const override { return "FunctionThread"; }

 protected:
  void Run() override { body_(); }

 private:
  std::function<void()> body_;
};

}  // namespace framework
