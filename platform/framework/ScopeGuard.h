#pragma once
// Runs an action when the scope ends, however it ends (a return or an
// exception passing through). The action must not throw.
#include <utility>

namespace framework {

template <class Action>
class ScopeGuard {
 public:
  explicit ScopeGuard(Action action) : action_(std::move(action)) {}
  ~ScopeGuard() { action_(); }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  Action action_;
};

}  // namespace framework
