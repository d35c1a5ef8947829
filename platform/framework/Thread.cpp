#include "platform/framework/Thread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ThreadKillRequest.h"
#include "platform/framework/UnhandledException.h"

// Under AddressSanitizer every switch between stacks is announced, so that
// it knows which stack runs (exceptions thrown inside a fiber, fake stacks).
#if defined(__SANITIZE_ADDRESS__)
#define MERROWICK_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERROWICK_FIBER_ASAN 1
#endif
#endif
#ifdef MERROWICK_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace framework {

namespace ctx = boost::context;
using Clock = std::chrono::steady_clock;

namespace {

// Room for deep Run() code (parsers, drawing); only touched pages cost memory.
constexpr std::size_t kStackSize = 8 * 1024 * 1024;

// A guarded fixed-size stack that tells where it lies (for the sanitizer) and
// leaves no poisoned shadow behind when it goes.
class FiberStack {
 public:
  FiberStack(const void** bottom, std::size_t* size) : bottom_(bottom), size_(size) {}

  ctx::stack_context allocate() {
    ctx::stack_context stack = stack_.allocate();
    *bottom_ = static_cast<char*>(stack.sp) - stack.size;
    *size_ = stack.size;
    return stack;
  }

  void deallocate(ctx::stack_context& stack) noexcept {
#ifdef MERROWICK_FIBER_ASAN
    ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(stack.sp) - stack.size, stack.size);
#endif
    stack_.deallocate(stack);
  }

 private:
  ctx::protected_fixedsize_stack stack_{kStackSize};
  const void** bottom_;
  std::size_t* size_;
};

}  // namespace

struct Thread::Fiber {
  ctx::fiber context;    // the suspended fiber, as the scheduler holds it
  ctx::fiber caller;     // inside the fiber: the context to switch back to
  bool started = false;  // from start() until Run() has ended
  bool killRequested = false;
  bool suspendRequested = false;
  bool sleeping = false;
  Clock::time_point wakeAt;
  std::chrono::microseconds turnSlice{0};
  Clock::time_point turnStarted;  // of the turn running now
  std::function<void(double)> turnObserver;
  std::shared_ptr<Object> keepAlive;  // while running, for shared owners

  // Stack bounds and the sanitizer's fake stack of this fiber and its caller.
  const void* stackBottom = nullptr;
  std::size_t stackSize = 0;
  const void* callerBottom = nullptr;
  std::size_t callerSize = 0;
  void* fakeStack = nullptr;

  bool runnable(Clock::time_point now) const {
    if (killRequested) return true;
    if (suspendRequested) return false;
    return !sleeping || now >= wakeAt;
  }
};

// Resumes the fibers from a single-shot Qt timer of the main thread; one
// round gives every runnable thread one turn, in the order they started.
class ThreadScheduler {
 public:
  static ThreadScheduler& instance() {
    static ThreadScheduler scheduler;
    return scheduler;
  }

  Thread* current() const { return current_; }
  bool empty() const { return threads_.empty(); }

  void add(Thread* thread) {
    threads_.push_back(thread);
    wake();
  }

  bool contains(const Thread* thread) const {
    return std::find(threads_.begin(), threads_.end(), thread) != threads_.end();
  }

  bool anyRunnable(Clock::time_point now) const {
    return std::any_of(threads_.begin(), threads_.end(), [now](const Thread* t) { return t->fiber_->runnable(now); });
  }

  void runRound() {
    // Not inside a turn: a thread that processes events gets no nested round.
    if (inRound_ || current_) return;
    inRound_ = true;
    const std::vector<Thread*> round = threads_;
    for (Thread* thread : round)
      if (contains(thread) && thread->fiber_->runnable(Clock::now())) resume(thread);
    inRound_ = false;
    wake();
  }

