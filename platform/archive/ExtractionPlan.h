#pragma once
// The first pass of unpacking: every entry of an archive read, classified
// and checked against the others before anything is written.
#include <sys/types.h>
#include <zip.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/archive/ArchiveResult.h"
#include "platform/archive/EntryPath.h"
#include "platform/archive/ExtractLimits.h"

namespace archive {

struct PlannedItem {
  enum class Kind { Folder, File, Link };
  zip_uint64_t index = 0;
  std::string name;  // as the archive gives it
  EntryPath path;
  Kind kind = Kind::File;
  mode_t mode = 0;  // permission bits, set-id bits dropped
  time_t mtime = 0;
  bool hasMtime = false;
  bool implied = false;  // a folder no entry of its own names
};

class ExtractionPlan {
 public:
  static constexpr size_t kMaximumProblems = 20;

  // Reads the archive's entries. False, with one problem per entry (the
  // first kMaximumProblems of them), when an entry's name is unsafe or too
  // deep, or it would replace something unpacked before or be written
  // through a link, or when the items or their names pass the limits;
  // macOS metadata and special files are skipped (the latter logged).
  bool read(zip_t* zip, const ExtractLimits& limits, ArchiveResult& result);

  // Folders (explicit and implied) and files in archive order, then links.
  std::vector<PlannedItem> writingOrder() const;
  // The folders, deepest first: their modes and times are set last.
  std::vector<PlannedItem> foldersDeepestFirst() const;
  // The top-level names in the order they first appear.
  const std::vector<std::string>& topLevelNames() const { return topLevel_; }

 private:
  enum class Node { ImpliedFolder, Folder, File, Link };
  struct Placed {
    Node node;
    size_t item;  // its place in items_
  };
  bool readEntry(zip_t* zip, zip_uint64_t index, const ExtractLimits& limits, ArchiveResult& result);
  bool place(const PlannedItem& item, const ExtractLimits& limits, ArchiveResult& result);
  // Adds a planned item within the limits on items and name bytes; false
  // (and the plan exhausted) past them.
  bool addItem(const PlannedItem& item, const ExtractLimits& limits, ArchiveResult& result);

  std::map<std::string, Placed> nodes_;
  std::vector<PlannedItem> items_;
  std::vector<std::string> topLevel_;
  uint64_t nameBytes_ = 0;
  bool exhausted_ = false;
};

}  // namespace archive
