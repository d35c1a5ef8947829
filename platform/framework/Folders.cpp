/*
 * Makes folders level by level and flushes a folder's entries to the disk, reporting failure
 * through errno.
 */
#include "platform/framework/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace framework {

bool makeFolderWithParents(const std::string& folder, mode_t mode) {
  // Takes "/a/b" as "/a", then "/a/b"; EEXIST passes here, since the stat after the loop tells
  // whether the last part is a folder.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

bool flushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  // close may change errno.
  errno = error;
  return flushed;
}

}  // namespace framework
