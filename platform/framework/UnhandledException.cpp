#include "platform/framework/UnhandledException.h"

#include <mutex>
#include <utility>

#include "platform/framework/SystemLog.h"

namespace framework::UnhandledException {

namespace {

std::mutex& handlerMutex() {
  static std::mutex m;
  return m;
}

Handler& installedHandler() {
  static Handler handler;
  return handler;
}

Handler currentHandler() {
  std::lock_guard<std::mutex> lock(handlerMutex());
  return installedHandler();
}

// What happens when no handler took the exception: its class name and
// message, then the frames recorded when it was made, and the program goes on.
void logException(const RuntimeException& e) {
  SystemLog::log(e.className() + ": " + e.message());
  for (const std::string& frame : e.stack()) SystemLog::log("  " + frame);
}

void deliver(const RuntimeException& e) {
  bool handled = false;
  if (Handler handler = currentHandler()) {
    try {
      handled = handler(e);
    } catch (...) {
      SystemLog::log("UnhandledException.report the handler raised an exception itself");
    }
  }
  if (!handled) logException(e);
}

}  // namespace

Handler setHandler(Handler handler) {
  std::lock_guard<std::mutex> lock(handlerMutex());
  return std::exchange(installedHandler(), std::move(handler));
}

void report(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const RuntimeException& framework) {
    deliver(framework);
  } catch (const std::exception& other) {
    deliver(RuntimeException(other.what()));
  } catch (...) {
    deliver(RuntimeException("an exception of unknown type"));
  }
}

}  // namespace framework::UnhandledException
