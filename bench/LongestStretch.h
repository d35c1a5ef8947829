#pragma once
// Shared by the benchmarks of work that runs on a cooperative thread: the
// longest stretch it holds the main thread between two yields, against the
// longest single step of the reference, each taken as the median of several
// passes' longest, so that one hiccup of a loaded machine decides neither.
// The two figures are shown as manual-time benchmarks of one iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct LongestStretches {
  double ours = 0;       // seconds
  double reference = 0;  // seconds
};

inline double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Runs `pass` once untimed (the heap grows to its working size), then
// `passes` times; each pass answers its longest stretch and its longest
// reference step.
inline LongestStretches measureLongestStretches(int passes, const std::function<LongestStretches()>& pass) {
  pass();
  std::vector<double> ours, reference;
  for (int i = 0; i < passes; ++i) {
    const LongestStretches longest = pass();
    ours.push_back(longest.ours);
    reference.push_back(longest.reference);
  }
  return {medianOf(ours), medianOf(reference)};
}

// Registers the two figures as benchmarks named `oursName` and
// `referenceName`; `measured` is read when they run.
inline void registerLongestStretches(const std::string& oursName, const std::string& referenceName,
                                     const LongestStretches* measured) {
  benchmark::RegisterBenchmark(oursName.c_str(),
                               [measured](benchmark::State& state) {
                                 for (auto _ : state) state.SetIterationTime(measured->ours);
                               })
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(referenceName.c_str(),
                               [measured](benchmark::State& state) {
                                 for (auto _ : state) state.SetIterationTime(measured->reference);
                               })
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
