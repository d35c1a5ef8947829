#pragma once
// Unpacking an archive in process, for archives of this program and of the
// macOS archive tool, refusing hostile ones.
//
// The macOS tool's metadata ("__MACOSX/", AppleDouble "._" files) is
// skipped, folders that have no entry of their own are implied, and a
// missing destination is made.
//
// The whole archive is refused (false, nothing changed) when an entry is
// absolute or has a ".." component or a NUL, would replace something
// unpacked before, would be written through a symbolic link, fails its
// CRC, or when the entry count, the items and the bytes of their names, or
// the bytes actually written pass the limits. Link entries are made last
// and only when their text is relative and resolves inside their top-level
// item; full-path links are skipped and logged, links that lead out of the
// destination refuse the archive.
// Special files are skipped; set-id bits are dropped.
//
// Everything is unpacked into a private folder inside the destination; the
// top-level items move into place (replacing same-named ones, a link
// there included, which is never followed) only once all is written. A
// failure removes the private folder and leaves the destination unchanged.
#include <string>

#include "platform/archive/ArchiveResult.h"
#include "platform/archive/ExtractLimits.h"

namespace archive {

ArchiveResult extractArchive(const std::string& archivePath, const std::string& destination,
                             const ExtractLimits& limits = ExtractLimits());

}  // namespace archive
