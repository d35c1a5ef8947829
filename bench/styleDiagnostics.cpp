// The style diagnostics scan over 200 generated styles, each a card with
// text boxes, a balloon-free graphic of a library image and a framed photo:
// the whole scan on its cooperative thread (with the window's hand-over)
// against building the same card models alone (CreateNew, then the style
// data); and the longest stretch the scan holds the main thread between two
// yields against the longest single card-model build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/LongestStretch.h"
#include "bench/RatioReporter.h"
#include "elements/elementKinds.h"
#include "elements/textElement.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/photoElement.h"
#include "library/styleDiagnostics.h"
#include "library/stylesManagement.h"
#include "model/cardDocument.h"
#include "model/jollipostTheme.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"
#include "platform/runtime/Registry.h"

namespace {

constexpr int kStyles = 200;

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  file.open(QIODevice::WriteOnly);
  file.write(bytes.data(), qint64(bytes.size()));
}

struct benchLibrary {
  benchLibrary() {
    resources = bench::freshFolder("style-diagnostics");
    QDir().mkpath(QString::fromStdString(resources + "/imageLibrary/misc"));
    bench::useAsResourcesAndData(resources);
    jollipostTheme::makeThemeList();
    pageLayout::registerElementKinds();
    pageLayout::registerImageElementKinds();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
    for (int i = 0; i < 20; ++i) {
      auto ref = std::make_shared<imageManagement::imageRef>();
      ref->UUID = "BENCH-IMAGE-" + std::to_string(i);
      ref->location = "library";
      const std::string path = resources + "/imageLibrary/misc/" + ref->UUID.toUTF8() + ".png";
      writeBytes(path, "not decoded by the scan");
      ref->file = framework::FolderItem::create(path);
      imageManagement::item.push_back(ref);
    }
    for (int i = 0; i < kStyles; ++i) {
      auto s = std::make_shared<stylesManagement::style>();
      s->objectID = 5000 + i;
      s->name = "Style " + std::to_string(i);
      s->database = stylesManagement::applicationLibrary;
      s->edition = i % 4;
      auto card = std::make_shared<pageLayout::cardDocument>();
      card->CreateNew();
      for (int p = 0; p < 3; ++p) {
        for (int t = 0; t < 3; ++t) {
          auto text = std::make_shared<pageLayout::textElement>();
          text->setSizeFromRect(CoreGraphics::makeRect(10, 10 + 40 * t, 150, 30));
          text->Font(framework::String(t == 0 ? "DejaVuSans" : "NoSuchFont-Regular"));
          card->pages[size_t(p)]->addElement(text);
        }
        auto graphic = std::make_shared<pageLayout::graphicElement>();
        graphic->setSizeFromRect(CoreGraphics::makeRect(20, 20, 60, 60));
        graphic->image = imageManagement::item[size_t((i + p) % 20)];
        card->pages[size_t(p)]->addElement(graphic);
        auto photo = std::make_shared<pageLayout::photoElement>();
        photo->setSizeFromRect(CoreGraphics::makeRect(30, 90, 80, 60));
        photo->frame = imageManagement::item[size_t((i + p + 7) % 20)];
        card->pages[size_t(p)]->addElement(photo);
      }
      s->styleData = card->styleData();
      stylesManagement::theme[size_t(i % 10)]->addStyle(s);
      stylesManagement::item.push_back(s);
      s->dataFolder();
    }
  }
  std::string resources;
};

const benchLibrary& library() {
  static const benchLibrary shared;
  return shared;
}

double longestStretch = 0;
double longestBuild = 0;

void scanOnce() {
  auto* window = styleDiagnostics::styleDiagnostics::instance();
  styleDiagnostics::styleDiagnostics::setStretchObserver(
      [](double us) { longestStretch = std::max(longestStretch, us / 1e6); });
  window->RunButton()->push();
  framework::Thread::waitForAll(600000);
  styleDiagnostics::styleDiagnostics::setStretchObserver(nullptr);
  delete window;
}

void buildModelsOnce() {
  for (const auto& s : stylesManagement::item) {
    // As the scan does: what a card autoreleases goes with it, here too.
    native::AutoreleasePool pool;
    const double start = secondsNow();
    auto card = std::make_shared<pageLayout::cardDocument>();
    card->CreateNew();
    card->styleData(s->styleData);
    benchmark::DoNotOptimize(card.get());
    longestBuild = std::max(longestBuild, secondsNow() - start);
  }
}

bench::LongestStretches measured;

// One pass of each side, taking the longest stretches.
bench::LongestStretches measuredPass() {
  longestStretch = longestBuild = 0;
  scanOnce();
  buildModelsOnce();
  return {longestStretch, longestBuild};
}

void BM_Scan(benchmark::State& state) {
  for (auto _ : state) scanOnce();
  state.counters["styles"] = kStyles;
}

void BM_BuildModelsAlone(benchmark::State& state) {
  for (auto _ : state) buildModelsOnce();
  state.counters["styles"] = kStyles;
}

}  // namespace

// Repeats in random order, so that a change of load on the machine falls on
// both sides alike; the ratio compares their medians. Eleven short repeats:
// on a loaded machine five long ones left the ratio moving by a fifth
// between runs.
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Repetitions(11)->MinTime(0.2);
BENCHMARK(BM_BuildModelsAlone)->Unit(benchmark::kMillisecond)->Repetitions(11)->MinTime(0.2);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  framework::SystemLog::setSink([](const std::string&) {});
  library();
  measured = bench::measureLongestStretches(5, measuredPass);
  bench::registerLongestStretches("BM_LongestStretchOfTheScan", "BM_LongestModelBuild", &measured);
  return bench::runWithRatios(
      argc, argv,
      {{"BM_Scan", "BM_BuildModelsAlone", 1.5}, {"BM_LongestStretchOfTheScan", "BM_LongestModelBuild", 1.5, true}},
      {/*interleaveRepeats=*/true});
}
