#pragma once
// Foundation's task over one QProcess: runs the program file at the launch
// path exactly (no shell, no search of PATH) with its arguments as given,
// its standard output and standard error going into the pipes set (one pipe
// for both merges them in the order written), its standard input empty.
//
// A task that is released while its child still runs does not wait for it:
// the process object lives on until the child has ended and reaps it.
#include <QProcess>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace native {

class NSPipe;

class NSTask : public Object {
 public:
  NSTask();
  ~NSTask() override;

  static ClassRecord& classRecord();

  void setLaunchPath(std::string path) { launchPath_ = std::move(path); }
  const std::string& launchPath() const { return launchPath_; }
  // UTF-8 texts, handed to the child unchanged.
  void setArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
  const std::vector<std::string>& arguments() const { return arguments_; }
  // The pipe is retained; nil leaves the stream to the parent's.
  void setStandardOutput(NSPipe* pipe);
  void setStandardError(NSPipe* pipe);

  // Starts the child and returns once it has started. Raises the native
  // exception (NSInvalidArgumentException) with the platform's message when
  // it cannot start, and when the task was launched before.
  void launch();
  bool isRunning();
  // The child's process identifier from its start on; 0 before.
  int32_t processIdentifier() const { return processIdentifier_; }
  // Asks a running child to end (SIGTERM); nothing for a child that has
  // ended or never started.
  void terminate();
  // Blocks until the child has ended, draining its output meanwhile.
  void waitUntilExit();
  // The exit code, or the number of the signal that ended the child. Raises
  // the native exception while the child runs or before a launch.
  int32_t terminationStatus();

 private:
  void connectPipes();
  void abandonProcess();

  std::string launchPath_;
  std::vector<std::string> arguments_;
  Owned<NSPipe> standardOutput_;
  Owned<NSPipe> standardError_;
  QProcess* process_ = nullptr;
  int32_t processIdentifier_ = 0;
  bool launched_ = false;
};

}  // namespace native
