#pragma once
// Removing a folder with everything in it, never following a symbolic
// link: a link is removed, its target stays.
#include <string>

namespace framework {

// The item `name` inside the open folder `folderFd`; true when it is gone
// (or was never there).
bool removeTreeAt(int folderFd, const std::string& name);
// The same by path.
bool removeTree(const std::string& path);

}  // namespace framework
