// Text boxes redrawn: 20 outlined text boxes of 200 characters each, drawn
// with the styled text they keep between drawings, against the same boxes
// with the kept text dropped before each drawing (so the string, paragraph
// style, font look-up and colour are made again every time). The ratio
// shows what keeping the styled text saves a redraw of the page.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "elements/textElement.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"

namespace {

constexpr int kBoxes = 20;

// 200 characters of card text.
std::string boxText(int i) {
  std::string text = "Box " + std::to_string(i) + ": ";
  const std::string words = "happy birthday to you and many happy returns of the day from all of us ";
  while (text.size() < 200) text += words;
  return text.substr(0, 200);
}

std::vector<std::shared_ptr<pageLayout::textElement>> outlinedBoxes() {
  std::vector<std::shared_ptr<pageLayout::textElement>> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    auto box = std::make_shared<pageLayout::textElement>();
    box->setSizeFromRect(CoreGraphics::makeRect(float(i % 4) * 150, float(i / 4) * 110, 145, 105));
    box->Text(boxText(i));
    box->Font("DejaVu Sans");
    box->Size(11);
    box->strokeWidth = 3;
    box->strokeColor(CGColor::RGB(0.2f, 0.3f, 0.8f, 1));
    boxes.push_back(box);
  }
  return boxes;
}

void drawBoxes(benchmark::State& state, bool dropTheKeptText) {
  CoreGraphics::contextPtr c =
      CoreGraphics::createContext(600, 550, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  c->flipContextCoords();
  const auto boxes = outlinedBoxes();
  for (auto _ : state) {
    for (const auto& box : boxes) {
      if (dropTheKeptText) box->attrStringRef = nullptr;
      pageLayout::paintAttributes a;
      a.scale = 1;
      box->Draw(c, a);
    }
  }
}

void BM_KeptStyledText(benchmark::State& state) { drawBoxes(state, false); }
void BM_StyledTextMadeEachTime(benchmark::State& state) { drawBoxes(state, true); }

}  // namespace

// Repetitions in random order, so that a change of load on the machine falls
// on both sides alike; the ratio compares their medians.
BENCHMARK(BM_KeptStyledText)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(7);
BENCHMARK(BM_StyledTextMadeEachTime)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(7);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::runWithRatios(argc, argv,
                              {{"BM_KeptStyledText", "BM_StyledTextMadeEachTime", 0.3},
                               {"BM_KeptStyledText", "BM_StyledTextMadeEachTime", 0.3, true}},
                              {/*interleaveRepeats=*/true});
}
