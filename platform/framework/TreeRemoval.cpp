#include "platform/framework/TreeRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/framework/AtomicFile.h"

namespace framework {

namespace {

std::vector<std::string> namesIn(DIR* dir) {
  std::vector<std::string> names;
  while (struct dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

}  // namespace

bool removeTreeAt(int folderFd, const std::string& name) {
  struct stat info {};
  if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  beforeFileSystemChange("unlink", name);
  if (!S_ISDIR(info.st_mode)) return ::unlinkat(folderFd, name.c_str(), 0) == 0;
  // A folder its owner may not write or search cannot be emptied.
  if ((info.st_mode & 0700) != 0700) ::fchmodat(folderFd, name.c_str(), (info.st_mode & 07777) | 0700, 0);
  int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  for (const std::string& child : namesIn(dir)) ok = removeTreeAt(::dirfd(dir), child) && ok;
  ::closedir(dir);
  beforeFileSystemChange("unlink", name);
  return ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 && ok;
}

bool removeTree(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  bool ok = removeTreeAt(fd, name);
  ::close(fd);
  return ok;
}

}  // namespace framework
