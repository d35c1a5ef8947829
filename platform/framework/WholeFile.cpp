/*
 * Reads a regular file into memory in full or not at all. The file is opened first and then
 * examined through its descriptor, so the checks and the reads concern the same file. Each failure
 * goes through refuse, which empties the output so that no partial content is left.
 */
#include "platform/framework/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/framework/ScopeExit.h"

namespace framework {

namespace {

bool refuse(std::string& bytes, std::string* why, const std::string& reason) {
  bytes.clear();
  if (why) *why = reason;
  return false;
}

// Reads up to `count` bytes at `into`; the number read (short only at the
// end of the file), or -1 with errno set.
ssize_t readFully(int fd, char* into, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, into + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return ssize_t(done);
}

}  // namespace

bool readWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string* why) {
  bytes.clear();
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, before fstat can turn it
  // down.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse(bytes, why, path + ": " + std::strerror(errno));
  const ScopeExit closeFile([fd] { ::close(fd); });
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(bytes, why, path + ": " + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return refuse(bytes, why, path + ": is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return refuse(bytes, why, path + ": is not a regular file");
  // Comes before the resize, so the limit also bounds the allocation.
  if (uint64_t(info.st_size) > limit)
    return refuse(bytes, why, path + ": is larger than " + std::to_string(limit) + " bytes");
  bytes.resize(size_t(info.st_size));
  const ssize_t got = readFully(fd, bytes.data(), bytes.size());
  if (got < 0) return refuse(bytes, why, path + ": " + std::strerror(errno));
  char beyond = 0;
  // Asks for one byte past the expected end: getting one means the file grew.
  const ssize_t more = got == ssize_t(bytes.size()) ? readFully(fd, &beyond, 1) : 0;
  if (more < 0) return refuse(bytes, why, path + ": " + std::strerror(errno));
  if (got != ssize_t(bytes.size()) || more != 0) return refuse(bytes, why, path + ": changed length while it was read");
  return true;
}

}  // namespace framework
