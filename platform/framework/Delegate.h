#pragma once
// The framework's delegate: a host object that runs a target (usually an
// object's method) and carries its C-callable invoker, so that plug-ins can
// call it as invoker(delegate, arguments...). The handle handed to plug-ins
// is the delegate's address; the plug-in host keeps a locked delegate alive.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/framework/Object.h"
#include "platform/framework/UnhandledException.h"

namespace framework {

class Delegate : public Object {
 public:
  ~Delegate() override;
  Delegate(const Delegate&) = delete;
  Delegate& operator=(const Delegate&) = delete;
  std::string className() const override { return "Delegate"; }

  // A delegate that runs `target`; its invoker is R (*)(void*, Args...).
  template <class R, class... Args>
  static std::shared_ptr<Delegate> create(std::function<R(Args...)> target) {
    auto holder = std::make_shared<std::function<R(Args...)>>(std::move(target));
    return std::shared_ptr<Delegate>(
        new Delegate(reinterpret_cast<void*>(&Delegate::invokeTarget<R, Args...>), std::move(holder)));
  }

  // A delegate bound to an object's method. It refers to the object weakly:
  // once the object has gone, a call does nothing and answers R().
  template <class T, class R, class... Args>
  static std::shared_ptr<Delegate> create(std::weak_ptr<T> object, R (T::*method)(Args...)) {
    return create(std::function<R(Args...)>([object = std::move(object), method](Args... args) -> R {
      if (auto target = object.lock()) return ((*target).*method)(args...);
      return R();
    }));
  }

  // The pointer that plug-ins receive for this delegate.
  void* handle() { return this; }
  // The C function through which the delegate is called.
  void* invoker() const { return invoker_; }

  // The live delegate whose handle this is, or nil.
  static Delegate* fromHandle(const void* handle);

  // Calls the delegate through its invoker, as native code does. R and Args
  // must be those the delegate was made with.
  template <class R, class... Args>
  R invoke(Args... args) {
    return reinterpret_cast<R (*)(void*, Args...)>(invoker_)(handle(), args...);
  }

 private:
  Delegate(void* invoker, std::shared_ptr<void> target);

  // The invoker: runs the target. An exception does not cross into the
  // native caller; it goes to the unhandled-exception handler and the call
  // answers R(). A thread's kill request alone passes through, unreported,
  // so the killed thread unwinds.
  template <class R, class... Args>
  static R invokeTarget(void* delegate, Args... args) {
    auto* self = static_cast<Delegate*>(delegate);
    auto* target = static_cast<std::function<R(Args...)>*>(self->target_.get());
    try {
      return (*target)(args...);
    } catch (const ThreadKillRequest&) {
      throw;
    } catch (...) {
      UnhandledException::report(std::current_exception());
    }
    if constexpr (!std::is_void_v<R>) return R();
  }

  void* invoker_;
  std::shared_ptr<void> target_;
};

using DelegatePtr = std::shared_ptr<Delegate>;

}  // namespace framework
