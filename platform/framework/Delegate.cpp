#include "platform/framework/Delegate.h"

#include <unordered_set>

namespace framework {

namespace {

// Every delegate alive, by handle: plug-ins hand back raw pointers, and only
// these are delegates. Never torn down, so that delegates still locked at
// exit can go in any order.
std::unordered_set<const void*>& liveDelegates() {
  static auto* delegates = new std::unordered_set<const void*>();
  return *delegates;
}

}  // namespace

Delegate::Delegate(void* invoker, std::shared_ptr<void> target) : invoker_(invoker), target_(std::move(target)) {
  liveDelegates().insert(static_cast<const void*>(this));
}

Delegate::~Delegate() { liveDelegates().erase(static_cast<const void*>(this)); }

Delegate* Delegate::fromHandle(const void* handle) {
  if (!handle || !liveDelegates().count(handle)) return nullptr;
  return static_cast<Delegate*>(const_cast<void*>(handle));
}

}  // namespace framework
