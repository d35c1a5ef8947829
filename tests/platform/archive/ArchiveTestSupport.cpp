/*
 * Prepares input for archive tests and reads the results back, on disk and inside zip files. A
 * folder tree becomes a map from relative path to kind, mode and content, so two trees can be
 * compared as maps. ZipBuilder collects entries through chained calls, and libzip writes them only
 * in close; a builder destroyed before that discards them. The functions that read or change the
 * raw zip bytes therefore need an archive that has been closed.
 */
#include "ArchiveTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/TestSupport.h"

namespace archive_test {

void writeFile(const std::string& path, const std::string& bytes, int mode) {
  testing_support::writeFile(path, bytes);
  ::chmod(path.c_str(), mode_t(mode));
}

std::string readFile(const std::string& path) { return testing_support::readFile(path); }

// mkdir's mode is reduced by the process's umask, so chmod sets the exact one afterwards. A folder
// that already exists just gets the new mode.
void makeFolder(const std::string& path, int mode) {
  ::mkdir(path.c_str(), 0755);
  ::chmod(path.c_str(), mode_t(mode));
}

void makeLink(const std::string& target, const std::string& path) {
  if (::symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("symlink " + path);
}

namespace {

// Entries look like "d755", "f644:content" or "l:target". Links are recorded but not followed,
// since lstat describes the link itself.
void walk(const std::string& root, const std::string& relative, std::map<std::string, std::string>& out) {
  std::string folder = relative.empty() ? root : root + "/" + relative;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  // The names are collected first so that the folder is closed before the recursion, and only one
  // is open at a time.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
  ::closedir(dir);
  for (const std::string& name : names) {
    std::string rel = relative.empty() ? name : relative + "/" + name;
    std::string path = root + "/" + rel;
    struct stat info {};
    ::lstat(path.c_str(), &info);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", unsigned(info.st_mode & 07777));
    if (S_ISDIR(info.st_mode)) {
      out[rel] = std::string("d") + mode;
      walk(root, rel, out);
    } else if (S_ISLNK(info.st_mode)) {
      char text[4096];
      ssize_t n = ::readlink(path.c_str(), text, sizeof text);
      // readlink adds no terminating zero, so the length comes from n; a failure gives an empty
      // target.
      out[rel] = "l:" + std::string(text, size_t(n > 0 ? n : 0));
    } else {
      out[rel] = std::string("f") + mode + ":" + readFile(path);
    }
  }
}

// Zip numbers are little-endian: the bytes 50 4B give 0x4B50. The cast to uint8_t stops bytes
// above 0x7F from being sign-extended.
uint16_t u16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint32_t u32(const std::string& b, size_t at) { return uint32_t(u16(b, at)) | uint32_t(u16(b, at + 2)) << 16; }

}  // namespace

std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> out;
  walk(root, "", out);
  return out;
}

ZipBuilder::ZipBuilder(const std::string& path) {
  int error = 0;
  zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip_) throw std::runtime_error("zip_open " + path);
}

ZipBuilder::~ZipBuilder() {
  if (zip_) zip_discard(zip_);
}

ZipBuilder& ZipBuilder::file(const std::string& name, const std::string& bytes, uint32_t unixMode, bool stored) {
  // libzip reads the data only when the archive is closed and then frees it itself, so it needs
  // its own malloc copy. The extra byte avoids a malloc of size 0 for empty files.
  void* copy = std::malloc(bytes.size() + 1);
  std::memcpy(copy, bytes.data(), bytes.size());
  zip_source_t* source = zip_source_buffer(zip_, copy, bytes.size(), 1);
  zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) throw std::runtime_error("zip_file_add " + name + ": " + zip_strerror(zip_));
  if (unixMode) zip_file_set_external_attributes(zip_, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, unixMode << 16);
  if (stored) zip_set_file_compression(zip_, zip_uint64_t(index), ZIP_CM_STORE, 0);
  return *this;
}

ZipBuilder& ZipBuilder::folder(const std::string& name, uint32_t unixMode) {
  zip_int64_t index = zip_dir_add(zip_, name.c_str(), ZIP_FL_ENC_UTF_8);
  if (index < 0) throw std::runtime_error("zip_dir_add " + name + ": " + zip_strerror(zip_));
  // The Unix mode sits in the upper 16 bits; 0x10 is the DOS folder attribute in the lower ones.
  zip_file_set_external_attributes(zip_, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, unixMode << 16 | 0x10);
  return *this;
}

ZipBuilder& ZipBuilder::link(const std::string& name, const std::string& target) {
  // A zip link is an entry whose mode says symbolic link (0120000) and whose content is the
  // target.
  return file(name, target, 0120777, true);
}

bool ZipBuilder::close() {
  bool ok = zip_close(zip_) == 0;
  // A successful zip_close frees the handle, so the destructor must not discard it again. After a
  // failure it is still open and the destructor does.
  if (ok) zip_ = nullptr;
  return ok;
}

std::vector<RawEntry> rawEntries(const std::string& archivePath) {
  std::string b = readFile(archivePath);
  // The end record is at the tail of the archive, so the search runs backwards.
  size_t end = b.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) throw std::runtime_error("no end of central directory");
  size_t count = u16(b, end + 10);
  size_t at = u32(b, end + 16);
  std::vector<RawEntry> entries;
  for (size_t i = 0; i < count; ++i) {
    if (u32(b, at) != 0x02014b50) throw std::runtime_error("bad central directory");
    RawEntry e;
    e.utf8Flag = (u16(b, at + 8) & 0x0800) != 0;
    // The high byte tells which system made the entry; only for 3, Unix, do the upper attribute
    // bits hold a mode.
    bool unix = (u16(b, at + 4) >> 8) == 3;
    e.unixMode = unix ? u32(b, at + 38) >> 16 : 0;
    size_t nameLength = u16(b, at + 28), extra = u16(b, at + 30), comment = u16(b, at + 32);
    e.name = b.substr(at + 46, nameLength);
    entries.push_back(e);
    // Each header has 46 fixed bytes followed by three parts of varying length.
    at += 46 + nameLength + extra + comment;
  }
  return entries;
}

void clearUTF8Flags(const std::string& archivePath) {
  std::string b = readFile(archivePath);
  size_t end = b.rfind(std::string("PK\x05\x06", 4));
  size_t count = u16(b, end + 10);
  size_t at = u32(b, end + 16);
  for (size_t i = 0; i < count; ++i) {
    // The UTF-8 flag 0x0800 is bit 0x08 of the second flag byte. It stands in both the central and
    // the local header, so both are cleared.
    b[at + 9] = char(uint8_t(b[at + 9]) & ~0x08);
    size_t local = u32(b, at + 42);
    b[local + 7] = char(uint8_t(b[local + 7]) & ~0x08);
    at += 46 + u16(b, at + 28) + u16(b, at + 30) + u16(b, at + 32);
  }
  std::ofstream(archivePath, std::ios::binary | std::ios::trunc) << b;
}

void patchBytes(const std::string& path, const std::string& from, const std::string& to) {
  std::string b = readFile(path);
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // replaced again. In a zip, equal lengths keep the stored offsets right.
  for (size_t at = b.find(from); at != std::string::npos; at = b.find(from, at + to.size()))
    b.replace(at, from.size(), to);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << b;
}

}  // namespace archive_test
