// The style library built and sorted. Building it at start (init) from a
// generated 1,000-style application index, against reading the same index
// file alone; and sorting 1,000 styles filed under 20 themes, against a
// stable sort of the same (rating, collation key, identifier text) tuples
// made beforehand.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/HeapPolicy.h"
#include "bench/RatioReporter.h"
#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "library/stylesManagement.h"
#include "model/jollipostTheme.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/TextCollation.h"

namespace {

constexpr int kStyles = 1000;
constexpr int kThemes = 20;

const char* const kWords[] = {"Balloon", "cake",  "Flowers", "heart", "Star",  "kitten", "Garden", "ribbon",
                              "Candle",  "party", "Sunset",  "snow",  "Beach", "maple",  "Bells",  "owl"};

// The benchmark's resources folder with the application library's index.
struct benchLibrary {
  benchLibrary() {
    resources = bench::freshFolder("style-library");
    QDir().mkpath(QString::fromStdString(resources + "/styleLibrary"));
    bench::useAsResourcesAndData(resources);
    jollipostTheme::makeThemeList();
    std::mt19937 random(7);
    auto entries = std::make_shared<CFArray>();
    for (int i = 0; i < kStyles; ++i) {
      auto d = std::make_shared<CFDictionary>();
      CoreFoundation::Value(d, "_objectID") = framework::Variant(int32_t(random() % 16581375));
      CoreFoundation::Value(d, "name") =
          framework::Variant(std::string(kWords[random() % 16]) + " " + kWords[random() % 16] + std::to_string(i % 7));
      CoreFoundation::Value(d, "sortRating") = framework::Variant(int32_t(random() % 6));
      CoreFoundation::Value(d, "database") = framework::Variant(int32_t(1));
      auto themes = std::make_shared<CFArray>();
      themes->AddValue(std::make_shared<CFString>(framework::String(jollipostTheme::item[size_t(i % kThemes)]->ID)));
      CoreFoundation::Value(d, "themes") = framework::Variant(themes);
      entries->AddValue(d);
    }
    index = framework::FolderItem::create(resources + "/styleLibrary/Snapfit Styles.plist");
    CoreFoundation::CFTypeWriteToDisk(entries, index, 200);
  }
  std::string resources;
  framework::FolderItemPtr index;
};

const benchLibrary& library() {
  static const benchLibrary shared;
  return shared;
}

void BM_InitFromIndex(benchmark::State& state) {
  library();
  for (auto _ : state) {
    // Tearing down the last iteration's library is no part of loading one.
    state.PauseTiming();
    stylesManagement::resetForTests();
    state.ResumeTiming();
    stylesManagement::init();
    benchmark::DoNotOptimize(stylesManagement::item.data());
  }
  state.counters["styles"] = double(stylesManagement::item.size());
}

void BM_ReadIndexAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CoreFoundation::CFTypeReadFromDisk(library().index, 200));
}

// The loaded library's styles in their theme order before any sort.
struct unsortedThemes {
  unsortedThemes() {
    stylesManagement::resetForTests();
    stylesManagement::init();
    for (const auto& t : stylesManagement::theme) {
      std::vector<stylesManagement::stylePtr> shuffled = t->item;
      std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
      orders.push_back(shuffled);
    }
  }
  std::vector<std::vector<stylesManagement::stylePtr>> orders;
};

void BM_SortLibrary(benchmark::State& state) {
  static const unsortedThemes unsorted;
  for (auto _ : state) {
    for (size_t i = 0; i < unsorted.orders.size(); ++i) stylesManagement::theme[i]->item = unsorted.orders[i];
    stylesManagement::sort();
  }
}

void BM_StableSortOfKeys(benchmark::State& state) {
  using key = std::tuple<int32_t, framework::CollationKey, std::string>;
  std::vector<key> keys;
  static const unsortedThemes unsorted;
  const framework::NumberFormat grouped("###,###,###,###,###");
  for (const auto& order : unsorted.orders)
    for (const auto& s : order)
      keys.emplace_back(s->sortRating, framework::CollationKey(s->name.toUTF8()), grouped.format(s->objectID));
  const auto before = [](const key& a, const key& b) {
    if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
    if (const int byName = std::get<1>(a).compare(std::get<1>(b))) return byName < 0;
    return std::get<2>(a) < std::get<2>(b);
  };
  for (auto _ : state) {
    std::vector<key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), before);
    benchmark::DoNotOptimize(sorted.data());
  }
}

}  // namespace

// Repeats in random order, so that a change of load on the machine, or the
// heap growing to its working size, falls on both sides alike; the ratios
// compare their medians. Init and its reference take eleven short repeats:
// on a loaded machine five long ones left their ratio moving by a fifth
// between runs.
BENCHMARK(BM_InitFromIndex)->Unit(benchmark::kMillisecond)->Repetitions(11)->MinTime(0.2);
BENCHMARK(BM_ReadIndexAlone)->Unit(benchmark::kMillisecond)->Repetitions(11)->MinTime(0.2);
BENCHMARK(BM_SortLibrary)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_StableSortOfKeys)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Init frees the blank card's bitmap, the index's bytes and its values
  // every iteration.
  bench::keepTheHeap();
  library();
  return bench::runWithRatios(
      argc, argv, {{"BM_InitFromIndex", "BM_ReadIndexAlone", 3.0}, {"BM_SortLibrary", "BM_StableSortOfKeys", 2.0}},
      {/*interleaveRepeats=*/true});
}
