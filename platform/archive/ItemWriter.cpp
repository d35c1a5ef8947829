/*
 * Creates planned items below the root descriptor, working from descriptors and single names
 * instead of whole paths. write() opens the item's parent and then makes a folder, copies a file
 * or judges and makes a link. Folders start with mode 0700, and finishFolder sets their final mode
 * and time, so it must run after the contents are written. One byte counter runs across all items,
 * so a single writer has to serve the whole archive for the total limit to hold.
 */
#include "platform/archive/ItemWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/archive/LinkTarget.h"
#include "platform/archive/ZipHandle.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/SystemLog.h"

namespace archive {

namespace {

constexpr size_t kChunk = 64 * 1024;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const {
    if (file) zip_fclose(file);
  }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// write() may take only part of the bytes, so the rest is offered again until none is left. A
// result of 0 sets no errno, so EIO is put there for the caller's message.
bool writeAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes += n;
    size -= size_t(n);
  }
  return true;
}

const std::string& lastName(const PlannedItem& item) { return item.path.components.back(); }

struct timespec timesOf(const PlannedItem& item) {
  struct timespec t {};
  t.tv_sec = item.mtime;
  return t;
}

}  // namespace

bool ItemWriter::fail(const PlannedItem& item, const std::string& reason) {
  // Implied folders have no name from the archive and are reported by their path.
  result_.add(item.name.empty() ? item.path.joined() : item.name, reason);
  return false;
}

// Reads errno, so it must be called before anything else can change it.
bool ItemWriter::failErrno(const PlannedItem& item) {
  if (errno == ELOOP) return fail(item, "would be written through a symbolic link");
  if (errno == EEXIST) return fail(item, "would replace an item unpacked before");
  if (errno == ENOTDIR) return fail(item, "would be written inside a file");
  return fail(item, std::strerror(errno));
}

