#pragma once
// Foundation's pipe over the output channels of QProcess: a task writes its
// standard output and/or standard error into it, and the reading handle
// hands out everything written, in the order written. The pipe drains its
// writers as they write (whenever the event loop runs or a task is waited
// for), so a child never blocks on a full pipe.
#include <QByteArray>
#include <QPointer>
#include <QProcess>
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"

namespace native {

class NSFileHandle;

// The bytes of one pipe and the processes that write into it.
class PipeBuffer : public std::enable_shared_from_this<PipeBuffer> {
 public:
  // `process` writes `channel` into this pipe from now on.
  void attachWriter(QProcess* process, QProcess::ProcessChannel channel);
  // Moves what the writers wrote so far into the buffer.
  void drain();
  // Waits until every writer has ended, then answers every byte not read
  // before and empties the buffer.
  QByteArray readToEndOfFile();

 private:
  struct Writer {
    QPointer<QProcess> process;
    QProcess::ProcessChannel channel;
  };
  void drain(const Writer& writer);

  QByteArray bytes_;
  std::vector<Writer> writers_;
};

class NSPipe : public Object {
 public:
  NSPipe();
  ~NSPipe() override;

  static ClassRecord& classRecord();

  // The reading end; the same handle every time, owned by the pipe.
  NSFileHandle* fileHandleForReading();
  const std::shared_ptr<PipeBuffer>& buffer() const { return buffer_; }

 private:
  std::shared_ptr<PipeBuffer> buffer_;
  NSFileHandle* reading_ = nullptr;
};

}  // namespace native
