/*
 * Implements file streams as a small state machine over a POSIX descriptor. The C-style functions
 * check the stream for NULL, test its status and make the system call, while the shared base
 * object holds the path, descriptor, status and last errno value. A stream moves from not open to
 * open, then to at end, error or closed, and it can be opened only once. Failures are recorded in
 * the object, and the copy-error functions turn them into error objects while the status is still
 * error.
 */
#include "platform/corefoundation/CFStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

template <class T>
T& checked(T* stream, const char* function) {
  if (!stream) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL stream");
  return *stream;
}

// Answers an error only while the status is error. Closing the stream changes that status, so the
// error has to be fetched before the close.
CFErrorRef copyFailure(const FileStreamObject& stream) {
  if (stream.status() != kCFStreamStatusError) return nullptr;
  return CFErrorCreateWithDescription(
      kCFAllocatorDefault, kCFErrorDomainPOSIX, stream.failure(),
      "The operation couldn’t be completed. " + std::string(std::strerror(stream.failure())));
}

}  // namespace

FileStreamObject::FileStreamObject(CFTypeID typeID, std::string path)
    : CFObject(&cfTypeClass(), typeID), path_(std::move(path)) {}

FileStreamObject::~FileStreamObject() {
  if (fd_ >= 0) ::close(fd_);
}

// Works once per stream: after a close or a failed open the status is no longer not-open, and
// further calls answer false without touching the recorded failure.
bool FileStreamObject::open(int flags) {
  if (status_ != kCFStreamStatusNotOpen) return false;
  // The mode matters only when flags contain O_CREAT, and the process umask is taken off it.
  // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
  int fd = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail(errno);
    return false;
  }
  fd_ = fd;
  status_ = kCFStreamStatusOpen;
  return true;
}

void FileStreamObject::close() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting the descriptor makes a second close, or the destructor after a close, harmless to a
  // number the system may have reused.
  fd_ = -1;
  // A stream that was never opened keeps its status and can still be opened; an errored one
  // becomes closed.
  if (status_ != kCFStreamStatusNotOpen) status_ = kCFStreamStatusClosed;
}

// Records the failure but leaves the descriptor open; close or the destructor gives it back.
void FileStreamObject::fail(int err) {
  errno_ = err;
  status_ = kCFStreamStatusError;
}

std::string FileStreamObject::description() const { return CFObject::description() + " " + path_; }

ReadStreamObject::ReadStreamObject(std::string path) : FileStreamObject(CFReadStreamGetTypeID(), std::move(path)) {}
WriteStreamObject::WriteStreamObject(std::string path) : FileStreamObject(CFWriteStreamGetTypeID(), std::move(path)) {}

CFTypeID CFReadStreamGetTypeID() {
  static const CFTypeID id = CFRuntimeRegisterType("CFReadStream");
  return id;
}

CFTypeID CFWriteStreamGetTypeID() {
  static const CFTypeID id = CFRuntimeRegisterType("CFWriteStream");
  return id;
}

std::string filePathOfURL(CFURLRef url) {
  if (!url) return {};
  CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  if (!path) return {};
  // The text is copied out before the path string is released.
  std::string text = CFStringGetUTF8(path);
  CFRelease(path);
  return text;
}

CFReadStreamRef CFReadStreamCreateWithFile(CFAllocatorRef, CFURLRef fileURL) {
  std::string path = filePathOfURL(fileURL);
  return path.empty() ? nullptr : new ReadStreamObject(path);
}

CFWriteStreamRef CFWriteStreamCreateWithFile(CFAllocatorRef, CFURLRef fileURL) {
  std::string path = filePathOfURL(fileURL);
  return path.empty() ? nullptr : new WriteStreamObject(path);
}

