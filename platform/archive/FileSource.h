#pragma once
// A libzip source that reads a regular file when the archive is written:
// it opens the file then (never through a symbolic link), delivers exactly
// the size seen when the tree was walked, and records a failure as a
// problem naming the file.
#include <sys/stat.h>
#include <zip.h>

#include <string>

#include "platform/archive/ArchiveResult.h"

namespace archive {

// `result` must outlive the archive's close. nullptr when libzip refuses.
zip_source_t* fileSource(zip_t* zip, const std::string& path, const struct stat& info, ArchiveResult& result);

}  // namespace archive
