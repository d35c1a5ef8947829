#include "platform/framework/TextOutputStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

[[noreturn]] void raise(const std::string& what, int error) {
  throw IOException(what + ": " + std::strerror(error), error);
}

}  // namespace

TextOutputStream TextOutputStream::append(const FolderItemPtr& file) {
  if (!file) throw NilObjectException("TextOutputStream.Append no file item");
  const int descriptor = ::open(file->nativePath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) raise("TextOutputStream.Append " + file->nativePath(), errno);
  return TextOutputStream(descriptor);
}

TextOutputStream::TextOutputStream(TextOutputStream&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

TextOutputStream::~TextOutputStream() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void TextOutputStream::write(const std::string& bytes) {
  if (descriptor_ < 0) throw IOException("TextOutputStream.Write the stream is closed", EBADF);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) raise("TextOutputStream.Write", written < 0 ? errno : EIO);
    done += size_t(written);
  }
}

void TextOutputStream::close() {
  if (descriptor_ < 0) return;
  const int descriptor = std::exchange(descriptor_, -1);
  if (::close(descriptor) != 0 && errno != EINTR) raise("TextOutputStream.Close", errno);
}

}  // namespace framework
