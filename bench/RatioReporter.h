#pragma once
// Shared by the benchmarks: prints Google Benchmark's usual table, keeps
// each benchmark's processor time (and its wall-clock time, for work done
// in child processes), then prints the ratio of our code against the
// reference measured in the same run. A benchmark run with repetitions
// counts with the median of its repeats; with interleaving on, the repeats
// of all benchmarks run in random order, so that a change of load on the
// machine falls on both sides alike.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Our benchmark's name and the reference benchmark's name, each with its
// arguments ("BM_Page/16") or as Google Benchmark writes it in full
// ("BM_Page/16/repeats:7/process_time"); a goal above 0 is printed beside
// the ratio.
struct RatioPair {
  std::string ours;
  std::string reference;
  double goal = 0;
  // Compares wall-clock times instead of processor times: for work that
  // runs in a child process, whose time the benchmark's process never
  // spends (the benchmarks should then use UseRealTime()).
  bool realTime = false;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      Times* times = nullptr;
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) times = &single_;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") times = &median_;
      if (!times) continue;
      for (const std::string& name : {shortNameOf(run), run.run_name.str()}) {
        times->cpu[name] = run.GetAdjustedCPUTime();
        times->real[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<RatioPair>& pairs) const {
    for (const RatioPair& pair : pairs) {
      double ours = 0, reference = 0;
      const bool medians = find(median_, pair, ours, reference);
      if (!medians && !find(single_, pair, ours, reference)) continue;
      std::printf("%s%s %s / %s: %.3f", medians ? "median ratio" : "ratio", pair.realTime ? " (wall clock)" : "",
                  pair.ours.c_str(), pair.reference.c_str(), ours / reference);
      if (pair.goal > 0) std::printf(" (goal <= %.2f)", pair.goal);
      std::printf("\n");
    }
  }

 private:
  static std::string shortNameOf(const Run& run) {
    return run.run_name.args.empty() ? run.run_name.function_name
                                     : run.run_name.function_name + "/" + run.run_name.args;
  }

  struct Times {
    std::map<std::string, double> cpu;
    std::map<std::string, double> real;
  };

  static bool find(const Times& kept, const RatioPair& pair, double& ours, double& reference) {
    const std::map<std::string, double>& times = pair.realTime ? kept.real : kept.cpu;
    auto o = times.find(pair.ours);
    auto r = times.find(pair.reference);
    if (o == times.end() || r == times.end() || r->second <= 0) return false;
    ours = o->second;
    reference = r->second;
    return true;
  }

  Times single_;  // the last run of each benchmark
  Times median_;  // the median of its repeats
};

struct RunOptions {
  // Runs the repeats of all benchmarks in random order (a later
  // --benchmark_enable_random_interleaving=false still turns it off).
  bool interleaveRepeats = false;
};

// The whole benchmark run of a program's main().
inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs, RunOptions options = {}) {
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (options.interleaveRepeats && !args.empty()) args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(pairs);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
