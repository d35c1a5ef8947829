#include "platform/corefoundation/SmallBlocks.h"

#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MERROWICK_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERROWICK_PLAIN_HEAP 1
#endif
#endif

namespace corefoundation::smallblocks {

#ifdef MERROWICK_PLAIN_HEAP

void* allocate(size_t size) { return ::operator new(size); }

void deallocate(void* block) noexcept { ::operator delete(block); }

#else

namespace {

// A block is a slot of a multiple of 16 bytes: a header word naming its
// size, then what the caller gets, aligned to 16. A block of the general
// heap has the header 0.
constexpr size_t kGrain = 16;
constexpr size_t kHeader = 8;
constexpr size_t kSizes = (kLargestPooled + kHeader) / kGrain + 1;  // slot size = index * kGrain
constexpr size_t kChunkBytes = 16384;
// A chunk starts with the link to the chunk made before it; its first slot
// starts 8 bytes short of a multiple of 16, so that each block is aligned.
constexpr size_t kFirstSlot = 24;
// What a thread keeps of one size before it hands a batch to the depot.
constexpr uint32_t kMostKept = 32768;
constexpr uint32_t kBatch = 4096;

static_assert((kLargestPooled + kHeader) % kGrain == 0, "the largest block fills its slot");

struct FreeBlock {
  FreeBlock* next;
};

uint64_t& headerOf(void* block) { return *reinterpret_cast<uint64_t*>(static_cast<char*>(block) - kHeader); }

size_t sizeIndexOf(size_t size) { return (size + kHeader + kGrain - 1) / kGrain; }

// The free blocks of one thread, by size. Trivially destructible, so that
// it stays usable while the thread's other objects are destroyed.
struct ThreadLists {
  FreeBlock* head[kSizes];
  uint32_t count[kSizes];
  bool registered;  // the thread's end hands the lists over (ThreadEnd)
  bool ended;       // handed over: blocks go to and come from the depot
};
thread_local ThreadLists lists;

// What ended threads and full lists hand over, and every chunk made.
struct Depot {
  std::mutex mutex;
  FreeBlock* head[kSizes];
  size_t count[kSizes];
  void* lastChunk;  // chunks stay reachable through their links
};
Depot depot;

// A block of the general heap.
void* heapBlock(size_t size) {
  char* raw = static_cast<char*>(::operator new(size + kGrain));
  void* block = raw + kGrain;
  headerOf(block) = 0;
  return block;
}

// Puts `count` blocks, linked from `first` to `last`, in the depot.
void deposit(size_t index, FreeBlock* first, FreeBlock* last, size_t count) {
  std::lock_guard<std::mutex> lock(depot.mutex);
  last->next = depot.head[index];
  depot.head[index] = first;
  depot.count[index] += count;
}

void handAllToDepot(ThreadLists& mine) {
  for (size_t index = 0; index < kSizes; ++index) {
    FreeBlock* first = mine.head[index];
    if (!first) continue;
    FreeBlock* last = first;
    while (last->next) last = last->next;
    deposit(index, first, last, mine.count[index]);
    mine.head[index] = nullptr;
    mine.count[index] = 0;
  }
}

struct ThreadEnd {
  ThreadEnd() = default;
  ThreadEnd(const ThreadEnd&) = delete;
  ThreadEnd& operator=(const ThreadEnd&) = delete;
  ~ThreadEnd() {
    handAllToDepot(lists);
    lists.ended = true;
  }
};

// Makes sure the thread's lists go to the depot when the thread ends.
void registerThread(ThreadLists& mine) {
  thread_local ThreadEnd end;
  (void)end;
  mine.registered = true;
}

void handBatchToDepot(ThreadLists& mine, size_t index) {
  FreeBlock* first = mine.head[index];
  FreeBlock* last = first;
  for (uint32_t k = 1; k < kBatch; ++k) last = last->next;
  mine.head[index] = last->next;
  mine.count[index] -= kBatch;
  deposit(index, first, last, kBatch);
}

// Up to a batch from the depot onto the thread's list; false when the
// depot has none of the size.
bool takeFromDepot(ThreadLists& mine, size_t index) {
  std::lock_guard<std::mutex> lock(depot.mutex);
  FreeBlock* first = depot.head[index];
  if (!first) return false;
  FreeBlock* last = first;
  uint32_t taken = 1;
  for (; taken < kBatch && last->next; ++taken) last = last->next;
  depot.head[index] = last->next;
  depot.count[index] -= taken;
  last->next = mine.head[index];
  mine.head[index] = first;
  mine.count[index] += taken;
  return true;
}

// A new chunk cut into blocks of the size, onto the thread's list, in
// address order.
void carveChunk(ThreadLists& mine, size_t index) {
  char* chunk = static_cast<char*>(::operator new(kChunkBytes));
  {
    std::lock_guard<std::mutex> lock(depot.mutex);
    *reinterpret_cast<void**>(chunk) = depot.lastChunk;
    depot.lastChunk = chunk;
  }
  const size_t slot = index * kGrain;
  const size_t slots = (kChunkBytes - kFirstSlot) / slot;
  FreeBlock* next = mine.head[index];
  for (size_t k = slots; k-- > 0;) {
    char* block = chunk + kFirstSlot + k * slot + kHeader;
    headerOf(block) = index;
    auto* free = reinterpret_cast<FreeBlock*>(block);
    free->next = next;
    next = free;
  }
  mine.head[index] = next;
  mine.count[index] += uint32_t(slots);
}

void* refillAndTake(ThreadLists& mine, size_t index) {
  if (mine.ended) return heapBlock(index * kGrain - kHeader);
  if (!mine.registered) registerThread(mine);
  if (!takeFromDepot(mine, index)) carveChunk(mine, index);
  FreeBlock* block = mine.head[index];
  mine.head[index] = block->next;
  --mine.count[index];
  return block;
}

}  // namespace

void* allocate(size_t size) {
  if (size > kLargestPooled) return heapBlock(size);
  const size_t index = sizeIndexOf(size);
  ThreadLists& mine = lists;
  FreeBlock* block = mine.head[index];
  if (!block) return refillAndTake(mine, index);
  mine.head[index] = block->next;
  --mine.count[index];
  return block;
}

void deallocate(void* block) noexcept {
  if (!block) return;
  const uint64_t index = headerOf(block);
  if (index == 0) {
    ::operator delete(static_cast<char*>(block) - kGrain);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  ThreadLists& mine = lists;
  if (mine.ended) {
    deposit(index, free, free, 1);
    return;
  }
  if (!mine.registered) registerThread(mine);
  free->next = mine.head[index];
  mine.head[index] = free;
  if (++mine.count[index] > kMostKept) handBatchToDepot(mine, index);
}

#endif

}  // namespace corefoundation::smallblocks
