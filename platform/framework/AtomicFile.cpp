/*
 * Runs a replacement as a chain: the constructor makes a temporary beside the target, write()
 * fills it, and commit() flushes and renames it, while any failure goes through fail(), which
 * removes it. A non-empty temporary_ is the sign that a replacement is under way, so every route
 * that finishes or gives up empties it. A process-wide, locked set of held paths lets
 * isLeftoverTemporary tell files still being worked on from abandoned ones. Callers read the cause
 * of a failure from errno, which is why cleanup steps save and restore it.
 */
#include "platform/framework/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/framework/Folders.h"
#include "platform/framework/PathNames.h"

namespace framework {

FileSystemChangeHook fileSystemChangeHook = nullptr;

namespace {

bool syncPath(const std::string& path, int flags) {
  beforeFileSystemChange("fsync", path);
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  // close may overwrite errno, so fsync's value is kept across it for the caller to report.
  int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

// Zero when a file may be put at `target`: nothing there, or a regular file.
int refusalOf(const std::string& target) {
  struct stat info {};
  // stat follows links, so the test is about what a link leads to. A target that cannot be
  // examined counts as absent, and a real obstacle then shows up when the temporary is made or
  // renamed.
  if (::stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
}

// The temporary pattern's path beside `target`.
std::string siblingPattern(const std::string& target) {
  return parentPath(target) + "/" + temporarySiblingPattern(lastPathComponent(target));
}

mode_t newMode(mode_t mode) {
  // The umask can only be read by setting it, so it is set to 0 and put straight back. With a
  // umask of 022, mode 0666 becomes 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

mode_t newFileMode() { return newMode(0666); }

// Length of the random part of a temporary's name, after its dot.
constexpr size_t kRandomLetters = 6;

struct HeldTemporaries {
  std::mutex lock;
  std::set<std::string> paths;
};

HeldTemporaries& heldTemporaries() {
  // Built at the first call, so it is ready however early in the program a temporary is made.
  static HeldTemporaries held;
  return held;
}

bool isHeld(const std::string& path) {
  HeldTemporaries& held = heldTemporaries();
  std::lock_guard<std::mutex> guard(held.lock);
  return held.paths.count(path) != 0;
}

// A temporary sibling's name (temporarySiblingOf) whose random part is six
// letters or digits, as mkstemp and mkdtemp make them.
bool hasTemporaryName(const std::string& name) {
  if (temporarySiblingOf(name).empty()) return false;
  // The check above has ensured at least nine bytes, so stepping back six from the end stays
  // inside the name.
  return std::all_of(name.end() - kRandomLetters, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : target_(replacementTarget(path)) {
  if ((error_ = refusalOf(target_)) != 0) {
    errno = error_;
    return;
  }
  std::string pattern = siblingPattern(target_);
  beforeFileSystemChange("create", pattern);
  // mkostemp overwrites the six X in place, so from here on pattern holds the real path.
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  holdTemporary(pattern);
  temporary_ = std::move(pattern);
  // mkstemp makes the file private; give it the mode a new file gets.
  ::fchmod(fd_, newFileMode());
}

AtomicFile AtomicFile::adopt(const std::string& temporary, const std::string& target) {
  AtomicFile file;
  file.target_ = target;
  file.temporary_ = temporary;
  // An empty path gives an object that is not open, whose write() and commit() fail with EBADF.
  // Otherwise fd_ stays -1 and write() opens the file by its path when needed.
  if (!temporary.empty()) holdTemporary(temporary);
  return file;
}

// The source is left with no path and no descriptor, so its destructor neither closes nor unlinks
// what now belongs to the new object. The held set goes by path and needs no change.
AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_) {}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::closeDescriptor() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool AtomicFile::fail() {
  // errno must be taken before discard(), whose calls may change it, and is put back afterwards
  // for the caller.
  error_ = errno;
  discard();
  errno = error_;
  return false;
}

bool AtomicFile::write(const void* data, size_t size) {
  if (!isOpen()) {
    errno = error_ ? error_ : EBADF;
    return false;
  }
  // An adopted temporary has no descriptor yet. O_APPEND puts new bytes after those already
  // written to it.
  if (fd_ < 0) fd_ = ::open(temporary_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd_ < 0) return fail();
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  beforeFileSystemChange("write", temporary_);
  while (done < size) {
    // write may take fewer bytes than asked, so the loop goes on from the count done so far, and a
    // call interrupted by a signal is simply repeated.
    ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A result of 0 sets no errno, so EIO is supplied to keep the failure from carrying a stale
      // code.
      if (n == 0) errno = EIO;
      return fail();
    }
    done += size_t(n);
  }
  return true;
}

bool AtomicFile::commit() {
  if (!isOpen()) {
    errno = error_ ? error_ : EBADF;
    return false;
  }
  // Writers that write by path may have put a new file in the temporary's
  // place: it is flushed by its path.
  const bool closed = fd_ < 0 || ::close(fd_) == 0;
  // Cleared even when close failed, so that discard() does not close the same number again, which
  // may by then belong to another open file.
  fd_ = -1;
  // The content has to reach the disk before the rename; otherwise a crash could leave the
  // target's name on a file with missing data.
  if (!closed || !syncPath(temporary_, O_RDONLY)) return fail();
  struct stat old {};
  // The permissions are copied while the file still has its temporary name, so the target never
  // appears with the wrong ones. With no existing target the mode given at creation stays.
  if (::stat(target_.c_str(), &old) == 0) {
    beforeFileSystemChange("chmod", temporary_);
    ::chmod(temporary_.c_str(), old.st_mode & 07777);
  }
  beforeFileSystemChange("rename", target_);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail();
  letGoOfTemporary(temporary_);
  // From here isOpen() is false, so the destructor leaves the renamed file alone and a second
  // commit() fails with EBADF.
  temporary_.clear();
  beforeFileSystemChange("fsync", parentPath(target_));
  // The rename is an entry in the folder, so the folder needs its own flush. The result has no
  // bearing on the answer, as the new content is already in place.
  flushFolder(parentPath(target_));
  error_ = 0;
  return true;
}

void AtomicFile::discard() {
  closeDescriptor();
  if (temporary_.empty()) return;
  // Keeps the errno of the failure that led here from being replaced by that of unlink.
  int err = errno;
  beforeFileSystemChange("unlink", temporary_);
  ::unlink(temporary_.c_str());
  letGoOfTemporary(temporary_);
  errno = err;
  temporary_.clear();
}

std::string AtomicFile::release() {
  closeDescriptor();
  // The path stays in the held set, so isLeftoverTemporary answers false for it until
  // letGoOfTemporary is called.
  return std::exchange(temporary_, std::string());
}

std::string createTemporarySibling(const std::string& target) {
  struct stat info {};
  // lstat looks at the link itself, so a link is accepted here whatever it leads to.
  if (::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return {};
  }
  std::string pattern = siblingPattern(target);
  beforeFileSystemChange("create", pattern);
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return {};
  holdTemporary(pattern);
  ::fchmod(fd, newFileMode());
  ::close(fd);
  return pattern;
}

std::string temporarySiblingPattern(const std::string& name) {
  constexpr size_t kLongestKept = 240;
  // The dot in front and the seven bytes behind make at most 248 bytes. If a two-byte character
  // occupies bytes 239 and 240, the cut moves back to 239 and drops it whole.
  size_t kept = std::min(name.size(), kLongestKept);
  while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  return "." + name.substr(0, kept) + ".XXXXXX";
}

std::string temporarySiblingOf(const std::string& entry) {
  constexpr size_t kRandomPart = 7;  // ".XXXXXX"
  // The shortest match has nine bytes: ".a.XXXXXX" gives "a". The random part is not checked here;
  // hasTemporaryName does that.
  if (entry.size() <= kRandomPart + 1 || entry.front() != '.' || entry[entry.size() - kRandomPart] != '.') return {};
  return entry.substr(1, entry.size() - kRandomPart - 1);
}

std::string createTemporaryFolderSibling(const std::string& target) {
  std::string pattern = siblingPattern(target);
  beforeFileSystemChange("mkdir", pattern);
  if (!::mkdtemp(pattern.data())) return {};
  holdTemporary(pattern);
  ::chmod(pattern.c_str(), newMode(0777));
  return pattern;
}

bool isLeftoverTemporary(const std::string& path) { return hasTemporaryName(lastPathComponent(path)) && !isHeld(path); }

void holdTemporary(const std::string& path) {
  HeldTemporaries& held = heldTemporaries();
  std::lock_guard<std::mutex> guard(held.lock);
  held.paths.insert(path);
}

void letGoOfTemporary(const std::string& path) {
  HeldTemporaries& held = heldTemporaries();
  std::lock_guard<std::mutex> guard(held.lock);
  held.paths.erase(path);
}

bool replaceWithTemporary(const std::string& temporary, const std::string& target) {
  // Holding a path that is already in the set changes nothing, and commit() takes it out on
  // success and on failure alike.
  return AtomicFile::adopt(temporary, target).commit();
}

bool writeFileAtomically(const std::string& target, const std::vector<uint8_t>& bytes) {
  AtomicFile file(target);
  // The chain stops at the first failing step, and the destructor removes whatever temporary is
  // left.
  return file.isOpen() && file.write(bytes) && file.commit();
}

bool writeFileAtomically(const std::string& target, const std::string& bytes) {
  AtomicFile file(target);
  return file.isOpen() && file.write(bytes) && file.commit();
}

bool copyFileAtomically(const std::string& source, const std::string& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  AtomicFile file(target);
  bool ok = file.isOpen();
  std::vector<char> buffer(1 << 18);
  while (ok) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // 0 is the end of the source; a negative result is a read error, which leaves ok false so
      // that nothing is committed.
      ok = got == 0;
      break;
    }
    ok = file.write(buffer.data(), size_t(got));
  }
  // Holds the errno of whichever step failed, be it opening the temporary, reading or writing,
  // across the close.
  const int readError = errno;
  ::close(in);
  if (!ok) {
    errno = readError;
    return false;
  }
  return file.commit();
}

std::string replacementTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  // realpath fails for a link that leads nowhere, and the link's own path is then the target.
  if (!resolved) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

bool isUnwritableTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return true;
  // Both tests are needed: access lets the superuser write a file whose mode has no write bit,
  // while the mode alone says nothing about this process's rights.
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace framework
