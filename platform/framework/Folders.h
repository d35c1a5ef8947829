#pragma once
// Folder steps on the disk by path.
#include <sys/types.h>

#include <string>

namespace framework {

// Makes the folder and every missing folder above it, each with `mode`
// (less the umask). True when the folder is there after, one already there
// included; false, errno set, when a part cannot be made or is no folder.
// Folders made stay made; archive::FolderMaker is the maker that takes its
// folders back when the work that needed them fails.
bool makeFolderWithParents(const std::string& folder, mode_t mode);

// Flushes the folder's entries (names made, renamed or removed in it) to
// the disk; false, errno set, when it cannot be opened or flushed.
bool flushFolder(const std::string& folder);

}  // namespace framework
