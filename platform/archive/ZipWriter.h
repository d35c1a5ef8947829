#pragma once
// Making a compressed archive of a file or a folder, in process.
//
// A folder gives the entry "<name>/" first, then everything inside it,
// depth first, each folder's children in name order (byte order); a file
// is archived alone under its name. Entries are deflated and carry their
// Unix modes, modification times and names flagged as UTF-8; every folder
// has its own entry; a symbolic link becomes a link entry (the link type in
// the external attributes, the link text as its data) and is never
// followed. Sockets, pipes and devices are left out (and logged).
//
// The archive is written to a temporary file in the target's folder and
// renamed over the target only when it is complete: a failure leaves an
// existing archive as it was.
#include <string>

#include "platform/archive/ArchiveResult.h"

namespace archive {

ArchiveResult createArchive(const std::string& sourcePath, const std::string& archivePath);

}  // namespace archive