bool CFReadStreamOpen(CFReadStreamRef stream) {
  ReadStreamObject& s = checked(stream, "CFReadStreamOpen");
  // Non-blocking, so that a FIFO in place of a file cannot stall the open.
  if (!s.open(O_RDONLY | O_NONBLOCK)) return false;
  struct stat info {};
  bool known = ::fstat(s.descriptor(), &info) == 0;
  // Opening a directory read-only succeeds on POSIX systems, so the file type has to be tested
  // after the open.
  if (!known || !S_ISREG(info.st_mode)) {
    // The errno value is saved first because closing may overwrite it. The order below matters
    // too: close sets the status to closed, and fail then replaces that with error.
    int err = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    s.close();
    s.fail(err);
    return false;
  }
  return true;
}

CFIndex CFReadStreamRead(CFReadStreamRef stream, uint8_t* buffer, CFIndex bufferLength) {
  ReadStreamObject& s = checked(stream, "CFReadStreamRead");
  // The end is remembered, so later reads answer 0 without another system call, even if the file
  // has grown since.
  if (s.status() == kCFStreamStatusAtEnd) return 0;
  if (s.status() != kCFStreamStatusOpen || bufferLength < 0) return -1;
  ssize_t n;
  // A read interrupted by a signal before any byte arrived is simply repeated.
  do n = ::read(s.descriptor(), buffer, size_t(bufferLength));
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    s.fail(errno);
    return -1;
  }
  // A read of zero bytes into an empty buffer says nothing about the end of the file, hence the
  // length test.
  if (n == 0 && bufferLength > 0) s.setStatus(kCFStreamStatusAtEnd);
  return CFIndex(n);
}

void CFReadStreamClose(CFReadStreamRef stream) { checked(stream, "CFReadStreamClose").close(); }

CFStreamStatus CFReadStreamGetStatus(CFReadStreamRef stream) {
  return checked(stream, "CFReadStreamGetStatus").status();
}

CFErrorRef CFReadStreamCopyError(CFReadStreamRef stream) {
  return copyFailure(checked(stream, "CFReadStreamCopyError"));
}

bool CFWriteStreamOpen(CFWriteStreamRef stream) {
  return checked(stream, "CFWriteStreamOpen").open(O_WRONLY | O_CREAT | O_TRUNC);
}

CFIndex CFWriteStreamWrite(CFWriteStreamRef stream, const uint8_t* buffer, CFIndex length) {
  WriteStreamObject& s = checked(stream, "CFWriteStreamWrite");
  if (s.status() != kCFStreamStatusOpen || length < 0) return -1;
  CFIndex done = 0;
  // The system may take fewer bytes than offered, so the rest is offered again: of 10 bytes with 4
  // taken, the next call starts at buffer + 4 with 6 left. A length of 0 makes no call at all.
  while (done < length) {
    ssize_t n = ::write(s.descriptor(), buffer + done, size_t(length - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing sets no errno, so EIO stands in; going on instead could loop
      // forever.
      s.fail(n < 0 ? errno : EIO);
      return -1;
    }
    done += CFIndex(n);
  }
  return length;
}

void CFWriteStreamClose(CFWriteStreamRef stream) { checked(stream, "CFWriteStreamClose").close(); }

CFStreamStatus CFWriteStreamGetStatus(CFWriteStreamRef stream) {
  return checked(stream, "CFWriteStreamGetStatus").status();
}

CFErrorRef CFWriteStreamCopyError(CFWriteStreamRef stream) {
  return copyFailure(checked(stream, "CFWriteStreamCopyError"));
}

// Has to come before CFWriteStreamClose, because a closed stream no longer has the open status and
// answers false.
bool CFWriteStreamSynchronize(CFWriteStreamRef stream) {
  WriteStreamObject& s = checked(stream, "CFWriteStreamSynchronize");
  if (s.status() != kCFStreamStatusOpen) return false;
  if (::fsync(s.descriptor()) != 0) {
    s.fail(errno);
    return false;
  }
  return true;
}

}  // namespace corefoundation
