/*
 * Represents one file system item by its absolute path and asks the system afresh on each query,
 * so answers follow changes on disk. Copies are built under a hidden temporary name in the
 * destination's folder and then renamed into place without replacing anything, so an unfinished
 * copy does not appear under the final name. A move tries the plain rename first and falls back to
 * copying and removing when the two places are on different file systems. Failing changes raise
 * IOException with the errno, while most queries answer false, zero or empty. Replaceable checks
 * and an injected step fault are process-wide.
 */
#include "platform/framework/FolderItem.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <QStorageInfo>
#include <QString>

#include "platform/framework/AtomicFile.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Folders.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/TreeRemoval.h"
#include "platform/framework/WholeFile.h"

namespace framework {

namespace {

std::string currentFolder() {
  std::string buffer(4096, '\0');
  while (!getcwd(buffer.data(), buffer.size())) {
    // ERANGE means only that the buffer is too small, so it is doubled. Other failures, such as a
    // current folder that was deleted, fall back to the root.
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.c_str());
}

// Absolute, without repeated slashes, without a trailing slash (but "/").
std::string normalisedPath(const std::string& path) {
  // A relative path is put behind the current folder at this moment, so a later change of folder
  // does not affect the item. With "/tmp" as the current folder, "a//b/" becomes "/tmp/a/b". The
  // parts "." and ".." are kept as written.
  std::string absolute = (!path.empty() && path[0] == '/') ? path : currentFolder() + "/" + path;
  std::string result;
  result.reserve(absolute.size());
  for (char c : absolute) {
    if (c == '/' && !result.empty() && result.back() == '/') continue;
    result.push_back(c);
  }
  if (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

// The slash counts as unreserved here so that the separators of a path survive the encoding.
bool isUnreservedURLByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

std::string percentEncoded(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string result;
  // The bytes must be unsigned: a negative char would give a negative index into kHex. A space
  // (0x20) becomes "%20", and each byte of a multi-byte UTF-8 character gets its own "%XX".
  for (unsigned char c : path) {
    if (isUnreservedURLByte(c)) {
      result.push_back(char(c));
    } else {
      result.push_back('%');
      result.push_back(kHex[c >> 4]);
      result.push_back(kHex[c & 15]);
    }
  }
  return result;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool FolderItem::percentDecode(const std::string& text, std::string& decoded) {
  decoded.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: "%41" passes, "%4" does not. On false, decoded holds
    // whatever was decoded so far.
    if (i + 2 >= text.size()) return false;
    int high = hexDigit(text[i + 1]);
    int low = hexDigit(text[i + 2]);
    // "%00" is refused because a NUL byte would cut the path short in the system calls.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
    decoded.push_back(char(high * 16 + low));
    i += 2;
  }
  return true;
}

namespace {

[[noreturn]] void raiseIOError(const char* method, const std::string& what, const std::string& path, int error) {
  throw IOException(std::string(method) + ": cannot " + what + " " + path + ": " + std::strerror(error), error);
}

}  // namespace

FolderItem::FolderItem(const std::string& path) : path_(normalisedPath(path)) {}

FolderItemPtr FolderItem::fromURL(const std::string& url) {
  if (!startsWithIgnoringASCIICase(url, "file://")) return nullptr;
  std::string rest = url.substr(7);
  // Query and fragment are cut off before decoding, so an encoded "%3F" or "%23" stays part of the
  // name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  size_t slash = rest.find('/');
  std::string host = rest.substr(0, slash);
  if (!host.empty() && !equalsIgnoringASCIICase(host, "localhost")) return nullptr;
  std::string path;
  if (!percentDecode(slash == std::string::npos ? "/" : rest.substr(slash), path)) return nullptr;
  return create(path);
}

std::string FolderItem::name() const {
  if (path_ == "/") return std::string();
  return path_.substr(path_.rfind('/') + 1);
}

std::string FolderItem::displayName() const { return path_ == "/" ? "/" : name(); }

bool FolderItem::exists() const {
  struct stat info;
  // lstat looks at the link itself, so a link whose target is gone still exists. isFolder uses
  // stat and answers for the target.
  return lstat(path_.c_str(), &info) == 0;
}

bool FolderItem::isFolder() const {
  struct stat info;
  return stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FolderItem::isVisible() const {
  const std::string itemName = name();
  return itemName.empty() || itemName[0] != '.';
}

bool FolderItem::isAlias() const {
  struct stat info;
  return lstat(path_.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

namespace {

FolderItem::ReadableCheck& readableCheck() {
  static FolderItem::ReadableCheck check;
  return check;
}

}  // namespace

// An installed check replaces the system's answer completely; access is asked only when there is
// none.
bool FolderItem::isReadable() const {
  if (readableCheck()) return readableCheck()(path_);
  return access(path_.c_str(), R_OK) == 0;
}

void FolderItem::setReadableCheck(ReadableCheck check) { readableCheck() = std::move(check); }

bool FolderItem::readContents(std::string& bytes, size_t limit, std::string* why) const {
  return readWholeFile(path_, limit, bytes, why);
}

namespace {

FolderItem::WriteableCheck& writeableCheck() {
  static FolderItem::WriteableCheck check;
  return check;
}

}  // namespace

bool FolderItem::isWriteable() const {
  if (writeableCheck()) return writeableCheck()(path_);
  return access(path_.c_str(), W_OK) == 0;
}

void FolderItem::setWriteableCheck(WriteableCheck check) { writeableCheck() = std::move(check); }

namespace {

// The file system's immutable flag of the item; false when it cannot be
// read (a file system without flags, a special file).
bool hasImmutableFlag(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when the item is a pipe, and O_NOCTTY
  // keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  return known && (flags & FS_IMMUTABLE_FL) != 0;
}

}  // namespace

bool FolderItem::isLocked() const {
  struct stat info;
  if (stat(path_.c_str(), &info) != 0) return false;
  // The owner's write bit is tested whoever runs the program, so this can differ from isWriteable.
  // Links are followed, and a missing item counts as not locked.
  return (info.st_mode & S_IWUSR) == 0 || hasImmutableFlag(path_);
}

int64_t FolderItem::length() const {
  struct stat info;
  if (stat(path_.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return 0;
  return int64_t(info.st_size);
}

double FolderItem::modificationUnixSeconds() const {
  struct stat info;
  // A missing item gives 0, the same value as a file dated at the start of 1970.
  if (stat(path_.c_str(), &info) != 0) return 0;
  return double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) / 1e9;
}

std::string FolderItem::volumeName() const {
  std::string path = path_;
  struct stat info {};
  // Climbs to the nearest ancestor that exists, so an item not yet created still gets a volume.
  // With "/mnt/usb/a" missing, "/mnt/usb/a/b" is answered for "/mnt/usb".
  while (::lstat(path.c_str(), &info) != 0 && path != "/") {
    const size_t slash = path.rfind('/');
    path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
  }
  const QStorageInfo volume(QString::fromStdString(path));
  const QString name = volume.displayName();
  return (name.isEmpty() ? volume.rootPath() : name).toStdString();
}

std::string FolderItem::resolvedPath() const {
  // realpath needs every part of the path to exist and, given a null buffer, allocates the result,
  // which must be freed here.
  char* resolved = ::realpath(path_.c_str(), nullptr);
  if (!resolved) return std::string();
  std::string path(resolved);
  free(resolved);
  return path;
}

// Works on the text of the path alone: the parent of a link is the folder holding the link, not
// that of its target.
FolderItemPtr FolderItem::parent() const {
  if (path_ == "/") return nullptr;
  size_t slash = path_.rfind('/');
  return create(slash == 0 ? "/" : path_.substr(0, slash));
}

FolderItemPtr FolderItem::child(const std::string& name) const {
  // The explicit length 2 makes the NUL part of the searched set; as a plain literal the set would
  // end after the slash. The test keeps a child directly inside this folder.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    throw InvalidArgumentException("FolderItem.child: \"" + name + "\" is not a name inside " + path_);
  }
  return create(path_ == "/" ? "/" + name : path_ + "/" + name);
}

FolderItemPtr FolderItem::childResolvingAliases(const std::string& name) const {
  FolderItemPtr item = child(name);
  if (!item->isAlias()) return item;
  const std::string resolved = item->resolvedPath();
  return resolved.empty() ? item : create(resolved);  // empty: dangling, looping or unreadable on the way
}

std::vector<FolderItemPtr> FolderItem::children() const {
  std::vector<std::string> names;
  if (DIR* folder = opendir(path_.c_str())) {
    while (dirent* entry = readdir(folder)) {
      std::string entryName = entry->d_name;
      if (entryName != "." && entryName != "..") names.push_back(entryName);
    }
    closedir(folder);
  }
  // Sorted by byte value, so "Z" comes before "a"; readdir itself promises no order. A folder that
  // cannot be opened gives an empty list.
  std::sort(names.begin(), names.end());
  std::vector<FolderItemPtr> result;
  result.reserve(names.size());
  for (const std::string& entryName : names) result.push_back(child(entryName));
  return result;
}

void FolderItem::createAsFolder() const {
  beforeFileSystemChange("mkdir", path_);
  if (mkdir(path_.c_str(), 0777) == 0) return;
  // Saved at once, because the stat inside isFolder can overwrite errno. An existing folder, or a
  // link to one, counts as success.
  int error = errno;
  if (error == EEXIST && isFolder()) return;
  raiseIOError("FolderItem.createAsFolder", "create the folder", path_, error);
}

void FolderItem::remove() const {
  struct stat info;
  if (lstat(path_.c_str(), &info) != 0) raiseIOError("FolderItem.remove", "remove", path_, errno);
  beforeFileSystemChange("unlink", path_);
  // Because of the lstat above, a link to a folder is unlinked and its target stays. rmdir takes
  // only an empty folder; a filled one raises.
  int result = S_ISDIR(info.st_mode) ? rmdir(path_.c_str()) : unlink(path_.c_str());
  if (result != 0) raiseIOError("FolderItem.remove", "remove", path_, errno);
}

namespace {

FolderItem::StepFault& stepFault() {
  static FolderItem::StepFault fault;
  return fault;
}

// The injected errno of a step; 0 to go on.
int injectedFault(const char* step, const std::string& path) { return stepFault() ? stepFault()(step, path) : 0; }

// The folder of an absolute path ("/" for an item in the root).
std::string folderOf(const std::string& path) { return parentPath(path); }

// Renames without replacing what is at `to`; answers 0 or an errno. File
// systems without the no-replace rename get a hard link (files) or an
// existence test just before the rename (folders).
int renameWithoutReplacing(const std::string& from, const std::string& to) {
  beforeFileSystemChange("rename", to);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two codes are taken to mean that the no-replace rename is unsupported. Others, such
  // as EEXIST or EXDEV, are final, and moveTo relies on getting EXDEV back.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) {
    // link refuses an existing name in the same step that makes the new one, so nothing can slip
    // in between test and creation.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
    // Other failures, for example on a file system without hard links, go on to the existence test
    // and plain rename.
    if (errno == EEXIST || errno == EXDEV) return errno;
  }
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool copyBytes(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take less than it was given. Of 65536 bytes read it might take 40000, and the next
    // round writes the remaining 25536 from offset 40000.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer + done, size_t(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

// Copies one item to `to`, made exclusively (nothing there is replaced);
// answers 0 or the errno of the failing step. `created` tells whether
// anything was made at `to`.
int copyItem(const std::string& from, const std::string& to, bool& created);

int copyFile(const std::string& from, const std::string& to, const struct stat& info, bool& created) {
  // O_NOFOLLOW makes the open fail if a link has taken the file's place since the lstat in
  // copyItem.
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return errno;
  beforeFileSystemChange("create", to);
  // O_EXCL refuses an existing name, and mode 0600 keeps other users out until the content is
  // complete and the real mode is set.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return error;
  }
  created = true;
  const struct timespec times[2] = {info.st_atim, info.st_mtim};
  // The order matters: writing changes the modification time, so the times are set after the
  // bytes, and fsync comes last to cover content, mode and times.
  bool ok = copyBytes(in, out) && ::fchmod(out, info.st_mode & 07777) == 0 && ::futimens(out, times) == 0 &&
            ::fsync(out) == 0;
  int error = ok ? 0 : errno;
  if (::close(out) != 0 && ok) error = errno;
  ::close(in);
  return error;
}

int copyLink(const std::string& from, const std::string& to, const struct stat& info, bool& created) {
  // One byte more than the reported size reveals a link that grew: for 10 bytes the buffer has 11,
  // and a result of 11 is refused. Some file systems report size 0 for links, hence the 255.
  std::string target(size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
  const ssize_t length = ::readlink(from.c_str(), target.data(), target.size());
  if (length < 0) return errno;
  if (size_t(length) >= target.size()) return ENAMETOOLONG;  // the link grew meanwhile
  target.resize(size_t(length));
  beforeFileSystemChange("symlink", to);
  // The target text is copied unchanged, so a relative link is resolved from its new place.
  if (::symlink(target.c_str(), to.c_str()) != 0) return errno;
  created = true;
  return 0;
}

int copyFolder(const std::string& from, const std::string& to, const struct stat& info, bool& created) {
  beforeFileSystemChange("mkdir", to);
  // Starts with full owner rights so that entries can be made inside even when the source folder
  // is read-only.
  if (::mkdir(to.c_str(), 0700) != 0) return errno;
  created = true;
  DIR* folder = ::opendir(from.c_str());
  if (!folder) return errno;
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(folder)) {
    const std::string entryName = entry->d_name;
    if (entryName != "." && entryName != "..") names.push_back(entryName);
  }
  ::closedir(folder);
  // The names were collected and the folder closed first, so a deep tree does not hold one open
  // folder per level during the recursion.
  for (const std::string& entryName : names) {
    // The inner flag is not passed on: created is already true for this folder, and the caller
    // removes the whole tree on failure.
    bool inner = false;
    if (const int error = copyItem(from + "/" + entryName, to + "/" + entryName, inner)) return error;
  }
  // Mode and times come after the entries, since a read-only mode would block adding them and each
  // added entry changes the folder's modification time.
  const struct timespec times[2] = {info.st_atim, info.st_mtim};
  beforeFileSystemChange("chmod", to);
  if (::chmod(to.c_str(), info.st_mode & 07777) != 0) return errno;
  return ::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int copyItem(const std::string& from, const std::string& to, bool& created) {
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) return errno;
  if (S_ISLNK(info.st_mode)) return copyLink(from, to, info, created);
  if (S_ISREG(info.st_mode)) return copyFile(from, to, info, created);
  if (S_ISDIR(info.st_mode)) return copyFolder(from, to, info, created);
  return EOPNOTSUPP;  // pipes, devices and sockets are not copied
}

// The temporary sibling's name with six random letters or digits.
std::string hiddenTemporaryName(const std::string& name) {
  static std::mt19937 generator{std::random_device{}()};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // sizeof counts the closing NUL: 63 - 2 = 61, so the picks 0 to 61 cover the 62 characters and
  // never the NUL.
  std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
  std::string result = temporarySiblingPattern(name);
  // Overwrites the last six characters, so the pattern must end in six placeholders.
  for (size_t i = result.size() - 6; i < result.size(); ++i) result[i] = kLetters[pick(generator)];
  return result;
}

}  // namespace

void FolderItem::setStepFault(StepFault fault) { stepFault() = std::move(fault); }

FolderItemPtr FolderItem::copyToHiddenTemporaryIn(const FolderItem& folder) const {
  // Starting with EEXIST lets the loop run its first round; afterwards the same value means a name
  // clash and asks for another random name.
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    FolderItemPtr copy = folder.child(hiddenTemporaryName(name().empty() ? "root" : name()));
    bool created = false;
    // Registered before anything is created. On success the name stays held, and the caller must
    // let go of it once the copy is renamed or removed, as copyTo does.
    holdTemporary(copy->nativePath());
    error = injectedFault("create", copy->nativePath());
    if (!error) error = copyItem(path_, copy->nativePath(), created);
    if (!error) return copy;
    // Only what this attempt made is removed; after a name clash the item at that path belongs to
    // someone else.
    if (created) removeTree(copy->nativePath());
    letGoOfTemporary(copy->nativePath());
    if (created && error == EEXIST) error = EIO;  // only a clash of the temporary name is tried again
  }
  raiseIOError("FolderItem.copyToHiddenTemporaryIn", "copy " + path_ + " into", folder.nativePath(), error);
}

void FolderItem::copyTo(const FolderItem& destination) const {
  const FolderItemPtr folder = destination.parent();
  // The root has no parent to hold a temporary copy and always exists, hence EEXIST.
  if (!folder) raiseIOError("FolderItem.copyTo", "copy " + path_ + " to", destination.nativePath(), EEXIST);
  const FolderItemPtr copy = copyToHiddenTemporaryIn(*folder);
  int error = injectedFault("rename", destination.nativePath());
  // The copy lies in the destination's own folder, so this is a rename within one folder and the
  // item appears there complete.
  if (!error) error = renameWithoutReplacing(copy->nativePath(), destination.nativePath());
  // Cleanup comes before the raise below, and the temporary is let go of whether the rename worked
  // or not.
  if (error) removeTree(copy->nativePath());
  letGoOfTemporary(copy->nativePath());
  if (error) {
    raiseIOError("FolderItem.copyTo", "copy " + path_ + " to", destination.nativePath(), error);
  }
  flushFolder(folder->nativePath());
}

void FolderItem::moveTo(const FolderItem& destination) const {
  int error = injectedFault("move", destination.nativePath());
  if (!error) error = renameWithoutReplacing(path_, destination.nativePath());
  if (!error) {
    flushFolder(folderOf(destination.nativePath()));
    // A move between folders changes two of them, so the source's folder is flushed as well.
    if (folderOf(path_) != folderOf(destination.nativePath())) flushFolder(folderOf(path_));
    return;
  }
  // Only EXDEV, a destination on another file system, leads to the copy; other errors raise with
  // the source untouched.
  if (error != EXDEV) raiseIOError("FolderItem.moveTo", "move " + path_ + " to", destination.nativePath(), error);
  copyTo(destination);
  // By now the copy stands at the destination, so a source that cannot be removed is logged and
  // the move still counts as done.
  if (injectedFault("remove", path_) || !removeTree(path_))
    SystemLog::log("FolderItem.moveTo could not remove the moved item " + path_);
}

std::string FolderItem::urlPath() const {
  std::string url = "file://" + percentEncoded(path_);
  if (path_ != "/" && isFolder()) url.push_back('/');
  return url;
}

}  // namespace framework
