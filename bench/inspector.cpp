// The property inspector's binding: editElement alternating a text box and
// a photo of the card editor benchmarks' 40-element page, per call, against
// one drawing of that page into a bitmap context of its size, which every
// selection costs as well.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/EditorPage.h"
#include "bench/RatioReporter.h"
#include "editor/cardEditor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "inspector/cardWindow.h"
#include "inspector/propertyEditor.h"

namespace {

struct inspectorBench : propertyEditor::cardWindow {
  inspectorBench() {
    editor.resize(700, 900);
    editor.myCard(card);
    editor.show();
    inspector.show();
    QApplication::processEvents();
  }
  pageLayout::cardEditor* myEditor() override { return &editor; }
  undoControlPtr undoEngine() override { return engine; }
  pageLayout::textEditor* myTextEditor() override { return nullptr; }
  void updateAvailablePages() override {}

  pageLayout::cardDocumentPtr card = bench_editor::benchCard();
  undoControlPtr engine = std::make_shared<undoControl>();
  pageLayout::cardEditor editor;
  propertyEditor::propertyEditor inspector;
};

inspectorBench& shared() {
  static inspectorBench* bench = new inspectorBench;
  return *bench;
}

void BM_EditElement(benchmark::State& state) {
  inspectorBench& b = shared();
  const pageLayout::pagePtr page = b.card->pages[0];
  const pageLayout::elementPtr text = page->item[16];   // the first text box
  const pageLayout::elementPtr photo = page->item[34];  // the first photo
  bool flip = false;
  for (auto _ : state) {
    b.inspector.editElement(flip ? photo : text, &b);
    flip = !flip;
  }
}

void BM_DrawPageOnce(benchmark::State& state) {
  inspectorBench& b = shared();
  const pageLayout::pagePtr page = b.card->pages[0];
  const CoreGraphics::contextPtr c =
      CoreGraphics::createContext(600, 800, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  auto draw = [&] {
    c->saveState();
    c->flipContextCoords();
    page->drawPage(c, 1.0, pageLayout::drawMode::editing);
    c->restoreState();
  };
  draw();  // warm
  for (auto _ : state) draw();
}

}  // namespace

BENCHMARK(BM_EditElement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPageOnce)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  return bench::runWithRatios(argc, argv, {{"BM_EditElement", "BM_DrawPageOnce", 0.5}}, {true});
}
