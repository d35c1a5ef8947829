// The property inspector's binding: editElement alternating a text box and
// a photo of the card editor benchmarks' 40-element page, per call, against
// one drawing of that page into a bitmap context of its size, which every
// selection costs as well. And the refill of the position fields at each
// step of a drag (the element moved, then displayElementRect) against the
// card editor's paint of that page at reduced quality, which each drag
// step costs as well. And the family popup's fill (one row per installed
// family, each titled in its own font) against adding the same rows with
// plain titles.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorPage.h"
#include "bench/RatioReporter.h"
#include "editor/cardEditor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "inspector/cardWindow.h"
#include "inspector/propertyEditor.h"
#include "platform/framework/InputState.h"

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

// Answers a held button, as during a drag.
class heldButton : public framework::InputProvider {
 public:
  bool mouseButtonDown() const override { return true; }
};

void BM_DisplayElementRectPerDragStep(benchmark::State& state) {
  inspectorBench& b = shared();
  const pageLayout::elementPtr shape = b.card->pages[0]->item[0];
  b.inspector.editElement(shape, &b);
  float offset = 1;
  for (auto _ : state) {
    const CoreGraphics::pointPtr c = shape->center();
    shape->center(CoreGraphics::makePoint(c->X + offset, c->Y));
    offset = -offset;
    b.inspector.displayElementRect();
  }
}

void BM_EditorPaintReducedPerDragStep(benchmark::State& state) {
  inspectorBench& b = shared();
  framework::ScopedInputProvider held(std::make_shared<heldButton>());
  b.editor.reduceQuality(true);
  QImage image(b.editor.size(), QImage::Format_ARGB32_Premultiplied);
  auto paint = [&] {
    QPainter painter(&image);
    b.editor.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  };
  paint();  // warm
  for (auto _ : state) paint();
  b.editor.reduceQuality(false);
}

// The family list the inspector's popup shows, read once.
std::vector<std::string> familyTitles(propertyEditor::propertyEditor& inspector) {
  std::vector<std::string> titles;
  framework::ui::PopupMenu* families = inspector.fontFamily();
  for (int32_t row = 0; row < families->listCount(); ++row) titles.push_back(families->list(row));
  return titles;
}

void BM_FontFamilyOpen(benchmark::State& state) {
  inspectorBench& b = shared();
  framework::ui::PopupMenu* families = b.inspector.fontFamily();
  for (auto _ : state) {
    families->deleteAllRows();
    b.inspector.fontFamily_Open();
  }
  state.counters["families"] = double(families->listCount());
}

void BM_FamilyRowsPlain(benchmark::State& state) {
  inspectorBench& b = shared();
  const std::vector<std::string> titles = familyTitles(b.inspector);
  framework::ui::PopupMenu* families = b.inspector.fontFamily();
  for (auto _ : state) {
    families->deleteAllRows();
    for (const std::string& title : titles) families->addRow(title);
  }
  b.inspector.fontFamily_Open();
}

}  // namespace

BENCHMARK(BM_FontFamilyOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FamilyRowsPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayElementRectPerDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorPaintReducedPerDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditElement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPageOnce)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  return bench::runWithRatios(argc, argv,
                              {{"BM_EditElement", "BM_DrawPageOnce", 0.5},
                               {"BM_DisplayElementRectPerDragStep", "BM_EditorPaintReducedPerDragStep", 0.1},
                               {"BM_FontFamilyOpen", "BM_FamilyRowsPlain", 20}},
                              {true});
}
