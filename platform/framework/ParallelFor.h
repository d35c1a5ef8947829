#pragma once
// One loop spread over threads.
#include <functional>

namespace framework {

// Runs body(begin, end) over [0, count) in runs of `runLength` items (the
// last one shorter), pulled one after another by `workers` threads, the
// calling thread among them, and waits for all. An exception a run raises
// stops the threads from taking more runs and is raised here once every
// thread has stopped (the first one, when several raise). Fewer than two
// workers, or a single run, run in the calling thread alone.
void parallelFor(int count, int runLength, int workers, const std::function<void(int begin, int end)>& body);

}  // namespace framework
