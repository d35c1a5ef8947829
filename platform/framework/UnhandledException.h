#pragma once
// The one place an exception that nothing caught ends up: the application's
// event dispatch, every timer action and every thread entry run through
// guard(). Until a handler is installed (the error reporter), the exception
// is logged with its stack trace and the program goes on.
#include <exception>
#include <functional>

#include "platform/framework/DispatchScope.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ThreadKillRequest.h"

namespace framework {

namespace UnhandledException {

// Answers true when it handled the exception.
using Handler = std::function<bool(const RuntimeException&)>;

Handler setHandler(Handler handler);
// Hands an exception to the handler (non-framework exceptions are wrapped in
// a RuntimeException carrying their what() text).
void report(std::exception_ptr e);

// Runs `body`, reporting anything it throws. Returns false when it threw.
// A thread's kill request passes through unreported. The body runs inside a
// dispatch scope (DispatchScope.h).
template <class F>
bool guard(F&& body) {
  DispatchScope scope;
  try {
    body();
    return true;
  } catch (const ThreadKillRequest&) {
    throw;
  } catch (...) {
    report(std::current_exception());
    return false;
  }
}

}  // namespace UnhandledException

}  // namespace framework
