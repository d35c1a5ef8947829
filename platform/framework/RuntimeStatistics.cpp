#include "platform/framework/RuntimeStatistics.h"

#include <malloc.h>

#include <cstddef>

#include "platform/framework/Object.h"

#if defined(__SANITIZE_ADDRESS__)
#define MERROWICK_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERROWICK_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifdef MERROWICK_SANITIZER_ALLOCATOR
// The sanitizer runtime's count of the bytes its allocator has handed out
// (its allocator interface; the compiler ships no header for it here).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace framework::RuntimeStatistics {

uint64_t allocatedBytes() {
#ifdef MERROWICK_SANITIZER_ALLOCATOR
  // Under the address sanitizer its own allocator serves every block.
  return static_cast<uint64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<uint64_t>(info.uordblks) + static_cast<uint64_t>(info.hblkhd);
#endif
}

int64_t liveObjects() { return Object::liveCount(); }

}  // namespace framework::RuntimeStatistics
