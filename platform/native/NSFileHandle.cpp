/*
 * Reads a pipe through a PipeBuffer held by shared pointer, so the buffer lives at least as long
 * as the handle.
 */
#include "platform/native/NSFileHandle.h"

#include "platform/native/NSPipe.h"

namespace native {

ClassRecord& NSFileHandle::classRecord() {
  static ClassRecord record{"NSFileHandle"};
  return record;
}

NSFileHandle::NSFileHandle(std::shared_ptr<PipeBuffer> pipe) : Object(&classRecord()), pipe_(std::move(pipe)) {}

QByteArray NSFileHandle::readDataToEndOfFile() { return pipe_->readToEndOfFile(); }

}  // namespace native
