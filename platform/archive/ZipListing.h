#pragma once
// Reading what an archive holds without unpacking it. Entry names that do
// not carry the UTF-8 flag are read as UTF-8 when they are valid UTF-8 (the
// macOS tool writes them so) and as code page 437 otherwise.
#include <string>
#include <vector>

#include "platform/archive/ArchiveResult.h"

namespace archive {

// The entry names in archive order.
ArchiveResult listEntries(const std::string& archivePath, std::vector<std::string>& names);

// The item the archive unpacks to: the first component of the first entry
// that is no macOS metadata ("__MACOSX/", "._" files), "." and empty
// components skipped as unpacking skips them ("./Pkg/x" gives "Pkg"). ""
// with a problem when there is none or the entry is one unpacking refuses
// (absolute, a ".." component, a NUL, nothing but "." components).
std::string topLevelItem(const std::string& archivePath, ArchiveResult& result);

// The same over a list of entry names; "" with the reason in `why`.
std::string topLevelItemOf(const std::vector<std::string>& names, std::string& why);

}  // namespace archive
