// Compositing costs, each against a reference measured in the same run
// (processor time, medians of interleaved repetitions):
//
// 1. A 1,600 × 1,200 page of 30 elements drawn as elements draw them (a
//    transform each, gradient and solid fills, dotted and solid borders,
//    20 shadowed transparency layers at blur 12, 5 multiply and 5
//    luminosity) against the same page plain: solid fills and borders, no
//    shadow, layer or blend mode. Reported, no goal.
// 2. The shadow blur of a 1,024 × 1,024 alpha layer at blur 12 and 48
//    against a plain separable Gaussian (float, kernel 3 sigma each side).
//    Goal: at most 0.5 ×; the largest difference, printed first, stays
//    within 2/255.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/RatioReporter.h"
#include "graphics/CGColor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/path.h"
#include "model/borderSetter.h"
#include "model/fillSetter.h"
#include "platform/coregraphics/CGShadowBlur.h"

namespace {

// --- 1. the page -----------------------------------------------------------

constexpr int kPageWidth = 1600;
constexpr int kPageHeight = 1200;
constexpr int kElements = 30;

// One element of the test page. The box gives its place before rotation; the flags and mode are
// read only when the page is drawn as elements, so the plain page shares geometry and rotation
// alone.
struct Element {
  CoreGraphics::rect box;  // page pixels, y down
  float rotation;
  bool oval;
  bool gradient;
  bool dotted;
  bool shadowed;
  CoreGraphics::blendMode mode;
};

// Built once, on the first call, and shared by both page benchmarks, so that both draw the same
// thirty elements.
const std::vector<Element>& elements() {
  static const std::vector<Element> page = [] {
    std::vector<Element> out;
    for (int i = 0; i < kElements; ++i) {
      Element e;
      // Six columns by five rows: element 8 is in column 2, row 1, at (560, 260). The last one,
      // 29, ends at (1540, 1110) unrotated, inside the page.
      const float x = float((i % 6) * 260 + 40), y = float((i / 6) * 230 + 30);
      e.box = CoreGraphics::makeRect(x, y, 200, 160);
      e.rotation = float((i * 17) % 40) - 20;
      e.oval = i % 2 == 1;
      e.gradient = i % 3 != 2;
      // Each i with i % 4 == 1 is odd, so dotted borders fall on ovals only.
      e.dotted = i % 4 == 1;
      e.shadowed = i < 20;
      // The blend modes start where the shadows stop, at element 20, so no element has both a
      // shadow layer and a blend mode.
      e.mode = i >= 20 && i < 25 ? coregraphics::kCGBlendModeMultiply
               : i >= 25         ? coregraphics::kCGBlendModeLuminosity
                                 : coregraphics::kCGBlendModeNormal;
      out.push_back(e);
    }
    return out;
  }();
  return page;
}

// The path starts at the origin, not at the box's place; drawPage's transform moves it there.
// Drawing makes a new path per element in both variants, so that cost is on both sides.
CoreGraphics::pathPtr outline(const Element& e) {
  CoreGraphics::pathPtr p = CoreGraphics::createPath();
  const CoreGraphics::rect local = CoreGraphics::makeRect(0, 0, e.box.width, e.box.height);
  if (e.oval)
    p->addOval(local);
  else
    p->addRect(local);
  return p;
}

// Draws the whole page once. The opaque white fill comes first, so each iteration starts from the
// same background whatever the last one left.
void drawPage(CoreGraphics::context& c, bool asElements) {
  c.fillColor(framework::Color(0x00FFFFFF));
  c.fillRect(CoreGraphics::makeRect(0, 0, kPageWidth, kPageHeight));
  // The two setters outlive the call and serve both variants, so both branches below must set
  // style and borderType. Otherwise the plain page could inherit the dotted border of element 29.
  static const auto fill = [] {
    auto f = std::make_shared<pageLayout::fillSetter>();
    f->fillColor(CGColor::RGB(0.9f, 0.3f, 0.2f, 1));
    f->secondFillColor(CGColor::RGB(0.2f, 0.4f, 0.9f, 1));
    return f;
  }();
  static const auto border = [] {
    auto b = std::make_shared<pageLayout::borderSetter>();
    b->width = 6;
    b->borderColor = CGColor::RGB(0.1f, 0.1f, 0.1f, 1);
    return b;
  }();
  // The deleter does nothing because the caller owns the context; this pointer only gives Draw the
  // type it takes, and must not be used after the caller's context is gone.
  const std::shared_ptr<CoreGraphics::context> shared(&c, [](CoreGraphics::context*) {});
  for (const Element& e : elements()) {
    c.saveState();
    // Rotation is about the box's centre: move there, turn, then step back half the size. For
    // element 0 that is (140, 110), then back by (100, 80), which without rotation puts the path's
    // origin at (40, 30).
    c.translate(e.box.x + e.box.width / 2, e.box.y + e.box.height / 2);
    c.rotate(-e.rotation);
    c.translate(-e.box.width / 2, -e.box.height / 2);
    const CoreGraphics::pathPtr p = outline(e);
    if (asElements) {
      if (e.mode != coregraphics::kCGBlendModeNormal) c.setBlendMode(e.mode);
      if (e.shadowed) {
        // The shadow is set before the layer opens so that fill and border, composited together,
        // cast one shadow when the layer ends.
        c.setShadowWithCGColor(0, 4, 12, CGColor::Black()->colorWithAdjustingAlpha(0.5));
        c.beginTransparencyLayerWithRect(p->boundingBox());
      }
      fill->style = e.gradient ? 1 : 0;
      border->borderType = e.dotted ? 1 : 0;
    } else {
      fill->style = 0;
      border->borderType = 0;
    }
    fill->Draw(shared, p, 1);
    border->Draw(shared, p, 1);
    // The condition must match the one that opened the layer, and the layer must end before
    // restoreState to keep saves and layers properly nested.
    if (asElements && e.shadowed) c.endTransparencyLayer();
    c.restoreState();
  }
}

CoreGraphics::contextPtr pageContext() {
  const CoreGraphics::contextPtr c =
      CoreGraphics::createContext(kPageWidth, kPageHeight, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  if (c) c->flipContextCoords();  // page coordinates, y down
  return c;
}

void BM_PageAsElements(benchmark::State& state) {
  const CoreGraphics::contextPtr c = pageContext();
  for (auto _ : state) drawPage(*c, true);
}

void BM_PagePlain(benchmark::State& state) {
  const CoreGraphics::contextPtr c = pageContext();
  for (auto _ : state) drawPage(*c, false);
}

// --- 2. the shadow blur ----------------------------------------------------

constexpr int kLayer = 1024;

// An alpha layer: a filled disc and a frame, hard edged, with a margin.
const std::vector<float>& layer() {
  // Kept sharp for all callers: both blurs write in place, so each caller takes its own copy.
  static const std::vector<float> alpha = [] {
    std::vector<float> a(size_t(kLayer) * kLayer, 0.0f);
    for (int y = 0; y < kLayer; ++y)
      for (int x = 0; x < kLayer; ++x) {
        const double dx = x - 400.0, dy = y - 450.0;
        const bool disc = dx * dx + dy * dy < 250.0 * 250.0;
        // Disc and frame stay apart: the disc's last column is 649, the frame's first 651. The
        // frame leaves 124 clear columns on the right, more than the reference kernel's reach of
        // 72 at blur 48, so the bitmap's edge does not affect the result.
        const bool frame = x > 650 && x < 900 && y > 200 && y < 850 && !(x > 700 && x < 850 && y > 250 && y < 800);
        if (disc || frame) a[size_t(y) * kLayer + size_t(x)] = 1.0f;
      }
    return a;
  }();
  return alpha;
}

// Blurs data in place, rows first into tmp, then columns back into data. Sigma must be above zero,
// since the weights divide by its square.
void referenceGaussian(std::vector<float>& data, int w, int h, double sigma) {
  // Blur 12 gives sigma 6, radius 18 and 37 weights; blur 48 gives sigma 24, radius 72 and 145
  // weights.
  const int radius = int(std::ceil(3 * sigma));
  std::vector<float> k(size_t(2 * radius + 1));
  double sum = 0;
  // The exponent is (-i) * i, the negative square. The inner assignment yields the weight already
  // rounded to float, so sum adds up the values really stored.
  for (int i = -radius; i <= radius; ++i) sum += k[size_t(i + radius)] = float(std::exp(-i * i / (2 * sigma * sigma)));
  // Scaled to add up to 1, so that areas wider than the kernel keep their alpha.
  for (float& v : k) v = float(v / sum);
  std::vector<float> tmp(data.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float acc = 0;
      // Neighbours outside the row count as zero and the weights are not rescaled. At x = 5 with
      // radius 18, j runs from -5 to 18.
      for (int j = std::max(-radius, -x); j <= std::min(radius, w - 1 - x); ++j)
        acc += k[size_t(j + radius)] * data[size_t(y) * size_t(w) + size_t(x + j)];
      tmp[size_t(y) * size_t(w) + size_t(x)] = acc;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float acc = 0;
      for (int j = std::max(-radius, -y); j <= std::min(radius, h - 1 - y); ++j)
        acc += k[size_t(j + radius)] * tmp[size_t(y + j) * size_t(w) + size_t(x)];
      data[size_t(y) * size_t(w) + size_t(x)] = acc;
    }
}

double sigmaOf(const benchmark::State& state) { return double(state.range(0)) / 2; }  // blur ÷ 2

void BM_ShadowBlur(benchmark::State& state) {
  std::vector<float> work;
  for (auto _ : state) {
    // The blur overwrites its input, so each iteration starts from a fresh copy. The reference
    // benchmark pays for the same copy.
    work = layer();
    coregraphics::gaussianBlur(work.data(), kLayer, kLayer, sigmaOf(state));
    benchmark::DoNotOptimize(work.data());
  }
}

void BM_SeparableGaussian(benchmark::State& state) {
  std::vector<float> work;
  for (auto _ : state) {
    work = layer();
    referenceGaussian(work, kLayer, kLayer, sigmaOf(state));
    benchmark::DoNotOptimize(work.data());
  }
}

void printLargestDifferences() {
  for (int blur : {12, 48}) {
    std::vector<float> ours = layer(), reference = layer();
    coregraphics::gaussianBlur(ours.data(), kLayer, kLayer, blur / 2.0);
    referenceGaussian(reference, kLayer, kLayer, blur / 2.0);
    double largest = 0;
    // Differences are in alpha from 0 to 1 and printed in 255ths: 0.004 shows as 1.020.
    for (size_t i = 0; i < ours.size(); ++i) largest = std::max(largest, double(std::fabs(ours[i] - reference[i])));
    std::printf("shadow blur %d: largest difference %.3f/255 (goal <= 2/255)\n", blur, largest * 255);
  }
}

// Process time counts the processor time of all threads, so work moved to other threads still
// counts.
BENCHMARK(BM_PageAsElements)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(7);
BENCHMARK(BM_PagePlain)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(7);
BENCHMARK(BM_ShadowBlur)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(7);
BENCHMARK(BM_SeparableGaussian)
    ->Arg(12)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is built, so this must come first; a
  // value set by the user stays.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  printLargestDifferences();
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program name, ahead of the user's own arguments. The text is a local
  // array because argv needs writable characters.
  args.insert(args.begin() + 1, interleave);
  // These are the full names the library builds from the registrations: Arg(12), Repetitions(7)
  // and process time give "/12/repeats:7/process_time". Change a registration and its name here
  // must follow.
  return bench::runWithRatios(
      int(args.size()), args.data(),
      {{"BM_PageAsElements/repeats:7/process_time", "BM_PagePlain/repeats:7/process_time"},
       {"BM_ShadowBlur/12/repeats:7/process_time", "BM_SeparableGaussian/12/repeats:7/process_time"},
       {"BM_ShadowBlur/48/repeats:7/process_time", "BM_SeparableGaussian/48/repeats:7/process_time"}});
}
