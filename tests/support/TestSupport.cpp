/*
 * Carries out the set-up and clean-up that the tests share: environment variables, temporary
 * folders, event processing, forked children and plain file access. The scoped types change
 * something in the constructor and undo it in the destructor, so scopes on the same variable must
 * end in reverse order. Child runs go through forkChild first, and waitForChild then turns the
 * child's end into a result.
 */
#include "tests/support/TestSupport.h"

#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

namespace testing_support {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // had_ tells an unset variable from one set to "", so the destructor knows whether to restore or
  // unset. The value is copied, as setenv may invalidate getenv's pointer.
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
  tzset();
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
  tzset();
}

TempDir::TempDir() {
  QTemporaryDir dir(QDir::tempPath() + "/merrowick-test-XXXXXX");
  // Otherwise the folder would go with this local object, at the end of the constructor; ~TempDir
  // removes it instead.
  dir.setAutoRemove(false);
  path_ = dir.path().toStdString();
}

TempDir::~TempDir() { QDir(QString::fromStdString(path_)).removeRecursively(); }

bool processEventsUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    // done() is asked before the clock, so a condition that already holds succeeds even with a
    // timeout of 0.
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

pid_t forkChild() {
  QThreadPool::globalInstance()->waitForDone();  // also ends the pool's threads
  return ::fork();
}

int runInChild(const std::function<int()>& body, int seconds) {
  pid_t pid = forkChild();
  // _exit skips the exit handlers and static destructors that the child inherited from the parent.
  if (pid == 0) _exit(body());
  return waitForChild(pid, seconds);
}

UnhandledProbe::UnhandledProbe() {
  previous_ = framework::UnhandledException::setHandler([this](const framework::RuntimeException& e) {
    seen.push_back(e.className() + ": " + e.message());
    classNames.push_back(e.className());
    messages.push_back(e.message());
    return true;
  });
}

UnhandledProbe::~UnhandledProbe() { framework::UnhandledException::setHandler(std::move(previous_)); }

ScopedAppFolders::ScopedAppFolders()
    : resourcesEnv_("MERROWICK_RESOURCES", resources_.path().c_str()),
      dataEnv_("XDG_DATA_HOME", data_.path().c_str()) {}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string fixturesPath() {
  const char* env = std::getenv("MERROWICK_FIXTURES");
  return env ? env : MERROWICK_TEST_FIXTURES;
}

void setTestEnvironmentDefaults() {
  // Always the tests' own font set, so that what a test measures or draws
  // never depends on the fonts of the machine.
  setenv("FONTCONFIG_FILE", MERROWICK_TEST_FONTCONFIG, 1);
  // The last argument 0 keeps a value that the environment already has.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("MERROWICK_RESOURCES", MERROWICK_TEST_RESOURCES, 0);
  setenv("MERROWICK_FIXTURES", MERROWICK_TEST_FIXTURES, 0);
}

}  // namespace testing_support
