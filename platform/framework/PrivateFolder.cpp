#include "platform/framework/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw IOException("The folder \"" + path + "\" is not private: " + reason);
}

void makeParents(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string parent = path.substr(0, slash);
  struct stat info {};
  if (::stat(parent.c_str(), &info) == 0) return;
  makeParents(parent);
  if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST)
    throw IOException("Unable to make the folder \"" + parent + "\": " + std::strerror(errno));
}

}  // namespace

void makePrivateFolder(const std::string& given) {
  std::string path = given;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) throw IOException("The private folder has no path");
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) throw IOException("Unable to examine the folder \"" + path + "\": " + std::strerror(errno));
    makeParents(path);
    if (::mkdir(path.c_str(), 0700) != 0)
      throw IOException("Unable to make the folder \"" + path + "\": " + std::strerror(errno));
    // The mode asked for is narrowed by the umask only, never widened.
    if (::lstat(path.c_str(), &info) != 0)
      throw IOException("Unable to examine the folder \"" + path + "\": " + std::strerror(errno));
  }
  if (S_ISLNK(info.st_mode)) refuse(path, "it is a symbolic link");
  if (!S_ISDIR(info.st_mode)) refuse(path, "it is not a folder");
  if (info.st_uid != ::geteuid()) refuse(path, "it belongs to another user");
  if ((info.st_mode & 077) != 0) refuse(path, "it is open to group or others");
}

}  // namespace framework
