#pragma once
// Bounds on what unpacking an archive may produce. Sizes written in an
// archive's headers are not trusted: the bytes actually written count.
#include <cstddef>
#include <cstdint>

namespace archive {

struct ExtractLimits {
  // Entries in the archive, and items unpacked: its entries and the folders
  // their names imply.
  uint64_t maximumEntries = 200000;
  uint64_t maximumBytes = uint64_t(8) << 30;  // bytes written in all (8 GiB)
  uint64_t maximumLinkLength = 4096;          // bytes of one link text
  size_t maximumDepth = 256;                  // components of one entry name
  // Bytes of the paths of all items unpacked, implied folders included.
  // Each folder a name implies is planned with its own path, so a short
  // archive of deep names would otherwise ask for far more memory than its
  // size.
  uint64_t maximumNameBytes = uint64_t(4) << 20;  // 4 MiB
};

}  // namespace archive
