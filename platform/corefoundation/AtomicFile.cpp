#include "platform/corefoundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/framework/PathNames.h"

namespace corefoundation {

namespace {

bool syncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool failAndRemove(const std::string& temporary) {
  int err = errno;
  ::unlink(temporary.c_str());
  errno = err;
  return false;
}

}  // namespace

std::string createTemporarySibling(const std::string& target) {
  std::string pattern = framework::parentPath(target) + "/." + framework::lastPathComponent(target) + ".XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return {};
  // mkstemp makes the file private; give it the mode a new file gets.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  return pattern;
}

bool replaceWithTemporary(const std::string& temporary, const std::string& target) {
  if (!syncPath(temporary, O_RDONLY)) return failAndRemove(temporary);
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::chmod(temporary.c_str(), old.st_mode & 07777);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return failAndRemove(temporary);
  syncPath(framework::parentPath(target), O_RDONLY | O_DIRECTORY);
  return true;
}

std::string replacementTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string target = replacementTarget(path);
  std::string temporary = createTemporarySibling(target);
  if (temporary.empty()) return false;
  int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return failAndRemove(temporary);
  bool written = writeAll(fd, bytes);
  int err = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  errno = err;
  if (!written) return failAndRemove(temporary);
  return replaceWithTemporary(temporary, target);
}

bool isUnwritableTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return true;
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace corefoundation