  // Arms the timer for the next due turn.
  void wake() {
    QTimer* timer = ensureTimer();
    if (!timer) return;
    const Clock::time_point now = Clock::now();
    if (threads_.empty()) {
      timer->stop();
    } else if (anyRunnable(now)) {
      timer->start(0);
    } else if (auto due = nextWake()) {
      auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*due - now).count() + 1;
      timer->start(int(std::clamp<long long>(wait, 1, 24LL * 3600 * 1000)));
    } else {
      timer->stop();  // every thread is suspended
    }
  }

  // Switches into the thread's fiber until it yields or ends.
  void resume(Thread* thread) {
    Thread::Fiber& fiber = *thread->fiber_;
    Thread* previous = std::exchange(current_, thread);
    fiber.turnStarted = Clock::now();
#ifdef MERROWICK_FIBER_ASAN
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, fiber.stackBottom, fiber.stackSize);
#endif
    fiber.context = std::move(fiber.context).resume();
#ifdef MERROWICK_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    current_ = previous;
    if (fiber.turnObserver && fiber.context)
      fiber.turnObserver(std::chrono::duration<double, std::micro>(Clock::now() - fiber.turnStarted).count());
    if (!fiber.context) finish(thread);
  }

  // Inside a fiber: gives the turn back to whoever resumed it.
  static void switchOut(Thread::Fiber& fiber) {
#ifdef MERROWICK_FIBER_ASAN
    __sanitizer_start_switch_fiber(&fiber.fakeStack, fiber.callerBottom, fiber.callerSize);
#endif
    fiber.caller = std::move(fiber.caller).resume();
#ifdef MERROWICK_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fiber.fakeStack, &fiber.callerBottom, &fiber.callerSize);
#endif
  }

  // Inside a fiber: a yield point, where a killed thread ends.
  static void yieldTurn(Thread::Fiber& fiber) {
    if (fiber.killRequested) {
      if (std::uncaught_exceptions() > 0) return;  // already unwinding
      throw ThreadKillRequest{};
    }
    switchOut(fiber);
    if (fiber.killRequested && std::uncaught_exceptions() == 0) throw ThreadKillRequest{};
  }

  static ctx::fiber makeFiber(Thread* thread) {
    Thread::Fiber* fiber = thread->fiber_.get();
    return ctx::fiber(std::allocator_arg, FiberStack(&fiber->stackBottom, &fiber->stackSize),
                      [thread, fiber](ctx::fiber&& caller) {
                        fiber->caller = std::move(caller);
#ifdef MERROWICK_FIBER_ASAN
                        __sanitizer_finish_switch_fiber(nullptr, &fiber->callerBottom, &fiber->callerSize);
#endif
                        if (!fiber->killRequested) UnhandledException::guard([thread] { runGuarded(thread); });
#ifdef MERROWICK_FIBER_ASAN
                        // This fiber ends: its fake stack goes with it.
                        __sanitizer_start_switch_fiber(nullptr, fiber->callerBottom, fiber->callerSize);
#endif
                        return std::move(fiber->caller);
                      });
  }

 private:
  ThreadScheduler() = default;

  static void runGuarded(Thread* thread) {
    try {
      thread->Run();
    } catch (const ThreadKillRequest&) {
      // killed: ends quietly
    }
  }

  // The thread's Run() has ended; dropping the scheduler's reference may
  // destroy the thread.
  void finish(Thread* thread) {
    threads_.erase(std::remove(threads_.begin(), threads_.end(), thread), threads_.end());
    Thread::Fiber& fiber = *thread->fiber_;
    fiber.started = false;
    fiber.killRequested = fiber.suspendRequested = fiber.sleeping = false;
    std::shared_ptr<Object> keepAlive = std::move(fiber.keepAlive);
  }

  std::optional<Clock::time_point> nextWake() const {
    std::optional<Clock::time_point> due;
    for (const Thread* t : threads_) {
      const Thread::Fiber& f = *t->fiber_;
      if (f.sleeping && !f.suspendRequested && (!due || f.wakeAt < *due)) due = f.wakeAt;
    }
    return due;
  }

  QTimer* ensureTimer() {
    if (!timer_ && QCoreApplication::instance()) {
      timer_ = new QTimer(QCoreApplication::instance());
      timer_->setSingleShot(true);
      timer_->setTimerType(Qt::PreciseTimer);
      QObject::connect(timer_.data(), &QTimer::timeout, timer_.data(), [this] { runRound(); });
    }
    return timer_.data();
  }

  std::vector<Thread*> threads_;  // running threads in the order they started
  Thread* current_ = nullptr;
  bool inRound_ = false;
  QPointer<QTimer> timer_;
};

