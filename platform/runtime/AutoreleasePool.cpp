#include <unordered_map>
#include <vector>

#include "platform/framework/DispatchScope.h"
#include "platform/framework/Thread.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

struct FiberPools {
  std::vector<std::vector<Object*>> open;  // innermost last
  std::vector<Object*> base;               // with no pool in place; never drained
};

// Keyed by the running fiber (nil: the main thread). Never destroyed, so
// what sits in a base pool stays reachable until the process ends.
std::unordered_map<const void*, FiberPools>& pools() {
  static auto* all = new std::unordered_map<const void*, FiberPools>;
  return *all;
}

FiberPools& currentPools() { return pools()[framework::Thread::current()]; }

// Every guarded dispatch of the framework (Qt events, timer actions, thread
// entries) runs inside a pool of its own.
void* enterDispatch() { return new AutoreleasePool; }
void leaveDispatch(void* pool) { delete static_cast<AutoreleasePool*>(pool); }
const bool dispatchPoolsInstalled = [] {
  framework::setDispatchScopeHooks(framework::DispatchScopeHooks{&enterDispatch, &leaveDispatch});
  return true;
}();

}  // namespace

Object* autorelease(Object* object) {
  if (!object) return nullptr;
  FiberPools& fiber = currentPools();
  if (fiber.open.empty())
    fiber.base.push_back(object);
  else
    fiber.open.back().push_back(object);
  return object;
}

AutoreleasePool::AutoreleasePool() { currentPools().open.emplace_back(); }

AutoreleasePool::~AutoreleasePool() {
  const void* key = framework::Thread::current();
  // Releasing may autorelease more objects; they join this pool while it
  // drains, and the pool ends once it is empty.
  for (;;) {
    std::vector<Object*> objects;
    objects.swap(pools()[key].open.back());
    if (objects.empty()) break;
    for (Object* object : objects) object->release();
  }
  FiberPools& fiber = pools()[key];
  fiber.open.pop_back();
  if (fiber.open.empty() && fiber.base.empty()) pools().erase(key);
}

size_t AutoreleasePool::depth() {
  auto& all = pools();
  auto it = all.find(framework::Thread::current());
  return it == all.end() ? 0 : it->second.open.size();
}

}  // namespace native
