#pragma once
// Replacing a file safely: the new content goes into a temporary file in
// the same folder, which is flushed to the disk and renamed over the
// target, so that a failure at any point leaves the old file as it was.
#include <cstdint>
#include <string>
#include <vector>

namespace corefoundation {

// Makes a new, empty, uniquely named temporary file beside `target`
// (".<name>.XXXXXX"); answers its path, or "" with errno set when the
// folder does not allow it.
std::string createTemporarySibling(const std::string& target);

// Flushes `temporary` to the disk, gives it the permissions of an existing
// target and renames it over the target, then flushes the folder. On
// failure removes the temporary file, sets errno and answers false.
bool replaceWithTemporary(const std::string& temporary, const std::string& target);

// Both steps around writing `bytes`; false (errno set) when any fails.
bool writeFileAtomically(const std::string& target, const std::vector<uint8_t>& bytes);

// The file a write to `path` should replace: the file a symbolic link
// leads to (so that the link stays), else `path` itself.
std::string replacementTarget(const std::string& path);

// True when `path` names something that cannot be replaced by a file: a
// folder, or a file that is read-only (its mode allows nobody to write, or
// this process may not write it).
bool isUnwritableTarget(const std::string& path);

}  // namespace corefoundation
