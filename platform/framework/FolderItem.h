#pragma once
// The framework file item: a reference to a file or folder by path. The
// item need not exist.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"

namespace framework {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class FolderItem : public Object {
 public:
  // An absolute path (a relative one is made absolute against the current
  // folder); a trailing slash is dropped except for the root.
  explicit FolderItem(const std::string& path);
  static FolderItemPtr create(const std::string& path) { return std::make_shared<FolderItem>(path); }
  // The item of a "file://" URL; nil for other URLs or bad escapes.
  static FolderItemPtr fromURL(const std::string& url);
  // Decodes the percent escapes of a URL or URL component into `decoded`;
  // false for a "%" without two hex digits and for an escaped NUL byte.
  static bool percentDecode(const std::string& text, std::string& decoded);

  std::string className() const override { return "FolderItem"; }

  const std::string& nativePath() const { return path_; }
  // The last path component.
  std::string name() const;
  // The name the user sees (the name; the root is "/").
  std::string displayName() const;
  bool exists() const;
  // Shown by the file manager: false for a name starting with ".".
  bool isVisible() const;
  bool isFolder() const;
  // True for a symbolic link, whatever it points at (or when it dangles).
  bool isAlias() const;
  // access(R_OK), unless a check is injected (tests that run as root).
  bool isReadable() const;
  using ReadableCheck = std::function<bool(const std::string& path)>;
  // Replaces the check isReadable runs; an empty function restores access.
  static void setReadableCheck(ReadableCheck check);
  // access(W_OK), unless a check is injected (tests that run as root,
  // where access answers true for every file).
  bool isWriteable() const;
  using WriteableCheck = std::function<bool(const std::string& path)>;
  // Replaces the check isWriteable runs; an empty function restores access.
  static void setWriteableCheck(WriteableCheck check);
  // True when the item (its link followed) may not be changed: the owner's
  // write permission is clear or the file system marks it immutable. False
  // for a missing item.
  bool isLocked() const;
  int64_t length() const;
  // Seconds from 1970 UTC of the last change; 0 when the item is missing.
  double modificationUnixSeconds() const;

  // Whether the file manager shows the name's extension. This system has
  // no such flag: it reads true and setting it changes nothing.
  bool extensionVisible() const { return true; }
  void setExtensionVisible(bool /*visible*/) const {}
  // The name of the volume holding the item (through its nearest existing
  // ancestor): the volume's display name, else its mount point.
  std::string volumeName() const;

  // The path with every link on it resolved; "" when the item is missing
  // or a link on the way dangles, loops or cannot be read.
  std::string resolvedPath() const;

  FolderItemPtr parent() const;
  FolderItemPtr child(const std::string& name) const;
  // The child of that name with its chain of links followed: the item the
  // last link leads to. A child that is no link is itself; a dangling or
  // looping link stays the link (still an alias). Names as for child.
  FolderItemPtr childResolvingAliases(const std::string& name) const;
  // The folder's entries sorted by name (byte order), "." and ".." left out.
  std::vector<FolderItemPtr> children() const;
  int32_t count() const { return int32_t(children().size()); }

  // Reads the whole file into `bytes` as readWholeFile does (WholeFile.h):
  // false, `bytes` empty and `why` (when given) saying the reason, when it
  // is missing, not a regular file, larger than `limit` bytes, unreadable,
  // changes length while read or a read fails.
  bool readContents(std::string& bytes, size_t limit, std::string* why = nullptr) const;

  // Creates the folder (not its parents); IOException on failure.
  void createAsFolder() const;
  // Removes a file, a link or an empty folder; IOException on failure.
  void remove() const;

  // Copies the item into `folder` under a new hidden name
  // (".<name>.XXXXXX"): a file with its bytes, a symbolic link as a link
  // (never followed), a folder with everything inside it the same way;
  // modes and modification times are kept and the data is flushed to the
  // disk. Answers the copy, which stays in this process's hand (see
  // holdTemporary) until the caller lets go of it. IOException when any
  // step fails (a pipe, device or socket is refused); nothing of the copy
  // is then left.
  FolderItemPtr copyToHiddenTemporaryIn(const FolderItem& folder) const;
  // Copies the item as above into the folder of `destination`, then renames
  // the complete copy to `destination`. Never replaces an item already
  // there (IOException with EEXIST); on any failure nothing is left at the
  // destination.
  void copyTo(const FolderItem& destination) const;
  // Moves the item to `destination` (its new path), never replacing an item
  // already there (IOException with EEXIST). Within one file system a
  // rename; across file systems a copy as copyToHiddenTemporaryIn makes it
  // beside the destination, renamed into place when complete, after which
  // the source is removed (a source that cannot be removed then is logged,
  // the move stands). IOException when the move fails: the source is then
  // as it was and nothing is left at the destination.
  void moveTo(const FolderItem& destination) const;
  // Tests make the steps of the three operations above fail: when set, the
  // check is asked before each step with the step ("create": a hidden copy
  // in a folder, "move": the rename of moveTo, "rename": a complete copy
  // renamed into place, "remove": moveTo's removal of the copied source)
  // and the path it makes (the source's for "remove"); a non-zero answer
  // is taken as the errno of that step. An empty function stops the checks.
  using StepFault = std::function<int(const std::string& step, const std::string& path)>;
  static void setStepFault(StepFault fault);

  // "file://" URL text, percent-encoded UTF-8, with a trailing slash for a
  // folder.
  std::string urlPath() const;

  bool operator==(const FolderItem& o) const { return path_ == o.path_; }

 private:
  std::string path_;
};

}  // namespace framework
