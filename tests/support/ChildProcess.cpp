/*
 * Starts the test program again as a child that runs one registered part, and waits for it with a
 * time limit. The parent passes a flag, the part's name and its arguments on the command line;
 * runChildPartIfAsked in the child looks the name up and runs the body. An optional pipe, its
 * write end named in the environment, lets the child report that it is ready.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace testing_support {

namespace {

constexpr const char* kChildFlag = "--merrowick-child-part";
constexpr const char* kReadyVariable = "MERROWICK_CHILD_READY_FD";

// Built on first use because ChildPart objects in other source files register during static
// initialisation, in no fixed order. It is never deleted, so it cannot vanish before a late user.
std::map<std::string, ChildPartBody>& parts() {
  static auto* table = new std::map<std::string, ChildPartBody>();
  return *table;
}

// The read ends of the ready pipes of the children started with one.
std::map<pid_t, int>& readyPipes() {
  static auto* table = new std::map<pid_t, int>();
  return *table;
}

// Does nothing when the pipe is already closed, so waitUntilReady and waitForChild may both call
// it for one child.
void closeReadyPipe(pid_t child) {
  auto found = readyPipes().find(child);
  if (found == readyPipes().end()) return;
  ::close(found->second);
  readyPipes().erase(found);
}

int decoded(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return kCrashed;
}

}  // namespace

ChildPart::ChildPart(const char* name, ChildPartBody body) {
  if (!parts().emplace(name, body).second) {
    std::fprintf(stderr, "testing_support: two child parts are named %s\n", name);
    std::abort();
  }
}

pid_t startChildPart(const std::string& name, const std::vector<std::string>& args, bool ready) {
  int pipeEnds[2] = {-1, -1};
  // Close-on-exec keeps the write end out of children started later; a copy held there would hide
  // this child's death from waitUntilReady.
  if (ready && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  std::vector<std::string> words{"/proc/self/exe", kChildFlag, name};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into words, which must not change or go away before the exec.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string readyFd = ready ? std::to_string(pipeEnds[1]) : "";
  const pid_t child = ::fork();
  if (child == 0) {
    if (ready) {
      ::fcntl(pipeEnds[1], F_SETFD, 0);  // the write end survives the exec
      ::setenv(kReadyVariable, readyFd.c_str(), 1);
    } else {
      ::unsetenv(kReadyVariable);
    }
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  if (ready) {
    ::close(pipeEnds[1]);
    if (child > 0)
      readyPipes()[child] = pipeEnds[0];
    else
      ::close(pipeEnds[0]);
  }
  return child;
}

bool waitUntilReady(pid_t child, int seconds) {
  auto found = readyPipes().find(child);
  if (found == readyPipes().end()) return false;
  pollfd watched{found->second, POLLIN, 0};
  char byte = 0;
  // A child that dies early closes the pipe: poll wakes up, read returns 0 and the answer is
  // false. Only a byte actually sent gives true.
  const bool ready = ::poll(&watched, 1, seconds * 1000) == 1 && ::read(found->second, &byte, 1) == 1;
  closeReadyPipe(child);
  return ready;
}

void readyForParent() {
  const char* fd = std::getenv(kReadyVariable);
  if (!fd) return;
  const int descriptor = std::atoi(fd);
  const char byte = 'r';
  [[maybe_unused]] const ssize_t written = ::write(descriptor, &byte, 1);
  ::close(descriptor);
  ::unsetenv(kReadyVariable);
}

int waitForChild(pid_t child, int seconds) {
  // A failed start arrives here as -1, which waitpid would take to mean any child.
  if (child <= 0) return kCrashed;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0) {
      closeReadyPipe(child);
      return kCrashed;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      closeReadyPipe(child);
      std::fprintf(stderr, "testing_support: child %d killed after %d s\n", int(child), seconds);
      return kTimedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  closeReadyPipe(child);
  return decoded(status);
}

int runChildPart(const std::string& name, const std::vector<std::string>& args, int seconds) {
  return waitForChild(startChildPart(name, args), seconds);
}

bool runChildPartIfAsked(int argc, char** argv, int& exitCode) {
  if (argc < 3 || std::strcmp(argv[1], kChildFlag) != 0) return false;
  auto found = parts().find(argv[2]);
  // Answers true although nothing ran, so that main() exits with 127 and does not go on to run the
  // whole test suite inside the child.
  if (found == parts().end()) {
    std::fprintf(stderr, "testing_support: no child part named %s\n", argv[2]);
    exitCode = 127;
    return true;
  }
  exitCode = found->second(std::vector<std::string>(argv + 3, argv + argc));
  return true;
}

}  // namespace testing_support
