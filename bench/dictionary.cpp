// The framework dictionary against std::map<std::string, Variant> and
// std::unordered_map<std::string, Variant>: insert, look up and iterate
// 20,000 text keys; prints the time ratio of each against both, with the
// goals against the hash map (insert, look-up) and the ordered map
// (iteration).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/RatioReporter.h"
#include "platform/framework/Dictionary.h"

namespace {

constexpr int kEntries = 20000;

const std::vector<std::string>& textKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    // 7919 shares no factor with 20,000, so the remainders take each number from 0 to 19,999 once:
    // no duplicate keys, and a scattered order instead of a rising one. For i = 3, 23,757 leaves
    // 3757. The largest product, about 158 million, fits an int.
    for (int i = 0; i < kEntries; ++i) k.push_back("card element " + std::to_string(i * 7919 % kEntries));
    return k;
  }();
  return keys;
}

// The same texts in the same order, wrapped ahead of use so that the dictionary's loops need not
// build a Variant from text for each key.
const std::vector<framework::Variant>& variantKeys() {
  static const std::vector<framework::Variant> keys(textKeys().begin(), textKeys().end());
  return keys;
}

// Stores each key's position as its value, as filled() does for the maps: "card element 3757"
// holds 3 in all the containers.
framework::Dictionary filledDictionary() {
  framework::Dictionary d;
  for (int i = 0; i < kEntries; ++i) d.setValue(variantKeys()[size_t(i)], i);
  return d;
}

template <class Map>
Map filled() {
  Map m;
  // operator[] first adds an empty Variant, then assigns to it. Nothing is reserved, so the hash
  // map's time includes rehashing as it grows.
  for (int i = 0; i < kEntries; ++i) m[textKeys()[size_t(i)]] = i;
  return m;
}

using StdMap = std::map<std::string, framework::Variant>;
using UnorderedMap = std::unordered_map<std::string, framework::Variant>;

// The container is a temporary, so each iteration times its destruction as well as its filling,
// here and in BM_Map_insert.
void BM_Dictionary_insert(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(filledDictionary());
}

template <class Map>
void BM_Map_insert(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(filled<Map>());
}

// Filling happens before the timed loop. Every key is present, so only hits are measured, in
// insertion order.
void BM_Dictionary_lookup(benchmark::State& state) {
  framework::Dictionary d = filledDictionary();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& key : variantKeys()) sum += d.value(key).int64Value();
    benchmark::DoNotOptimize(sum);
  }
}

template <class Map>
void BM_Map_lookup(benchmark::State& state) {
  auto m = filled<Map>();
  for (auto _ : state) {
    int64_t sum = 0;
    // at() would throw on a missing key, but the map was filled from these same keys.
    for (const auto& key : textKeys()) sum += m.at(key).int64Value();
    benchmark::DoNotOptimize(sum);
  }
}

// The sum, 199,990,000 on each pass, is handed to DoNotOptimize so that the compiler cannot drop
// the reads.
void BM_Dictionary_iterate(benchmark::State& state) {
  framework::Dictionary d = filledDictionary();
  for (auto _ : state) {
    int64_t sum = 0;
    // Keys are fetched by index and values in a second pass, while the maps give both in a single
    // pass.
    for (int32_t i = 0; i < d.count(); ++i) benchmark::DoNotOptimize(d.key(i));
    for (const auto& value : d.values()) sum += value.int64Value();
    benchmark::DoNotOptimize(sum);
  }
}

template <class Map>
void BM_Map_iterate(benchmark::State& state) {
  auto m = filled<Map>();
  for (auto _ : state) {
    int64_t sum = 0;
    // The map kinds visit entries in different orders, sorted or by bucket, but the sum is the
    // same.
    for (const auto& [key, value] : m) {
      benchmark::DoNotOptimize(key);
      sum += value.int64Value();
    }
    benchmark::DoNotOptimize(sum);
  }
}

// Five repeats of each in random order, so that a change of load on the
// machine falls on both sides alike; the ratios compare their medians.
BENCHMARK(BM_Dictionary_insert)->Unit(benchmark::kMicrosecond)->Repetitions(5);
// Name() replaces the template's own name, so that main can pair each benchmark by a short one.
BENCHMARK_TEMPLATE(BM_Map_insert, StdMap)->Name("BM_StdMap_insert")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_TEMPLATE(BM_Map_insert, UnorderedMap)
    ->Name("BM_UnorderedMap_insert")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK(BM_Dictionary_lookup)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_TEMPLATE(BM_Map_lookup, StdMap)->Name("BM_StdMap_lookup")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_TEMPLATE(BM_Map_lookup, UnorderedMap)
    ->Name("BM_UnorderedMap_lookup")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK(BM_Dictionary_iterate)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_TEMPLATE(BM_Map_iterate, StdMap)->Name("BM_StdMap_iterate")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_TEMPLATE(BM_Map_iterate, UnorderedMap)
    ->Name("BM_UnorderedMap_iterate")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // The first two entries of each row must match registered names; rows without a number carry no
  // goal.
  return bench::runWithRatios(argc, argv,
                              {{"BM_Dictionary_insert", "BM_StdMap_insert"},
                               {"BM_Dictionary_insert", "BM_UnorderedMap_insert", 1.5},
                               {"BM_Dictionary_lookup", "BM_StdMap_lookup"},
                               {"BM_Dictionary_lookup", "BM_UnorderedMap_lookup", 1.5},
                               {"BM_Dictionary_iterate", "BM_StdMap_iterate", 1.5},
                               {"BM_Dictionary_iterate", "BM_UnorderedMap_iterate"}},
                              {/*interleaveRepeats=*/true});
}
