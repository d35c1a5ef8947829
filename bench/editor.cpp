// The card editor's paint pass. An offscreen editor of 1180 × 780 points,
// at device pixel ratios 1 and 2, shows a page of 40 elements (12 filled
// and outlined shapes, some with shadows, 4 lines, 8 text boxes and 4
// balloons of two or three lines, 6 clip-art graphics and 6 framed photos,
// two with effects), one of them selected, with guides shown. After one
// warm pass it times the whole pass into an image of the canvas's size at
// full and at reduced quality, against the page drawing alone (draw mode
// 0, the same scale and offset) into a bitmap context of the same pixel
// size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "bench/EditorPage.h"
#include "bench/ImageReferences.h"
#include "bench/RatioReporter.h"
#include "editor/cardEditor.h"
#include "elements/elementKinds.h"
#include "elements/flexibleStar.h"
#include "elements/heartElement.h"
#include "elements/lineElement.h"
#include "elements/ovalCaption.h"
#include "elements/ovalPiece.h"
#include "elements/rectangleCaption.h"
#include "elements/roundRectangleElement.h"
#include "elements/sealPiece.h"
#include "elements/squarePiece.h"
#include "elements/textCaptionElement.h"
#include "elements/textElement.h"
#include "elements/thoughtCaption.h"
#include "elements/trianglePiece.h"
#include "graphics/CGColor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "images/graphicElement.h"
#include "images/imageKinds.h"
#include "images/imageRef.h"
#include "images/photoEffectEngine.h"
#include "images/photoElement.h"
#include "model/cardDocument.h"
#include "platform/framework/InputState.h"

namespace {

using bench_editor::benchCard;

constexpr int kCanvasWidth = 1180;
constexpr int kCanvasHeight = 780;

// Answers a held button while the benchmark wants reduced quality.
class heldButton : public framework::InputProvider {
 public:
  bool held = false;
  bool mouseButtonDown() const override { return held; }
};

struct editorBench {
  editorBench() : input(std::make_shared<heldButton>()), scope(input) {
    editor.resize(kCanvasWidth, kCanvasHeight);
    editor.myCard(card);
    editor.show();
  }
  void paint(QImage& image) {
    QPainter painter(&image);
    editor.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  pageLayout::cardDocumentPtr card = benchCard();
  std::shared_ptr<heldButton> input;
  framework::ScopedInputProvider scope;
  pageLayout::cardEditor editor;
};

editorBench& shared() {
  static editorBench* bench = new editorBench;
  return *bench;
}

QImage canvasImage(double ratio) {
  QImage image(int(kCanvasWidth * ratio), int(kCanvasHeight * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  return image;
}

void paintPass(benchmark::State& state, bool reduced) {
  editorBench& b = shared();
  const double ratio = double(state.range(0));
  b.input->held = reduced;
  if (reduced) b.editor.reduceQuality(true);
  QImage image = canvasImage(ratio);
  b.paint(image);  // the warm pass: previews and caches made
  for (auto _ : state) b.paint(image);
  if (reduced) {
    b.input->held = false;
    b.editor.restoreQuality(*b.editor.reduceQualityTimer());
  }
}

void BM_EditorPaintFull(benchmark::State& state) { paintPass(state, false); }
void BM_EditorPaintReduced(benchmark::State& state) { paintPass(state, true); }

// The page alone, drawn as the pass draws it (after the pass has set the
// scale and offset), into a bitmap context of the same pixels.
void BM_DrawPageAlone(benchmark::State& state) {
  editorBench& b = shared();
  const double ratio = double(state.range(0));
  QImage warm = canvasImage(ratio);
  b.paint(warm);
  const pageLayout::pagePtr page = b.editor.selectedPage();
  const double s = b.editor.previewScale();
  const CoreGraphics::contextPtr c =
      CoreGraphics::createContext(int32_t(kCanvasWidth * ratio), int32_t(kCanvasHeight * ratio),
                                  RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  auto draw = [&] {
    c->saveState();
    c->flipContextCoords();
    RAWCoreGraphics::CGContextScaleCTM(c->ID(), ratio, ratio);
    c->translate(page->drawOffSet->X, page->drawOffSet->Y);
    RAWCoreGraphics::CGContextScaleCTM(c->ID(), s, s);
    page->drawPage(c, 1.0, pageLayout::drawMode::editing);
    c->restoreState();
  };
  draw();  // warm
  for (auto _ : state) draw();
}

}  // namespace

BENCHMARK(BM_EditorPaintFull)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPaintReduced)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageAlone)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  return bench::runWithRatios(argc, argv,
                              {{"BM_EditorPaintFull/1", "BM_DrawPageAlone/1", 1.3},
                               {"BM_EditorPaintFull/2", "BM_DrawPageAlone/2", 1.3},
                               {"BM_EditorPaintReduced/1", "BM_DrawPageAlone/1", 1.0},
                               {"BM_EditorPaintReduced/2", "BM_DrawPageAlone/2", 1.0}},
                              {true});
}
