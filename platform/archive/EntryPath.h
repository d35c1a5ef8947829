#pragma once
// The names of archive entries: macOS metadata and the checks an entry
// name passes before it becomes a path.
#include <string>
#include <vector>

namespace archive {

// The "__MACOSX/" tree and AppleDouble "._" files of the macOS archive
// tool (resource forks and extended attributes, which Linux has no use for).
bool isMacMetadataEntry(const std::string& name);

struct EntryPath {
  std::vector<std::string> components;  // at least one
  bool isFolder = false;                // the name ended with "/"
  std::string joined() const;           // the components joined with "/"
};

// The path of an entry relative to the destination; false with the reason
// when the name is absolute, has a ".." component or a NUL, or is empty.
// Empty and "." components are dropped.
bool parseEntryPath(const std::string& name, EntryPath& path, std::string& why);

}  // namespace archive