Thread::Thread() : fiber_(std::make_unique<Fiber>()) {}

Thread::~Thread() {
  if (!fiber_->started) return;
  ThreadScheduler& scheduler = ThreadScheduler::instance();
  if (scheduler.current() == this) {
    SystemLog::log("Thread.Destructor a thread cannot be destroyed from its own Run");
    std::abort();
  }
  // Unwind Run() on its own stack before the stack goes.
  fiber_->killRequested = true;
  while (fiber_->started) scheduler.resume(this);
}

void Thread::start() {
  if (fiber_->started) throw RuntimeException("Thread.Start the thread is already running");
  Fiber& fiber = *fiber_;
  fiber.killRequested = fiber.suspendRequested = fiber.sleeping = false;
  fiber.context = ThreadScheduler::makeFiber(this);
  fiber.started = true;
  fiber.keepAlive = weak_from_this().lock();
  ThreadScheduler::instance().add(this);
}

Thread::State Thread::state() const {
  const Fiber& fiber = *fiber_;
  if (!fiber.started) return State::NotRunning;
  if (fiber.suspendRequested) return State::Suspended;
  if (fiber.sleeping) return State::Sleeping;
  return State::Running;
}

void Thread::kill() {
  if (!fiber_->started) return;
  fiber_->killRequested = true;
  ThreadScheduler::instance().wake();
}

void Thread::suspend() {
  if (!fiber_->started) return;
  fiber_->suspendRequested = true;
  if (current() == this) yieldNow();
}

void Thread::resume() {
  if (!fiber_->suspendRequested) return;
  fiber_->suspendRequested = false;
  ThreadScheduler::instance().wake();
}

void Thread::setTurnSlice(int32_t microseconds) {
  fiber_->turnSlice = std::chrono::microseconds(std::max(microseconds, 0));
}

void Thread::setTurnObserver(std::function<void(double)> observer) { fiber_->turnObserver = std::move(observer); }

bool Thread::yieldNow() {
  Thread* thread = current();
  if (!thread) return false;
  Fiber& fiber = *thread->fiber_;
  const bool turnGoesOn = fiber.turnSlice.count() > 0 && !fiber.killRequested && !fiber.suspendRequested &&
                          Clock::now() - fiber.turnStarted < fiber.turnSlice;
  if (turnGoesOn) return false;
  ThreadScheduler::yieldTurn(fiber);
  return true;
}

void Thread::sleep(int32_t ms) {
  const auto duration = std::chrono::milliseconds(std::max<int32_t>(ms, 0));
  Thread* thread = current();
  if (!thread) {
    std::this_thread::sleep_for(duration);
    return;
  }
  Fiber& fiber = *thread->fiber_;
  fiber.sleeping = true;
  fiber.wakeAt = Clock::now() + duration;
  struct Awake {
    Fiber& fiber;
    ~Awake() { fiber.sleeping = false; }
  } awake{fiber};
  ThreadScheduler::yieldTurn(fiber);
}

Thread* Thread::current() { return ThreadScheduler::instance().current(); }

bool Thread::waitForAll(int32_t timeoutMs) {
  ThreadScheduler& scheduler = ThreadScheduler::instance();
  if (scheduler.current()) return false;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max<int32_t>(timeoutMs, 0));
  while (!scheduler.empty()) {
    if (Clock::now() >= deadline) return false;
    scheduler.runRound();
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!scheduler.empty() && !scheduler.anyRunnable(Clock::now()))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace framework
