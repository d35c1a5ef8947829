#pragma once
// Foundation's file handle, as far as the reading end of a pipe goes.
#include <QByteArray>
#include <memory>

#include "platform/runtime/Object.h"

namespace native {

class PipeBuffer;

class NSFileHandle : public Object {
 public:
  explicit NSFileHandle(std::shared_ptr<PipeBuffer> pipe);

  static ClassRecord& classRecord();

  // Every byte written to the pipe and not read before; waits until every
  // writer of the pipe has ended.
  QByteArray readDataToEndOfFile();

 private:
  std::shared_ptr<PipeBuffer> pipe_;
};

}  // namespace native
