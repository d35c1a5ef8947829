#pragma once
// The runtime's statistics: how much memory the program holds and how many
// framework objects are alive. Both are read "now" and are diagnostic only;
// they are safe to read from any thread.
#include <cstdint>

namespace framework {

namespace RuntimeStatistics {

// Bytes the allocator has handed out and not yet taken back: the blocks in
// use from the heap arenas plus the blocks mapped on their own (mallinfo2's
// uordblks + hblkhd; the sanitizer's allocator's count in a sanitizer build).
uint64_t allocatedBytes();

// framework::Object instances constructed and not yet destroyed.
int64_t liveObjects();

}  // namespace RuntimeStatistics

}  // namespace framework
