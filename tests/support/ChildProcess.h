#pragma once
// Child processes for tests.
//
// A child made by a plain fork() has only the thread that forked: a library
// whose worker threads the parent started (libvips' pool, Qt's pool) waits
// for them forever in the child. A child part runs instead in a fresh start
// of the test program itself (fork, then exec of /proc/self/exe), which runs
// that part alone and exits with its result, before any test runs.
//
// Every wait has a time limit: a child that outlives it is killed, and the
// wait answers kTimedOut.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// A child's body: its arguments in, its exit code (0–255) out.
using ChildPartBody = int (*)(const std::vector<std::string>& args);

// Registers a body under a name, at static initialisation (use the macro).
class ChildPart {
 public:
  ChildPart(const char* name, ChildPartBody body);
};

// Defines a child part `name` whose body sees `args`:
//   MERROWICK_CHILD_PART(SaveVersion) { return save(args[0]) ? 0 : 1; }
#define MERROWICK_CHILD_PART(name)                                                            \
  static int name##ChildBody(const std::vector<std::string>& args);                           \
  static const ::testing_support::ChildPart name##ChildRegistration(#name, &name##ChildBody); \
  static int name##ChildBody([[maybe_unused]] const std::vector<std::string>& args)

constexpr int kCrashed = -1;   // killed by a signal, or could not start
constexpr int kTimedOut = -2;  // killed after the time limit
constexpr int kDefaultChildSeconds = 120;

// Starts the part in a fresh start of this program; answers its pid, or -1.
// With `ready` set, the parent can wait for the child's readyForParent().
pid_t startChildPart(const std::string& name, const std::vector<std::string>& args, bool ready = false);
// Waits until the child started with `ready` calls readyForParent(); false
// when it ended or the time limit passed first.
bool waitUntilReady(pid_t child, int seconds = kDefaultChildSeconds);
// Tells the parent that started this child with `ready` that it may go on;
// does nothing in a child started without it.
void readyForParent();
// Waits for the child: its exit code, kCrashed, or kTimedOut.
int waitForChild(pid_t child, int seconds = kDefaultChildSeconds);
// startChildPart, then waitForChild.
int runChildPart(const std::string& name, const std::vector<std::string>& args, int seconds = kDefaultChildSeconds);

// For each test program's main(), once its application object exists: when
// the program was started for a child part, runs it and answers true with
// its result in `exitCode`; otherwise answers false.
bool runChildPartIfAsked(int argc, char** argv, int& exitCode);

}  // namespace testing_support
