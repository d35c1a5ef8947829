#pragma once
// The second pass of unpacking: the planned items written into the private
// folder, every path walked from that folder one component at a time and
// never through a symbolic link.
#include <zip.h>

#include <cstdint>

#include "platform/archive/ArchiveResult.h"
#include "platform/archive/ExtractLimits.h"
#include "platform/archive/ExtractionPlan.h"
#include "platform/archive/UniqueFd.h"

namespace archive {

class ItemWriter {
 public:
  ItemWriter(zip_t* zip, int rootFd, const ExtractLimits& limits, ArchiveResult& result)
      : zip_(zip), root_(rootFd), limits_(limits), result_(result) {}

  // False with a problem when the item cannot be written as planned.
  bool write(const PlannedItem& item);
  // Gives a folder its mode and time (after everything inside is written).
  bool finishFolder(const PlannedItem& item);

 private:
  UniqueFd openParent(const PlannedItem& item);
  bool makeFolder(const PlannedItem& item, int parent);
  bool writeFile(const PlannedItem& item, int parent);
  bool copyData(const PlannedItem& item, zip_file_t* file, int fd);
  bool writeLink(const PlannedItem& item, int parent);
  bool readLinkText(const PlannedItem& item, std::string& text);
  bool fail(const PlannedItem& item, const std::string& reason);
  bool failErrno(const PlannedItem& item);

  zip_t* zip_;
  int root_;
  const ExtractLimits& limits_;
  ArchiveResult& result_;
  uint64_t written_ = 0;
};

}  // namespace archive
