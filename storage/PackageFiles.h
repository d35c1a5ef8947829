#pragma once
// File-system steps of package writing. Each replaces what is at a path in
// one rename (a link there is replaced, never written through) and calls
// the framework's file-system change hook before each change.
#include <string>

#include "platform/framework/AtomicFile.h"

namespace PackageFiles {

// Something (a file, a folder or a link, dangling or not) is at the path.
bool occupied(const std::string& path);
// A folder, not a link to one, is at the path.
bool isRealFolder(const std::string& path);
// Puts a real folder at the path: a link or a file there is removed first.
// False when no folder is there afterwards.
bool ensureRealFolder(const std::string& path);
// Removes a file or a link at the path (never what a link leads to).
bool removeEntry(const std::string& path);
// Writes the bytes into a new temporary beside the path, to be put there by
// commit(); not open (errno set) when that fails.
framework::AtomicFile writeBeside(const std::string& path, const std::string& bytes);
// Replaces the path with a new file of the bytes.
bool replaceWithBytes(const std::string& path, const std::string& bytes);
// The bytes of the regular file at `source` (a link followed); false when
// it cannot be read whole.
bool readWhole(const std::string& source, std::string& bytes);
// Replaces the path with a copy of the file at `source`.
bool replaceWithCopy(const std::string& path, const std::string& source);
// Replaces the path with a symbolic link holding `destination`.
bool replaceWithLink(const std::string& path, const std::string& destination);
// True for a temporary name the writer makes beside one of `name`
// (".<name>.XXXXXX", also nested).
bool isTemporaryOf(const std::string& entry, const std::string& name);
// The name a temporary stands for ("" for none): ".<name>.XXXXXX" gives
// <name>, nested ones the innermost.
std::string temporaryStandsFor(const std::string& entry);

}  // namespace PackageFiles
