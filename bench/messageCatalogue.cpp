// The message catalogue build over 200 generated styles, each a card with
// text boxes on every page and a few messages on its inside message page:
// the whole build on its cooperative thread against building the same card
// models alone (CreateNew, then the style data); and the longest stretch
// the build holds the main thread between two yields against the longest
// single card-model build, both in the main thread's processor time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/LongestStretch.h"
#include "bench/RatioReporter.h"
#include "elements/elementKinds.h"
#include "elements/textElement.h"
#include "library/messagesGenerator.h"
#include "library/stylesManagement.h"
#include "model/cardDocument.h"
#include "model/jollipostTheme.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"

namespace {

constexpr int kStyles = 200;
constexpr int kThemes = 10;

// The calling thread's processor time in seconds, the clock the build's
// stretches are measured by.
double secondsNow() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct benchLibrary {
  benchLibrary() {
    folder = bench::freshFolder("message-catalogue");
    bench::useAsResourcesAndData(folder);
    jollipostTheme::makeThemeList();
    pageLayout::registerElementKinds();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
    for (int i = 0; i < kStyles; ++i) {
      auto s = std::make_shared<stylesManagement::style>();
      s->objectID = 7000 + i;
      s->name = "Style " + std::to_string(i);
      auto card = std::make_shared<pageLayout::cardDocument>();
      card->CreateNew();
      for (int p = 0; p < 4; ++p) {
        for (int t = 0; t < 4; ++t) {
          auto text = std::make_shared<pageLayout::textElement>();
          text->setSizeFromRect(CoreGraphics::makeRect(10, 10 + 40 * t, 150, 30));
          text->Text(framework::String(p == 2 ? "Happy day number " + std::to_string((i * 4 + t) % 90) + ", friend"
                                              : "Text on page " + std::to_string(p)));
          card->pages[size_t(p)]->addElement(text);
        }
      }
      s->styleData = card->styleData();
      stylesManagement::theme[size_t(i % kThemes)]->addStyle(s);
      stylesManagement::item.push_back(s);
    }
  }
  std::string folder;
};

const benchLibrary& library() {
  static const benchLibrary shared;
  return shared;
}

double longestStretch = 0;
double longestBuild = 0;

// With `measure` the stretches are taken (not in the timed runs: reading
// the processor clock at every yield costs time of its own).
void buildCatalogueOnce(bool measure = false) {
  messagesWindow::messagesGenerator build;
  build.messagesFolder = framework::FolderItem::create(library().folder + "/messages");
  if (measure)
    messagesWindow::messagesGenerator::setStretchObserver(
        [](double us) { longestStretch = std::max(longestStretch, us / 1e6); });
  auto thread = std::make_shared<framework::FunctionThread>([&build] { build.HTMLGenerator_Run(); });
  thread->start();
  framework::Thread::waitForAll(600000);
  messagesWindow::messagesGenerator::setStretchObserver(nullptr);
  if (!build.completedBuild) std::abort();
}

void buildModelsOnce() {
  for (const auto& group : stylesManagement::theme) {
    for (const auto& s : group->item) {
      const double start = secondsNow();
      auto card = std::make_shared<pageLayout::cardDocument>();
      card->CreateNew();
      card->styleData(s->styleData);
      benchmark::DoNotOptimize(card.get());
      longestBuild = std::max(longestBuild, secondsNow() - start);
    }
  }
}

bench::LongestStretches measured;

// One pass of each side, taking the longest stretches.
bench::LongestStretches measuredPass() {
  longestStretch = longestBuild = 0;
  buildCatalogueOnce(true);
  buildModelsOnce();
  return {longestStretch, longestBuild};
}

void BM_BuildCatalogue(benchmark::State& state) {
  for (auto _ : state) buildCatalogueOnce();
  state.counters["styles"] = kStyles;
}

void BM_BuildModelsAlone(benchmark::State& state) {
  for (auto _ : state) buildModelsOnce();
  state.counters["styles"] = kStyles;
}

}  // namespace

BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BuildModelsAlone)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  framework::SystemLog::setSink([](const std::string&) {});
  library();
  measured = bench::measureLongestStretches(5, measuredPass);
  bench::registerLongestStretches("BM_LongestStretchOfTheBuild", "BM_LongestModelBuild", &measured);
  return bench::runWithRatios(argc, argv,
                              {{"BM_BuildCatalogue", "BM_BuildModelsAlone", 1.3},
                               {"BM_LongestStretchOfTheBuild", "BM_LongestModelBuild", 1.5, true}},
                              {/*interleaveRepeats=*/true});
}
