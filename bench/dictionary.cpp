// The framework dictionary against std::map<std::string, Variant>: insert,
// look up and iterate 20,000 text keys; prints the time ratio of each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/framework/Dictionary.h"

namespace {

constexpr int kEntries = 20000;

const std::vector<std::string>& textKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kEntries; ++i) k.push_back("card element " + std::to_string(i * 7919 % kEntries));
    return k;
  }();
  return keys;
}

const std::vector<framework::Variant>& variantKeys() {
  static const std::vector<framework::Variant> keys(textKeys().begin(), textKeys().end());
  return keys;
}

framework::Dictionary filledDictionary() {
  framework::Dictionary d;
  for (int i = 0; i < kEntries; ++i) d.setValue(variantKeys()[size_t(i)], i);
  return d;
}

std::map<std::string, framework::Variant> filledMap() {
  std::map<std::string, framework::Variant> m;
  for (int i = 0; i < kEntries; ++i) m[textKeys()[size_t(i)]] = i;
  return m;
}

void BM_Dictionary_insert(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(filledDictionary());
}

void BM_StdMap_insert(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(filledMap());
}

void BM_Dictionary_lookup(benchmark::State& state) {
  framework::Dictionary d = filledDictionary();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& key : variantKeys()) sum += d.value(key).int64Value();
    benchmark::DoNotOptimize(sum);
  }
}

void BM_StdMap_lookup(benchmark::State& state) {
  auto m = filledMap();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& key : textKeys()) sum += m.at(key).int64Value();
    benchmark::DoNotOptimize(sum);
  }
}

void BM_Dictionary_iterate(benchmark::State& state) {
  framework::Dictionary d = filledDictionary();
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t i = 0; i < d.count(); ++i) benchmark::DoNotOptimize(d.key(i));
    for (const auto& value : d.values()) sum += value.int64Value();
    benchmark::DoNotOptimize(sum);
  }
}

void BM_StdMap_iterate(benchmark::State& state) {
  auto m = filledMap();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& [key, value] : m) {
      benchmark::DoNotOptimize(key);
      sum += value.int64Value();
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_Dictionary_insert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdMap_insert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dictionary_lookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdMap_lookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dictionary_iterate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdMap_iterate)->Unit(benchmark::kMicrosecond);

// Prints the usual table and keeps each run's CPU time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    for (const char* operation : {"insert", "lookup", "iterate"}) {
      auto ours = cpu_.find(std::string("BM_Dictionary_") + operation);
      auto reference = cpu_.find(std::string("BM_StdMap_") + operation);
      if (ours == cpu_.end() || reference == cpu_.end() || reference->second <= 0) continue;
      std::printf("ratio %s (framework::Dictionary / std::map): %.2f\n", operation,
                  ours->second / reference->second);
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
