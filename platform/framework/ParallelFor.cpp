#include "platform/framework/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace framework {

void parallelFor(int count, int runLength, int workers, const std::function<void(int begin, int end)>& body) {
  if (count <= 0) return;
  runLength = std::max(1, runLength);
  const int runs = count / runLength + (count % runLength != 0 ? 1 : 0);
  workers = std::min(workers, runs);
  if (workers <= 1) {
    body(0, count);
    return;
  }
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    while (!failed) {
      const int run = next++;
      if (run >= runs) return;
      try {
        body(run * runLength, std::min(count, (run + 1) * runLength));
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(size_t(workers - 1));
  for (int i = 1; i < workers; ++i) pool.emplace_back(work);
  work();
  for (std::thread& worker : pool) worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace framework
