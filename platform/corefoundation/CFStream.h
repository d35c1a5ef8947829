#pragma once
// Core Foundation read and write streams on files ("file" URLs only).
// A stream is made unopened; Open opens the file (a read stream only a
// regular file; a write stream creates the file or empties it), Close
// closes it. Reads and writes on a stream that is not open fail.
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/CFURL.h"

namespace corefoundation {

enum CFStreamStatus : CFIndex {
  kCFStreamStatusNotOpen = 0,
  kCFStreamStatusOpening = 1,
  kCFStreamStatusOpen = 2,
  kCFStreamStatusReading = 3,
  kCFStreamStatusWriting = 4,
  kCFStreamStatusAtEnd = 5,
  kCFStreamStatusClosed = 6,
  kCFStreamStatusError = 7,
};

// What both kinds share: the file, its descriptor while open, the status
// and the last failure (an errno value).
class FileStreamObject : public CFObject {
 public:
  FileStreamObject(CFTypeID typeID, std::string path);
  ~FileStreamObject() override;
  const std::string& path() const { return path_; }
  CFStreamStatus status() const { return status_; }
  int failure() const { return errno_; }
  int descriptor() const { return fd_; }

  bool open(int flags);
  void close();
  void fail(int err);
  void setStatus(CFStreamStatus status) { status_ = status; }
  std::string description() const override;

 private:
  std::string path_;
  int fd_ = -1;
  CFStreamStatus status_ = kCFStreamStatusNotOpen;
  int errno_ = 0;
};

class ReadStreamObject : public FileStreamObject {
 public:
  explicit ReadStreamObject(std::string path);
};
class WriteStreamObject : public FileStreamObject {
 public:
  explicit WriteStreamObject(std::string path);
};
using CFReadStreamRef = ReadStreamObject*;
using CFWriteStreamRef = WriteStreamObject*;

CFTypeID CFReadStreamGetTypeID();
CFTypeID CFWriteStreamGetTypeID();

// NULL for NULL and for URLs of another scheme than "file".
CFReadStreamRef CFReadStreamCreateWithFile(CFAllocatorRef alloc, CFURLRef fileURL);
CFWriteStreamRef CFWriteStreamCreateWithFile(CFAllocatorRef alloc, CFURLRef fileURL);

// False when the stream was opened before or the file cannot be opened
// (the status is then kCFStreamStatusError).
bool CFReadStreamOpen(CFReadStreamRef stream);
// Bytes read (0 at the end of the file); -1 on failure.
CFIndex CFReadStreamRead(CFReadStreamRef stream, uint8_t* buffer, CFIndex bufferLength);
void CFReadStreamClose(CFReadStreamRef stream);
CFStreamStatus CFReadStreamGetStatus(CFReadStreamRef stream);
// The failure of an errored stream (the caller owns it); NULL otherwise.
CFErrorRef CFReadStreamCopyError(CFReadStreamRef stream);

bool CFWriteStreamOpen(CFWriteStreamRef stream);
// Writes all `length` bytes; answers `length`, or -1 on failure.
CFIndex CFWriteStreamWrite(CFWriteStreamRef stream, const uint8_t* buffer, CFIndex length);
void CFWriteStreamClose(CFWriteStreamRef stream);
CFStreamStatus CFWriteStreamGetStatus(CFWriteStreamRef stream);
CFErrorRef CFWriteStreamCopyError(CFWriteStreamRef stream);
// Ours: flushes what an open stream wrote to the disk (fsync); false on
// failure or when the stream is not open.
bool CFWriteStreamSynchronize(CFWriteStreamRef stream);

// The path of a "file" URL; empty for NULL or another scheme.
std::string filePathOfURL(CFURLRef url);

}  // namespace corefoundation
