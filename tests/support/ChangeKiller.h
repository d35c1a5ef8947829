#pragma once
// Crash tests' count of file-system changes: from the start of a count,
// every change announced through framework::fileSystemChangeHook is
// counted, and the process is killed (SIGKILL) before the chosen one.
#include <signal.h>

#include <string>

#include "platform/framework/AtomicFile.h"

namespace testing_support {

namespace change_killer_detail {
inline long seen = 0;
inline long killBefore = 0;
inline void countOrDie(const char* /*change*/, const std::string& /*path*/) {
  if (++seen == killBefore) ::raise(SIGKILL);
}
}  // namespace change_killer_detail

// Counts the changes from now on, killing the process before change
// `killAt` (never for -1).
inline void startCountingChanges(long killAt) {
  change_killer_detail::seen = 0;
  change_killer_detail::killBefore = killAt;
  framework::fileSystemChangeHook = change_killer_detail::countOrDie;
}

// Ends the count; the changes seen since its start.
inline long stopCountingChanges() {
  framework::fileSystemChangeHook = nullptr;
  return change_killer_detail::seen;
}

}  // namespace testing_support
