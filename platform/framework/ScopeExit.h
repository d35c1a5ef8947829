#pragma once
// Work that must run when a scope ends, however it ends.
#include <exception>
#include <utility>

namespace framework {

// Runs `action` when the guard goes: at the end of the scope, and when an
// exception leaves it. dismiss() stops it (for work meant only for the
// failure path). An exception the action raises on the ordinary way out
// reaches the caller; one it raises while another exception is already
// leaving the scope is dropped, so that the first one is the one reported.
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)), exceptionsAtStart_(std::uncaught_exceptions()) {}
  ~ScopeExit() noexcept(false) {
    if (dismissed_) return;
    if (std::uncaught_exceptions() == exceptionsAtStart_) {
      action_();
      return;
    }
    try {
      action_();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the exception already leaving wins
    }
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

  void dismiss() { dismissed_ = true; }

 private:
  Action action_;
  int exceptionsAtStart_;
  bool dismissed_ = false;
};

// Saves a drawing context's state (saveState) and restores it (restoreState)
// when the scope ends, however it ends. `Context` is anything with those
// two members reached through "->", such as a shared context pointer.
template <class Context>
class DrawingStateSaver {
 public:
  explicit DrawingStateSaver(Context context) : restore_(save(std::move(context))) {}

 private:
  struct Restore {
    Context context;
    void operator()() const { context->restoreState(); }
  };
  static Restore save(Context context) {
    context->saveState();
    return Restore{std::move(context)};
  }
  ScopeExit<Restore> restore_;
};

}  // namespace framework
