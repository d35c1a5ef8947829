/*
 * Holds the current pair of hooks in two process-wide atomics; installing a new pair hands back
 * the earlier one, so a caller can restore it later.
 */
#include "platform/framework/DispatchScope.h"

#include <atomic>

namespace framework {

namespace {
std::atomic<void* (*)()> enterHook{nullptr};
std::atomic<void (*)(void*)> leaveHook{nullptr};
}  // namespace

DispatchScopeHooks setDispatchScopeHooks(DispatchScopeHooks hooks) {
  DispatchScopeHooks previous = dispatchScopeHooks();
  leaveHook.store(hooks.leave);
  enterHook.store(hooks.enter);
  return previous;
}

DispatchScopeHooks dispatchScopeHooks() { return DispatchScopeHooks{enterHook.load(), leaveHook.load()}; }

}  // namespace framework
