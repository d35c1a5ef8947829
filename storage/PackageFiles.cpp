/*
 * Puts files, copies and symbolic links into a package folder by building them under a temporary
 * name beside their place and then renaming them over it, so a reader of the path finds the old
 * entry or the new one. Presence is judged with lstat, so a link counts as itself, whatever it
 * leads to. Bytes and copies go through AtomicFile, while links take their own unlink, symlink and
 * rename sequence.
 */
#include "storage/PackageFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/framework/AtomicFile.h"
#include "platform/framework/Folders.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/WholeFile.h"

namespace PackageFiles {

namespace {

// A file copied into a package is read whole; one larger than this is not.
constexpr size_t kLargestCopiedFile = size_t(4) << 30;

// Makes a rename in the folder durable.
void syncFolderOf(const std::string& path) {
  const std::string folder = framework::parentPath(path);
  framework::beforeFileSystemChange("fsync", folder);
  framework::flushFolder(folder);
}

}  // namespace

bool occupied(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool isRealFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Nothing at the path counts as removed and gives true; a real folder is left alone and gives
// false.
bool removeEntry(const std::string& path) {
  if (!occupied(path) || isRealFolder(path)) return !occupied(path);
  framework::beforeFileSystemChange("unlink", path);
  return ::unlink(path.c_str()) == 0;
}

bool ensureRealFolder(const std::string& path) {
  if (isRealFolder(path)) return true;
  if (occupied(path) && !removeEntry(path)) return false;
  framework::beforeFileSystemChange("mkdir", path);
  // A failed mkdir still counts as success when a real folder is there by now, such as one another
  // process made in between.
  return ::mkdir(path.c_str(), 0777) == 0 || isRealFolder(path);
}

framework::AtomicFile writeBeside(const std::string& path, const std::string& bytes) {
  framework::AtomicFile file = framework::AtomicFile::adopt(framework::createTemporarySibling(path), path);
  if (file.isOpen()) file.write(bytes);
  return file;
}

bool replaceWithBytes(const std::string& path, const std::string& bytes) {
  framework::AtomicFile file = writeBeside(path, bytes);
  return file.isOpen() && file.commit();
}

bool readWhole(const std::string& source, std::string& bytes) {
  return framework::readWholeFile(source, kLargestCopiedFile, bytes);
}

bool replaceWithCopy(const std::string& path, const std::string& source) {
  std::string bytes;
  return readWhole(source, bytes) && replaceWithBytes(path, bytes);
}

bool replaceWithLink(const std::string& path, const std::string& destination) {
  // The temporary name is taken by a new empty file, which the link then
  // replaces under the same name.
  const std::string temporary = framework::createTemporarySibling(path);
  if (temporary.empty()) return false;
  framework::beforeFileSystemChange("unlink", temporary);
  ::unlink(temporary.c_str());
  framework::beforeFileSystemChange("symlink", temporary);
  if (::symlink(destination.c_str(), temporary.c_str()) != 0) {
    framework::letGoOfTemporary(temporary);
    return false;
  }
  framework::beforeFileSystemChange("rename", path);
  const bool renamed = ::rename(temporary.c_str(), path.c_str()) == 0;
  // The unlink and the release below may change errno, so the reason the rename failed is kept and
  // put back for the caller.
  const int err = errno;
  if (!renamed) ::unlink(temporary.c_str());
  framework::letGoOfTemporary(temporary);
  if (!renamed) {
    errno = err;
    return false;
  }
  syncFolderOf(path);
  return true;
}

// Peels one temporary layer per round: "..info.plist.AbCdEf.GhIjKl" gives ".info.plist.AbCdEf",
// which gives "info.plist", and there the loop ends.
std::string temporaryStandsFor(const std::string& entry) {
  std::string name = entry;
  bool wasTemporary = false;
  for (std::string inner = framework::temporarySiblingOf(name); !inner.empty();
       inner = framework::temporarySiblingOf(name)) {
    name = inner;
    wasTemporary = true;
  }
  return wasTemporary ? name : std::string();
}

bool isTemporaryOf(const std::string& entry, const std::string& name) {
  return !name.empty() && temporaryStandsFor(entry) == name;
}

}  // namespace PackageFiles
