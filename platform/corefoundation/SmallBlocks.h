#pragma once
// The heap of the Core Foundation objects. Property lists are made and
// freed tens of thousands of small objects at a time (a number, a short
// string, an array); each thread keeps the blocks it has freed in lists by
// size and hands them out again, so that making and freeing one costs a
// few instructions and never waits on the general heap's bookkeeping.
//
// A block may be freed on any thread. A thread that keeps more than a few
// thousand free blocks of a size, and a thread that ends, hands them to a
// depot that every thread takes from before it asks the system for more.
// The memory of the blocks is kept for the process's life and reused.
// Blocks larger than the largest size, and every block in the sanitizer
// build (so that its checks see each object), come from the general heap.
#include <cstddef>

namespace corefoundation::smallblocks {

// The largest block the lists hold.
constexpr size_t kLargestPooled = 248;

// A block of at least `size` bytes, aligned to 16; raises std::bad_alloc
// when there is no memory.
void* allocate(size_t size);
// Gives back a block from allocate (NULL is ignored).
void deallocate(void* block) noexcept;

}  // namespace corefoundation::smallblocks
