/*
 * Creates missing folders from the top down and remembers each one it made itself, so that the
 * destructor can remove them in reverse, children before parents.
 */
#include "platform/archive/FolderMaker.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace archive {

FolderMaker::~FolderMaker() {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) ::rmdir(it->c_str());
}

bool FolderMaker::makeWithParents(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeWithParents(path.substr(0, slash))) return false;
  // If something else made the folder in the meantime, it is accepted but not recorded, and so
  // never removed here.
  if (::mkdir(path.c_str(), 0777) != 0)
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  made_.push_back(path);
  return true;
}

}  // namespace archive