UniqueFd ItemWriter::openParent(const PlannedItem& item) {
  // The walk works on a duplicate, as it replaces its descriptor at each step while `root_` has to
  // stay usable for the next item.
  UniqueFd current(::dup(root_));
  const std::vector<std::string>& c = item.path.components;
  // For "a/b/c.txt" it makes or finds "a" under the root, opens it, then does the same for "b"
  // under "a", and returns the descriptor of "b". An existing name is accepted by mkdirat, but the
  // open that follows insists on a real folder. For a top-level item the loop does not run and the
  // root itself is the parent.
  for (size_t i = 0; current && i + 1 < c.size(); ++i) {
    framework::beforeFileSystemChange("mkdir", c[i]);
    if (::mkdirat(current.get(), c[i].c_str(), 0700) != 0 && errno != EEXIST) return UniqueFd();
    current = UniqueFd(::openat(current.get(), c[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  return current;
}

bool ItemWriter::write(const PlannedItem& item) {
  UniqueFd parent = openParent(item);
  if (!parent) return failErrno(item);
  switch (item.kind) {
    case PlannedItem::Kind::Folder: return makeFolder(item, parent.get());
    case PlannedItem::Kind::File: return writeFile(item, parent.get());
    case PlannedItem::Kind::Link: return writeLink(item, parent.get());
  }
  return false;
}

bool ItemWriter::makeFolder(const PlannedItem& item, int parent) {
  framework::beforeFileSystemChange("mkdir", item.name);
  if (::mkdirat(parent, lastName(item).c_str(), 0700) == 0) return true;
  struct stat info {};
  // A folder made before as the parent of an earlier entry.
  if (errno == EEXIST && ::fstatat(parent, lastName(item).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(info.st_mode))
    return true;
  return failErrno(item);
}

bool ItemWriter::writeFile(const PlannedItem& item, int parent) {
  framework::beforeFileSystemChange("create", item.name);
  // O_EXCL makes an existing name an error, a symbolic link included, so nothing is overwritten.
  // The file stays private to the owner until its data is complete.
  UniqueFd fd(::openat(parent, lastName(item).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return failErrno(item);
  ZipFile file(zip_fopen_index(zip_, item.index, 0));
  if (!file) return fail(item, zipErrorText(zip_get_error(zip_)));
  if (!copyData(item, file.get(), fd.get())) return false;
  // Closing can report an error of its own, so the result counts. release() gives up ownership
  // first, or the deleter would close the file a second time.
  if (zip_fclose(file.release()) != 0) return fail(item, "the entry's data is damaged");
  struct timespec times[2] = {timesOf(item), timesOf(item)};
  // Set after the data, because each write would move the modification time again. fchmod also
  // ignores the umask, so the planned mode arrives unchanged.
  if (::fchmod(fd.get(), item.mode) != 0 || (item.hasMtime && ::futimens(fd.get(), times) != 0)) return failErrno(item);
  // Some file systems report a failed write only on close.
  if (::close(fd.release()) != 0) return failErrno(item);
  return true;
}

bool ItemWriter::copyData(const PlannedItem& item, zip_file_t* file, int fd) {
  std::vector<char> buffer(kChunk);
  for (;;) {
    zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
    if (n < 0) return fail(item, zip_file_strerror(file));
    if (n == 0) return true;
    // Counted before the chunk is written, so the one that passes the limit never reaches the
    // disk. A total exactly at the limit is still accepted.
    written_ += uint64_t(n);
    if (written_ > limits_.maximumBytes)
      return fail(item, "the archive unpacks to more than " + std::to_string(limits_.maximumBytes) + " bytes");
    if (!writeAll(fd, buffer.data(), size_t(n))) return failErrno(item);
  }
}

bool ItemWriter::readLinkText(const PlannedItem& item, std::string& text) {
  ZipFile file(zip_fopen_index(zip_, item.index, 0));
  if (!file) return fail(item, zipErrorText(zip_get_error(zip_)));
  std::vector<char> buffer(kChunk);
  for (;;) {
    zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) return fail(item, zip_file_strerror(file.get()));
    if (n == 0) break;
    text.append(buffer.data(), size_t(n));
    // Tested after each chunk, so an oversized text is dropped early: with the default limit 4096
    // bytes pass and 4097 fail.
    if (text.size() > limits_.maximumLinkLength) return fail(item, "the link text is too long");
  }
  // Link texts draw on the same total as file data.
  written_ += text.size();
  if (written_ > limits_.maximumBytes)
    return fail(item, "the archive unpacks to more than " + std::to_string(limits_.maximumBytes) + " bytes");
  if (zip_fclose(file.release()) != 0) return fail(item, "the entry's data is damaged");
  return true;
}

bool ItemWriter::writeLink(const PlannedItem& item, int parent) {
  std::string text;
  if (!readLinkText(item, text)) return false;
  std::string why;
  // The text is judged before the link exists; only an Inside verdict goes on to symlinkat.
  switch (judgeLinkTarget(item.path, text, why)) {
    case LinkVerdict::Hostile: return fail(item, why);
    case LinkVerdict::Skipped:
      framework::SystemLog::log("archive::extractArchive skipped the link " + printableName(item.name) + " to " +
                                printableName(text) + ": " + why);
      return true;
    case LinkVerdict::Inside: break;
  }
  framework::beforeFileSystemChange("symlink", item.name);
  if (::symlinkat(text.c_str(), parent, lastName(item).c_str()) != 0) return failErrno(item);
  if (item.hasMtime) {
    // AT_SYMLINK_NOFOLLOW gives the time to the link itself and leaves its target alone.
    struct timespec times[2] = {timesOf(item), timesOf(item)};
    ::utimensat(parent, lastName(item).c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  return true;
}

bool ItemWriter::finishFolder(const PlannedItem& item) {
  UniqueFd parent = openParent(item);
  if (!parent) return failErrno(item);
  const char* name = lastName(item).c_str();
  struct stat info {};
  if (::fstatat(parent.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) return failErrno(item);
  framework::beforeFileSystemChange("chmod", item.name);
  // Replaces the working mode 0700, for example with 0755. The planned mode always includes the
  // owner's 0700, so the folder can still be entered afterwards.
  if (::fchmodat(parent.get(), name, item.mode, 0) != 0) return failErrno(item);
  if (item.hasMtime) {
    struct timespec times[2] = {timesOf(item), timesOf(item)};
    ::utimensat(parent.get(), name, times, AT_SYMLINK_NOFOLLOW);
  }
  return true;
}

}  // namespace archive
