#pragma once
// Shared by the benchmarks: prints Google Benchmark's usual table, keeps
// each run's CPU time (the median of its repetitions when it has them),
// then prints the ratio of our code against the reference measured in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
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
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_.count(run.benchmark_name()))
        cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_.insert(run.run_name.str());
        cpu_[run.run_name.str()] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<RatioPair>& pairs) const {
    for (const auto& [ours, reference] : pairs) {
      auto o = cpu_.find(ours);
      auto r = cpu_.find(reference);
      if (o == cpu_.end() || r == cpu_.end() || r->second <= 0) continue;
      const bool median = medians_.count(ours) && medians_.count(reference);
      std::printf("%s %s / %s: %.2f\n", median ? "median ratio" : "ratio", ours.c_str(), reference.c_str(),
                  o->second / r->second);
    }
  }

 private:
  std::map<std::string, double> cpu_;
  std::set<std::string> medians_;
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
