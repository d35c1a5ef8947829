#pragma once
// Helpers shared by the tests.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/UnhandledException.h"

namespace testing_support {

// Sets an environment variable (and calls tzset for TZ) for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

// A fresh empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A resources folder and a data folder of the test's own, named by
// MERROWICK_RESOURCES and XDG_DATA_HOME while it lives; both removed after.
class ScopedAppFolders {
 public:
  ScopedAppFolders();
  const std::string& resources() const { return resources_.path(); }
  const std::string& data() const { return data_.path(); }

 private:
  TempDir resources_;
  TempDir data_;
  ScopedEnv resourcesEnv_;
  ScopedEnv dataEnv_;
};

// Processes Qt events until `done` answers true or `timeoutMs` passed.
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// fork(), after Qt's global thread pool has let its threads go: a child
// forked while pool threads live has none of them, and its first parallel
// paint or conversion waits for them forever. Answers fork()'s result.
// A child that encodes or decodes through libvips must be a child part
// instead (ChildProcess.h): libvips' workers cannot be let go.
pid_t forkChild();

// Runs `body` in a child made by forkChild(); answers the child's exit code
// (body's result), -1 when it crashed, or -2 when it ran past `seconds` and
// was killed.
int runInChild(const std::function<int()>& body, int seconds = 120);

// Records what reaches the unhandled-exception hook while it lives (and
// counts it as handled), then puts the previous handler back.
class UnhandledProbe {
 public:
  UnhandledProbe();
  ~UnhandledProbe();
  UnhandledProbe(const UnhandledProbe&) = delete;
  UnhandledProbe& operator=(const UnhandledProbe&) = delete;

  std::vector<std::string> seen;  // "<class name>: <message>"
  std::vector<std::string> classNames;
  std::vector<std::string> messages;

 private:
  framework::UnhandledException::Handler previous_;
};

// The file's bytes; "" when it cannot be read.
std::string readFile(const std::string& path);
// Creates or replaces the file with the bytes.
void writeFile(const std::string& path, const std::string& bytes);

// The folder of the committed test fixtures.
std::string fixturesPath();

// Gives every test program the tests' font set (always), and the offscreen
// platform, the staged resources and the committed fixtures of this build,
// unless the environment names its own.
// Called by each test entry before its application object is made.
void setTestEnvironmentDefaults();

}  // namespace testing_support
