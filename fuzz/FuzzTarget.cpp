/*
 * Ends the process on a broken invariant and mutes the system log.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

#include "platform/framework/SystemLog.h"

namespace fuzzing {

void invariantBroken(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: invariant broken: %s\n", target, what.c_str());
  std::fflush(stderr);
  std::abort();
}

void silenceSystemLog() {
  // The static's initialiser runs once, so repeated calls install no further sink.
  static const bool silenced = [] {
    framework::SystemLog::setSink([](const std::string&) {});
    return true;
  }();
  (void)silenced;
}

}  // namespace fuzzing
