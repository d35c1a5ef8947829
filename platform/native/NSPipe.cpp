/*
 * Gathers the output of the attached processes in one byte buffer, filled by ready-read signals as
 * output arrives and by a final drain when a reader asks for everything. The pipe's reading handle
 * is built on that same buffer.
 */
#include "platform/native/NSPipe.h"

#include "platform/native/NSFileHandle.h"

namespace native {

void PipeBuffer::attachWriter(QProcess* process, QProcess::ProcessChannel channel) {
  writers_.push_back(Writer{process, channel});
  auto signal =
      channel == QProcess::StandardOutput ? &QProcess::readyReadStandardOutput : &QProcess::readyReadStandardError;
  // The buffer must already be owned by a shared_ptr, or the weak pointer is empty and nothing is
  // drained. Holding it weakly keeps the connection from prolonging the buffer's life.
  QObject::connect(process, signal, process, [pipe = weak_from_this(), writer = writers_.back()] {
    if (auto alive = pipe.lock()) alive->drain(writer);
  });
}

void PipeBuffer::drain(const Writer& writer) {
  // The QPointer turns null once its process is destroyed; bytes drained earlier stay.
  if (!writer.process) return;
  bytes_ += writer.channel == QProcess::StandardOutput ? writer.process->readAllStandardOutput()
                                                       : writer.process->readAllStandardError();
}

void PipeBuffer::drain() {
  for (const Writer& writer : writers_) drain(writer);
}

QByteArray PipeBuffer::readToEndOfFile() {
  // Waits without a time limit, one writer after another.
  for (const Writer& writer : writers_)
    if (writer.process && writer.process->state() != QProcess::NotRunning) writer.process->waitForFinished(-1);
  drain();
  QByteArray all;
  // The swap leaves the buffer empty, so a second call answers only bytes that came later.
  all.swap(bytes_);
  return all;
}

ClassRecord& NSPipe::classRecord() {
  static ClassRecord record{"NSPipe"};
  return record;
}

NSPipe::NSPipe() : Object(&classRecord()), buffer_(std::make_shared<PipeBuffer>()) {}

NSPipe::~NSPipe() {
  if (reading_) reading_->release();
}

NSFileHandle* NSPipe::fileHandleForReading() {
  // The pipe keeps the reference from new and releases it in its destructor.
  if (!reading_) reading_ = new NSFileHandle(buffer_);
  return reading_;
}

}  // namespace native
