// Card images: generateCardImage at 600 pixels of a half-fold card with 40
// elements (24 on the front, 16 on the inside message page) that fill and
// stroke shapes, alone and side by side, against the same pages drawn
// directly into the same kind of bitmap (16 bits per component, no alpha,
// flipped, white) with drawPage at the same scale, clip and translation.
// The ratio of each pair shows what the card image adds to the drawing
// itself (goal <= 1.2).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/path.h"
#include "model/cardDocument.h"

namespace {

constexpr float kPageWidth = 360;
constexpr float kPageHeight = 576;
constexpr int32_t kMaxSize = 600;
constexpr int kFrontElements = 24;
constexpr int kInsideElements = 16;

// A bench-only element kind: a filled and stroked rectangle, oval, rounded
// rectangle or diamond in its box, in page units.
class shapeElement : public pageLayout::element {
 public:
  shapeElement(int kind, CoreGraphics::rect box, uint32_t fillColor, uint32_t strokeColor, float width)
      : kind_(kind), box_(box), fill_(fillColor), stroke_(strokeColor), width_(width) {}

  void Draw(const CoreGraphics::contextPtr& c, pageLayout::paintAttributes& a) override {
    const float s = float(a.scale);
    const CoreGraphics::rect r = CoreGraphics::makeRect(box_.x * s, box_.y * s, box_.width * s, box_.height * s);
    CoreGraphics::pathPtr p = CoreGraphics::createPath();
    switch (kind_ % 4) {
      case 0: p->addRect(r); break;
      case 1: p->addOval(r); break;
      case 2: p->addRoundRect(r, std::min(r.width, r.height) / 5); break;
      default:
        p->moveToPoint(r.x + r.width / 2, r.y);
        p->addLineToPoint(r.x + r.width, r.y + r.height / 2);
        p->addLineToPoint(r.x + r.width / 2, r.y + r.height);
        p->addLineToPoint(r.x, r.y + r.height / 2);
        p->closeSubPath();
        break;
    }
    c->saveState();
    c->fillColor(framework::Color(fill_));
    c->strokeColor(framework::Color(stroke_));
    c->setLineWidth(width_ * s);
    c->addPath(p);
    c->drawPath(CoreGraphics::kCGPathFillStroke);
    c->restoreState();
  }
  int32_t hitPoint(const CoreGraphics::pointPtr&, bool) override { return kHitNothing; }
  void adjustElementSize(const CoreGraphics::sizePtr&) override {}

 private:
  int kind_;
  CoreGraphics::rect box_;
  uint32_t fill_, stroke_;
  float width_;
};

void fill(const pageLayout::pagePtr& page, int count) {
  const uint32_t palette[] = {0x00E63946, 0x00F1A208, 0x002A9D8F, 0x00264653, 0x00E76F51, 0x008E7DBE, 0x0052B788};
  const float cellW = kPageWidth / 4, cellH = kPageHeight / 6;
  for (int i = 0; i < count; ++i) {
    const float grow = 1.0f + 0.25f * float(i % 3);
    const CoreGraphics::rect box =
        CoreGraphics::makeRect((i % 4) * cellW + 4, (i / 4) * cellH + 4, (cellW - 8) * grow, (cellH - 8) * grow);
    page->addElement(std::make_shared<shapeElement>(i, box, palette[i % 7] | (i % 4 == 0 ? 0x40000000u : 0u),
                                                    palette[(i + 3) % 7], float(1 + i % 4)));
  }
}

const pageLayout::cardDocumentPtr& card() {
  static const pageLayout::cardDocumentPtr document = [] {
    auto d = std::make_shared<pageLayout::cardDocument>();
    for (int i = 0; i < 4; ++i) d->addPage(std::make_shared<pageLayout::page>());
    d->adjustPageSize(CoreGraphics::makeSize(kPageWidth, kPageHeight));
    fill(d->pages[0], kFrontElements);
    fill(d->pages[2], kInsideElements);
    return d;
  }();
  return document;
}

// The reference: the same bitmap, flip and white fill, and the pages drawn
// at the same scale, clip and translation.
void drawDirectly(bool sideBySide) {
  const pageLayout::cardDocumentPtr& d = card();
  const double s = double(kMaxSize) / kPageHeight;
  const float imageWidth = float(kPageWidth * s);
  const float imageHeight = float(kPageHeight * s);
  CoreGraphics::contextPtr c =
      CoreGraphics::createContext(int32_t(sideBySide ? imageWidth * 2 : imageWidth), int32_t(imageHeight),
                                  CoreGraphics::defaultMaskNoneComponent(), 16, nullptr);
  c->flipContextCoords();
  c->fillColor(framework::Color(0x00FFFFFF));
  c->fillRect(c->getClipBounds());
  auto drawOne = [&](const pageLayout::pagePtr& page) {
    c->saveState();
    RAWCoreGraphics::CGContextScaleCTM(c->ID(), s, s);
    c->clipToRect(0, 0, kPageWidth, kPageHeight);
    page->drawPage(c, 1.0, pageLayout::drawMode::preview);
    c->restoreState();
  };
  drawOne(d->pages[0]);
  if (sideBySide) {
    c->translate(imageWidth, 0);
    drawOne(d->pages[2]);
  }
  benchmark::DoNotOptimize(c->createCGImage(nullptr));
}

void BM_CardImage(benchmark::State& state) {
  const bool sideBySide = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(card()->generateCardImage(kMaxSize, sideBySide, false));
}

void BM_PagesDrawnDirectly(benchmark::State& state) {
  const bool sideBySide = state.range(0) != 0;
  for (auto _ : state) drawDirectly(sideBySide);
}

// Repetitions in random order, so that a change of load on the machine falls
// on both sides alike; the ratios compare their medians.
BENCHMARK(BM_CardImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_PagesDrawnDirectly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);  // a later argument may still turn it off
  return bench::runWithRatios(int(args.size()), args.data(),
                              {{"BM_CardImage/0/repeats:9", "BM_PagesDrawnDirectly/0/repeats:9"},
                               {"BM_CardImage/1/repeats:9", "BM_PagesDrawnDirectly/1/repeats:9"}});
}
