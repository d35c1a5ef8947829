#pragma once
// The file manager's Trash and symbolic links, beside its container and
// folder services (NSFileManager.h).
#include <string>

namespace native {

// Moves the item to the freedesktop Trash (the home trash under
// $XDG_DATA_HOME, or the trash at the top of the item's file system), with
// its ".trashinfo" record. False when no trash takes it: the item is then
// never deleted instead. `trashedPath`, when given, receives where it went.
bool moveItemToTrash(const std::string& path, std::string* trashedPath = nullptr);

// Makes a symbolic link at `linkPath` whose text is `destinationPath` as
// given (a full path for a file URL). Answers 0 or the system's error
// number (EEXIST when anything is at the place already).
int createSymbolicLink(const std::string& linkPath, const std::string& destinationPath);

// Adds trashItemAtURL:resultingItemURL:error: and
// createSymbolicLinkAtURL:withDestinationURL:error: to "NSFileManager"
// (registering its own methods first), once; later calls do nothing.
void registerFileManagerServices();

}  // namespace native
