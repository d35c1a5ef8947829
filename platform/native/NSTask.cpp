#include "platform/native/NSTask.h"

#include <unordered_set>

#include "platform/native/NSPipe.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

// The program file itself: a bare name is a file in the working directory,
// never a program found through PATH.
QString programFile(const std::string& path) {
  QString program = QString::fromStdString(path);
  if (!program.isEmpty() && !program.contains('/')) program.prepend("./");
  return program;
}

QStringList argumentList(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return list;
}

}  // namespace

ClassRecord& NSTask::classRecord() {
  static ClassRecord record{"NSTask"};
  return record;
}

NSTask::NSTask() : Object(&classRecord()) {}

NSTask::~NSTask() { abandonProcess(); }

void NSTask::setStandardOutput(NSPipe* pipe) {
  if (pipe) pipe->retain();
  standardOutput_.reset(pipe);
}

void NSTask::setStandardError(NSPipe* pipe) {
  if (pipe) pipe->retain();
  standardError_.reset(pipe);
}

void NSTask::connectPipes() {
  if (standardOutput_ && standardOutput_ == standardError_) {
    process_->setProcessChannelMode(QProcess::MergedChannels);
    standardOutput_->buffer()->attachWriter(process_, QProcess::StandardOutput);
    return;
  }
  if (standardOutput_ && standardError_)
    process_->setProcessChannelMode(QProcess::SeparateChannels);
  else if (standardOutput_)
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  else if (standardError_)
    process_->setProcessChannelMode(QProcess::ForwardedOutputChannel);
  else
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
  if (standardOutput_) standardOutput_->buffer()->attachWriter(process_, QProcess::StandardOutput);
  if (standardError_) standardError_->buffer()->attachWriter(process_, QProcess::StandardError);
}

void NSTask::launch() {
  if (launched_) raiseNativeException(kNSInvalidArgumentException, "task already launched");
  launched_ = true;
  process_ = new QProcess();
  process_->setStandardInputFile(QProcess::nullDevice());
  connectPipes();
  process_->start(programFile(launchPath_), argumentList(arguments_));
  if (!process_->waitForStarted(-1)) {
    std::string message = process_->errorString().toStdString();
    delete process_;  // never started: nothing to end or reap
    process_ = nullptr;
    raiseNativeException(kNSInvalidArgumentException, message);
  }
  processIdentifier_ = int32_t(process_->processId());
}

bool NSTask::isRunning() {
  if (!process_ || process_->state() == QProcess::NotRunning) return false;
  // Takes notice of an end that the event loop has not delivered yet.
  return !process_->waitForFinished(0) && process_->state() != QProcess::NotRunning;
}

void NSTask::terminate() {
  if (isRunning()) process_->terminate();
}

void NSTask::waitUntilExit() {
  if (process_ && process_->state() != QProcess::NotRunning) process_->waitForFinished(-1);
}

int32_t NSTask::terminationStatus() {
  if (!launched_ || isRunning())
    raiseNativeException(kNSInvalidArgumentException, "task not launched or still running");
  return process_ ? int32_t(process_->exitCode()) : 0;
}

namespace {

// Process objects of abandoned children that still run. They outlive their
// task on purpose, until the child ends; kept here so that they stay
// reachable (and visible to leak checkers as such) until then.
std::unordered_set<QProcess*>& abandonedProcesses() {
  static auto* processes = new std::unordered_set<QProcess*>();
  return *processes;
}

}  // namespace

void NSTask::abandonProcess() {
  if (!process_) return;
  QProcess* process = process_;
  process_ = nullptr;
  if (process->state() == QProcess::NotRunning) {
    delete process;
    return;
  }
  // The child still runs: its output is read and dropped, and the process
  // object goes once the child has ended and been reaped.
  process->disconnect();
  QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                   [process] { process->readAllStandardOutput(); });
  QObject::connect(process, &QProcess::readyReadStandardError, process, [process] { process->readAllStandardError(); });
  abandonedProcesses().insert(process);
  QObject::connect(process, &QProcess::finished, process, [process] {
    abandonedProcesses().erase(process);
    process->deleteLater();
  });
}

}  // namespace native
