// The property-list value bridge on a generated 20,000-entry settings
// dictionary: framework dictionary to Core Foundation, back, and the deep
// clone, each against a deep copy of a std::map of the same entries (texts
// and the nested frames copied, as the bridge copies them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "bench/HeapPolicy.h"
#include "bench/RatioReporter.h"
#include "bridge/cf/CFDictionary.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"

namespace {

constexpr int kEntries = 20000;

// A value of each kind the card model saves, in turn.
framework::Variant valueFor(int i) {
  switch (i % 6) {
    case 0: return framework::Variant(int32_t(i));
    case 1: return framework::Variant(i * 0.25);
    case 2: return framework::Variant("element " + std::to_string(i));
    case 3: return framework::Variant(i % 2 == 0);
    case 4: return framework::Variant(float(i) / 3);
    default: {
      auto frame = std::make_shared<framework::Collection>();
      for (int k = 0; k < 4; ++k) frame->add(framework::Variant(float(i + k)));
      return framework::Variant(frame);
    }
  }
}

std::string keyFor(int i) { return "setting " + std::to_string(i); }

const framework::DictionaryPtr& settings() {
  static const framework::DictionaryPtr d = [] {
    auto dict = framework::Dictionary::create();
    for (int i = 0; i < kEntries; ++i) dict->setValue(framework::Variant(keyFor(i)), valueFor(i));
    return dict;
  }();
  return d;
}

// The same entry as plain C++ values: copying one copies all it holds.
using PlainValue = std::variant<int32_t, double, std::string, bool, float, std::vector<float>>;

PlainValue plainValueFor(int i) {
  switch (i % 6) {
    case 0: return int32_t(i);
    case 1: return i * 0.25;
    case 2: return "element " + std::to_string(i);
    case 3: return i % 2 == 0;
    case 4: return float(i) / 3;
    default: {
      std::vector<float> frame;
      for (int k = 0; k < 4; ++k) frame.push_back(float(i + k));
      return frame;
    }
  }
}

const std::map<std::string, PlainValue>& settingsMap() {
  static const std::map<std::string, PlainValue> m = [] {
    std::map<std::string, PlainValue> map;
    for (int i = 0; i < kEntries; ++i) map[keyFor(i)] = plainValueFor(i);
    return map;
  }();
  return m;
}

void BM_StdMapDeepCopy(benchmark::State& state) {
  for (auto _ : state) {
    std::map<std::string, PlainValue> copy = settingsMap();
    benchmark::DoNotOptimize(copy);
  }
}

void BM_CreateWithDictionary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CFDictionary::CreateWithDictionary(settings()));
}

void BM_DictionaryValue(benchmark::State& state) {
  auto dict = CFDictionary::CreateWithDictionary(settings());
  for (auto _ : state) benchmark::DoNotOptimize(dict->DictionaryValue());
}

void BM_CreateMutableClone(benchmark::State& state) {
  auto dict = CFDictionary::CreateWithDictionary(settings());
  for (auto _ : state) corefoundation::CFRelease(dict->CreateMutableClone());
}

// Five repeats of each in random order, so that a change of load on the
// machine falls on all sides alike; the ratios compare their medians.
BENCHMARK(BM_StdMapDeepCopy)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CreateWithDictionary)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DictionaryValue)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CreateMutableClone)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::keepTheHeap();
  return bench::runWithRatios(argc, argv,
                              {{"BM_CreateWithDictionary", "BM_StdMapDeepCopy", 3.0},
                               {"BM_DictionaryValue", "BM_StdMapDeepCopy", 3.0},
                               {"BM_CreateMutableClone", "BM_StdMapDeepCopy", 3.0}},
                              {/*interleaveRepeats=*/true});
}
