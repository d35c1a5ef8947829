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

  std::string className() const override { return "FolderItem"; }

  const std::string& nativePath() const { return path_; }
  // The last path component.
  std::string name() const;
  // The name the user sees (the name; the root is "/").
  std::string displayName() const;
  bool exists() const;
  bool isFolder() const;
  // True for a symbolic link, whatever it points at (or when it dangles).
  bool isAlias() const;
  // access(R_OK), unless a check is injected (tests that run as root).
  bool isReadable() const;
  using ReadableCheck = std::function<bool(const std::string& path)>;
  // Replaces the check isReadable runs; an empty function restores access.
  static void setReadableCheck(ReadableCheck check);
  bool isWriteable() const;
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

  FolderItemPtr parent() const;
  FolderItemPtr child(const std::string& name) const;
  // The child of that name with its chain of links followed: the item the
  // last link leads to. A child that is no link is itself; a dangling or
  // looping link stays the link (still an alias). Names as for child.
  FolderItemPtr childResolvingAliases(const std::string& name) const;
  // The folder's entries sorted by name (byte order), "." and ".." left out.
  std::vector<FolderItemPtr> children() const;
  int32_t count() const { return int32_t(children().size()); }

  // Reads the whole file into `bytes`; false (and `bytes` empty) when it is
  // missing, a folder, unreadable or a read fails.
  bool readContents(std::string& bytes) const;

  // Creates the folder (not its parents); IOException on failure.
  void createAsFolder() const;
  // Removes a file, a link or an empty folder; IOException on failure.
  void remove() const;

  // "file://" URL text, percent-encoded UTF-8, with a trailing slash for a
  // folder.
  std::string urlPath() const;

  bool operator==(const FolderItem& o) const { return path_ == o.path_; }

 private:
  std::string path_;
};

}  // namespace framework
