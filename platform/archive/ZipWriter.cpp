#include "platform/archive/ZipWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/archive/FileSource.h"
#include "platform/archive/ZipHandle.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/SystemLog.h"

namespace archive {

namespace {

// MS-DOS attribute bit of a folder, set beside the Unix mode for tools
// that read only those.
constexpr uint32_t kDOSFolderAttribute = 0x10;

struct PlannedEntry {
  enum class Kind { Folder, File, Link } kind;
  std::string path;       // on disk
  std::string entryName;  // in the archive
  struct stat info;
};

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool known = false;
};

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

class Planner {
 public:
  Planner(ArchiveResult& result, Identity skip) : result_(result), skip_(skip) {}

  void planItem(const std::string& path, const std::string& entryName, const struct stat& info) {
    if (skip_.known && info.st_dev == skip_.device && info.st_ino == skip_.inode) return;
    if (S_ISDIR(info.st_mode)) {
      entries_.push_back({PlannedEntry::Kind::Folder, path, entryName + "/", info});
      planChildren(path, entryName + "/");
    } else if (S_ISREG(info.st_mode)) {
      entries_.push_back({PlannedEntry::Kind::File, path, entryName, info});
    } else if (S_ISLNK(info.st_mode)) {
      entries_.push_back({PlannedEntry::Kind::Link, path, entryName, info});
    } else {
      framework::SystemLog::log("archive::createArchive left out " + path + ": not a file, folder or link");
    }
  }

  std::vector<PlannedEntry>& entries() { return entries_; }

 private:
  void planChildren(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    if (!readNames(folder, names)) return;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      std::string path = folder + "/" + name;
      struct stat info {};
      if (::lstat(path.c_str(), &info) != 0) {
        result_.add(path, std::strerror(errno));
        continue;
      }
      planItem(path, prefix + name, info);
    }
  }

  bool readNames(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
      result_.add(folder, std::strerror(errno));
      return false;
    }
    while (struct dirent* e = ::readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return true;
  }

  ArchiveResult& result_;
  Identity skip_;
  std::vector<PlannedEntry> entries_;
};

void setAttributes(zip_t* zip, zip_int64_t index, const PlannedEntry& entry) {
  uint32_t mode = uint32_t(entry.info.st_mode & (S_IFMT | 0777));
  uint32_t attributes = mode << 16;
  if (entry.kind == PlannedEntry::Kind::Folder) attributes |= kDOSFolderAttribute;
  zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, attributes);
  zip_file_set_mtime(zip, zip_uint64_t(index), entry.info.st_mtime, 0);
}

zip_source_t* linkSource(zip_t* zip, const PlannedEntry& entry, ArchiveResult& result) {
  std::vector<char> text(size_t(std::max<off_t>(entry.info.st_size, 0)) + 256);
  ssize_t n = ::readlink(entry.path.c_str(), text.data(), text.size());
  if (n < 0 || size_t(n) >= text.size()) {
    result.add(entry.path, n < 0 ? std::strerror(errno) : "the link changed while it was read");
    return nullptr;
  }
  void* bytes = std::malloc(size_t(n) ? size_t(n) : 1);
  if (!bytes) {
    result.add(entry.path, std::strerror(ENOMEM));
    return nullptr;
  }
  std::memcpy(bytes, text.data(), size_t(n));
  zip_source_t* source = zip_source_buffer(zip, bytes, zip_uint64_t(n), 1);
  if (!source) std::free(bytes);
  return source;
}

zip_int64_t addEntry(zip_t* zip, const PlannedEntry& entry, ArchiveResult& result) {
  const zip_flags_t flags = ZIP_FL_ENC_UTF_8;
  if (entry.kind == PlannedEntry::Kind::Folder) return zip_dir_add(zip, entry.entryName.c_str(), flags);
  zip_source_t* source = entry.kind == PlannedEntry::Kind::File ? fileSource(zip, entry.path, entry.info, result)
                                                                : linkSource(zip, entry, result);
  if (!source) return -1;
  zip_int64_t index = zip_file_add(zip, entry.entryName.c_str(), source, flags);
  if (index < 0) {
    zip_source_free(source);
    return -1;
  }
  int method = entry.kind == PlannedEntry::Kind::File ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
  zip_set_file_compression(zip, zip_uint64_t(index), method, 0);
  return index;
}

bool addEntries(zip_t* zip, const std::vector<PlannedEntry>& entries, ArchiveResult& result) {
  for (const PlannedEntry& entry : entries) {
    size_t before = result.problems().size();
    zip_int64_t index = addEntry(zip, entry, result);
    if (index < 0) {
      if (result.problems().size() == before) result.add(entry.path, zipErrorText(zip_get_error(zip)));
      return false;
    }
    setAttributes(zip, index, entry);
  }
  return true;
}

bool writeArchive(const std::vector<PlannedEntry>& entries, const std::string& target, ArchiveResult& result) {
  framework::AtomicFile out(target);
  if (!out.isOpen()) {
    result.add(target, std::strerror(out.error()));
    return false;
  }
  std::string error;
  ZipHandle zip(openZip(out.temporaryPath(), ZIP_CREATE | ZIP_TRUNCATE, error));
  bool ok = bool(zip);
  if (!ok) result.add(target, error);
  if (ok) ok = addEntries(zip.get(), entries, result);
  if (ok && !zip.close(error)) {
    if (result.ok()) result.add(target, error);
    ok = false;
  }
  zip.discard();
  if (ok && !out.commit()) {
    if (result.ok()) result.add(target, std::strerror(out.error()));
    ok = false;
  }
  return ok;
}

}  // namespace

ArchiveResult createArchive(const std::string& sourcePath, const std::string& archivePath) {
  ArchiveResult result;
  std::string source = withoutTrailingSlashes(sourcePath);
  std::string target = withoutTrailingSlashes(archivePath);
  struct stat info {};
  if (::lstat(source.c_str(), &info) != 0) {
    result.add(source, std::strerror(errno));
    return result;
  }
  if (source == "/" || framework::lastPathComponent(source).empty()) {
    result.add(source, "the root folder cannot be archived");
    return result;
  }
  struct stat existing {};
  Identity skip;
  if (::stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      result.add(target, "is a folder");
      return result;
    }
    skip = {existing.st_dev, existing.st_ino, true};
  }
  Planner planner(result, skip);
  planner.planItem(source, framework::lastPathComponent(source), info);
  if (!result.ok()) return result;
  if (planner.entries().empty()) {
    result.add(source, "nothing to archive");
    return result;
  }
  writeArchive(planner.entries(), target, result);
  return result;
}

}  // namespace archive
