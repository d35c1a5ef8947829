#pragma once
// Shared by the benchmarks: prints Google Benchmark's usual table, keeps
// each run's CPU time, then prints the ratio of our code against the
// reference measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// (our benchmark's name, the reference benchmark's name)
using RatioPair = std::pair<std::string, std::string>;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<RatioPair>& pairs) const {
    for (const auto& [ours, reference] : pairs) {
      auto o = cpu_.find(ours);
      auto r = cpu_.find(reference);
      if (o == cpu_.end() || r == cpu_.end() || r->second <= 0) continue;
      std::printf("ratio %s / %s: %.2f\n", ours.c_str(), reference.c_str(), o->second / r->second);
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

// The whole main() of a benchmark program.
inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(pairs);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
