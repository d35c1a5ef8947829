#pragma once
// Shared by the benchmarks whose sides free large blocks every iteration.
#include <malloc.h>

namespace bench {

// One fixed heap policy for all sides. Left to itself, glibc gives the top
// of the heap (or a large block's own mapping) back to the system whenever a
// large block is freed and faults it back in page by page the next
// iteration, so that a measure swings with the heap's history rather than
// with the work.
inline void keepTheHeap() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace bench
