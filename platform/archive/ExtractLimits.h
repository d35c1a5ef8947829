#pragma once
// Bounds on what unpacking an archive may produce. Sizes written in an
// archive's headers are not trusted: the bytes actually written count.
#include <cstddef>
#include <cstdint>

namespace archive {

struct ExtractLimits {
  uint64_t maximumEntries = 200000;           // entries in the archive
  uint64_t maximumBytes = uint64_t(8) << 30;  // bytes written in all (8 GiB)
  uint64_t maximumLinkLength = 4096;          // bytes of one link text
  size_t maximumDepth = 256;                  // components of one entry name
};

}  // namespace archive
