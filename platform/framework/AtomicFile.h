#pragma once
// Replacing a file safely: the new content goes into a temporary file in
// the same folder, which is flushed to the disk and renamed over the
// target, so that a failure at any point leaves the old file as it was.
// AtomicFile is the one way the program does it; the functions below are
// short forms of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

class AtomicFile {
 public:
  // Prepares to replace the file at `path`: a symbolic link there is
  // written through to the file it leads to. Makes the temporary file
  // beside that target, with the mode a new file gets. A folder or a
  // special file (pipe, device, socket) at the target is refused. Check
  // isOpen(); error() gives the errno of a failure.
  explicit AtomicFile(const std::string& path);
  // Discards the temporary file unless committed or released.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Takes over `temporary`, made (and written) earlier beside `target`:
  // committing renames it over `target` as it stands (no link is followed).
  static AtomicFile adopt(const std::string& temporary, const std::string& target);
  AtomicFile(AtomicFile&& other) noexcept;

  // The temporary file is there and neither committed nor discarded.
  bool isOpen() const { return !temporary_.empty(); }
  // The file that commit() replaces.
  const std::string& target() const { return target_; }
  // The temporary file, for writers that write by path; "" when not open.
  const std::string& temporaryPath() const { return temporary_; }
  // The errno of the last failure; 0 for none.
  int error() const { return error_; }

  // Appends the bytes to the temporary file. On failure the file is
  // discarded and errno set.
  bool write(const void* data, size_t size);
  bool write(const std::vector<uint8_t>& bytes) { return write(bytes.data(), bytes.size()); }
  bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }

  // Flushes the temporary file to the disk, gives it the permissions of an
  // existing target, renames it over the target and flushes the folder. On
  // failure the temporary file is removed, the target left as it was, errno
  // set and false answered.
  bool commit();
  // Removes the temporary file; the target stays as it was.
  void discard();
  // Lets the temporary file stay as it is, no longer looked after; answers
  // its path.
  std::string release();

 private:
  AtomicFile() = default;
  bool fail();
  void closeDescriptor();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
};

// Crash tests stop the program at chosen moments through this hook: when
// set, it is called before every change this file writer makes on disk
// (create, write, fsync, chmod, rename, unlink), and by the package code
// before its own (mkdir, symlink, unlink, rename). Null in the program.
using FileSystemChangeHook = void (*)(const char* change, const std::string& path);
extern FileSystemChangeHook fileSystemChangeHook;
// Calls the hook when one is set.
inline void beforeFileSystemChange(const char* change, const std::string& path) {
  if (fileSystemChangeHook) fileSystemChangeHook(change, path);
}

// The name of a temporary item made beside the item named `name` (a name,
// not a path): ".<name>.XXXXXX", mkstemp or the caller filling in the six
// "X"; a name longer than 240 bytes is cut there (never inside a
// character), so that the whole stays a valid file name.
std::string temporarySiblingPattern(const std::string& name);
// The name a temporary item's name was made from, as temporarySiblingPattern
// made it (a long name cut); "" when `entry` is no such name.
std::string temporarySiblingOf(const std::string& entry);

// Makes a new, empty, uniquely named temporary file beside `target` itself
// (".<name>.XXXXXX"; a link at the target is not followed, so that
// replaceWithTemporary replaces the link); answers its path, or "" with
// errno set when the folder does not allow it or the target is a folder or
// special file.
std::string createTemporarySibling(const std::string& target);

// Makes a new, empty, uniquely named temporary folder beside `target`
// (".<name>.XXXXXX", with the mode a new folder gets), for content that is
// put in place by a rename when complete; answers its path, or "" with
// errno set.
std::string createTemporaryFolderSibling(const std::string& target);

// True when the entry at `path` is the rest of a write, copy or move that
// did not finish: its name follows the rule of the temporaries made beside
// a file by this writer and by FolderItem's copies (".<name>.XXXXXX", six
// letters or digits), and no writer of this process has it in hand.
bool isLeftoverTemporary(const std::string& path);
// A temporary this process makes and has in hand until it lets go of it
// (renamed into place or removed). The writer here and FolderItem's copies
// do both themselves; code that renames a temporary by other means lets
// go of it after.
void holdTemporary(const std::string& path);
void letGoOfTemporary(const std::string& path);

// Flushes `temporary` to the disk, gives it the permissions of an existing
// target and renames it over the target, then flushes the folder. On
// failure removes the temporary file, sets errno and answers false.
bool replaceWithTemporary(const std::string& temporary, const std::string& target);

// Writes `bytes` through an AtomicFile; false (errno set) when any step fails.
bool writeFileAtomically(const std::string& target, const std::vector<uint8_t>& bytes);
bool writeFileAtomically(const std::string& target, const std::string& bytes);
// Copies the source file's content, read in blocks, through an AtomicFile
// to `target`; false (errno set) when the source cannot be read or any
// step fails, the target then as it was.
bool copyFileAtomically(const std::string& source, const std::string& target);

// The file a write to `path` should replace: the file a symbolic link
// leads to (so that the link stays), else `path` itself.
std::string replacementTarget(const std::string& path);

// True when `path` names something that cannot be replaced by a file: a
// folder, or a file that is read-only (its mode allows nobody to write, or
// this process may not write it).
bool isUnwritableTarget(const std::string& path);

}  // namespace framework
