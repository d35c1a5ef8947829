// The sharing helper's start: a "-list" run of ShareAgent for a file against
// starting /bin/true, both as child processes timed by the wall clock.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"

extern char** environ;

namespace {

// Runs the program with the arguments, its output going nowhere; answers
// its exit status, or -1 when it did not run.
int runChild(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A file for the helper to list services for, removed at exit.
const std::string& sharedFileURL() {
  static const std::string url = [] {
    static char path[] = "/tmp/merrowick-bench-shareXXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    std::atexit([] { unlink(path); });
    return std::string("file://") + path;
  }();
  return url;
}

void BM_ShareAgentList(benchmark::State& state) {
  const std::vector<std::string> arguments{SHAREAGENT_PROGRAM, "-list", sharedFileURL()};
  for (auto _ : state) {
    if (runChild(arguments) != 0) state.SkipWithError("ShareAgent -list failed");
  }
}
BENCHMARK(BM_ShareAgentList)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StartTrue(benchmark::State& state) {
  const std::vector<std::string> arguments{"/bin/true"};
  for (auto _ : state) {
    if (runChild(arguments) != 0) state.SkipWithError("/bin/true failed");
  }
}
BENCHMARK(BM_StartTrue)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioPair start{"BM_ShareAgentList", "BM_StartTrue", 10};
  start.realTime = true;
  return bench::runWithRatios(argc, argv, {start});
}
