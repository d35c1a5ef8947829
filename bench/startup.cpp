// The program's start: `merrowick --quit-after-open` over the staged
// resources against a minimal program of the same Qt modules (this one,
// run with --reference-window) that shows one window holding a web view
// over a local page and quits once the page has loaded. Both run as child
// processes with XDG folders of their own, timed by the wall clock.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "platform/framework/web/WebEngineProcess.h"

extern char** environ;

namespace {

// A folder of its own under /tmp, removed at exit.
std::string benchFolder() {
  static const std::string folder = [] {
    static char path[] = "/tmp/merrowick-bench-startupXXXXXX";
    const char* made = mkdtemp(path);
    std::atexit([] {
      const std::string remove = std::string("rm -rf '") + path + "'";
      if (std::system(remove.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path);
    });
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

// The environment of a child: this one's, with the offscreen platform and
// fresh XDG folders (a new set for every run, as at a first start).
std::vector<std::string> childEnvironment(int run) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string one = *entry;
    if (one.rfind("XDG_", 0) == 0 || one.rfind("HOME=", 0) == 0 || one.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    environment.push_back(one);
  }
  const std::string home = benchFolder() + "/run" + std::to_string(run);
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const std::string folder = home + "/" + name;
    const std::string make = "mkdir -p -m 700 '" + folder + "'";
    if (std::system(make.c_str()) != 0) std::fprintf(stderr, "could not make %s\n", folder.c_str());
    environment.push_back(std::string(name) + "=" + folder);
  }
  environment.push_back("QT_QPA_PLATFORM=offscreen");
  return environment;
}

// Runs the program, its output going nowhere; its exit status, or -1.
int runChild(const std::vector<std::string>& arguments, int run) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = childEnvironment(run);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int runs = 0;

void BM_MerrowickStart(benchmark::State& state) {
  for (auto _ : state)
    if (runChild({MERROWICK_PROGRAM, "--quit-after-open"}, ++runs) != 0) state.SkipWithError("merrowick failed");
}
BENCHMARK(BM_MerrowickStart)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

std::string selfPath;

void BM_WebViewWindowStart(benchmark::State& state) {
  for (auto _ : state)
    if (runChild({selfPath, "--reference-window"}, ++runs) != 0) state.SkipWithError("the reference failed");
}
BENCHMARK(BM_WebViewWindowStart)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference program: one window with a web view over a local page.
int referenceWindow(int argc, char** argv) {
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::KeptUnlessRoot);
  QApplication application(argc, argv);
  const QString page = QString::fromStdString(benchFolder()) + "/page.html";
  QFile file(page);
  if (file.open(QIODevice::WriteOnly)) file.write("<html><body><h1>Cards</h1><p>A shelf.</p></body></html>");
  file.close();
  QWebEngineView view;
  view.resize(1024, 720);
  QObject::connect(&view, &QWebEngineView::loadFinished, &application, [&](bool ok) { application.exit(ok ? 0 : 1); });
  view.load(QUrl::fromLocalFile(page));
  view.show();
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--reference-window") == 0) return referenceWindow(argc, argv);
  selfPath = "/proc/self/exe";
  char resolved[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", resolved, sizeof(resolved) - 1);
  if (length > 0) selfPath.assign(resolved, size_t(length));
  bench::RatioPair start{"BM_MerrowickStart", "BM_WebViewWindowStart", 1.5};
  start.realTime = true;
  return bench::runWithRatios(argc, argv, {start});
}
