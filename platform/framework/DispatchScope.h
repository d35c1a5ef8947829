#pragma once
// A scope that the layers above the framework open around every guarded
// dispatch (each Qt event, timer action and thread entry runs inside one):
// the native layer installs hooks that open an autorelease pool on entry
// and drain it on exit. Without hooks the scope does nothing.
namespace framework {

struct DispatchScopeHooks {
  // Answers a token that `leave` gets back.
  void* (*enter)() = nullptr;
  void (*leave)(void* token) = nullptr;
};

// Installs the hooks; answers the previous ones.
DispatchScopeHooks setDispatchScopeHooks(DispatchScopeHooks hooks);
DispatchScopeHooks dispatchScopeHooks();

class DispatchScope {
 public:
  DispatchScope() {
    DispatchScopeHooks hooks = dispatchScopeHooks();
    if (hooks.enter && hooks.leave) {
      leave_ = hooks.leave;
      token_ = hooks.enter();
    }
  }
  ~DispatchScope() {
    if (leave_) leave_(token_);
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  void (*leave_)(void*) = nullptr;
  void* token_ = nullptr;
};

}  // namespace framework
