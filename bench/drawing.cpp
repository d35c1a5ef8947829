// A fixed card page of 40 filled-and-stroked shapes (rectangles, ovals,
// round rectangles, cubic hearts, stars, speech balloons and dashed lines;
// widths 1 to 6, some drawn with alpha) drawn through the drawing layer
// into a 2,000 × 1,400 bitmap, at 16 bits per component without alpha and
// at 8 bits premultiplied, against the same drawing done directly with
// QPainter into an image of the same layout. Prints the median ratio of
// each pair over the repetitions (processor time, which other work on the
// machine disturbs least).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/path.h"
#include "platform/coregraphics/CGBitmap.h"

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1400;
constexpr float kPageWidth = 500;  // points; the bitmap holds the page at 4 pixels a point
constexpr float kPageHeight = 350;
constexpr int kShapes = 40;

enum class Kind { Rect, Oval, RoundRect, Heart, Star, Balloon, DashedLine };

struct Shape {
  Kind kind;
  CoreGraphics::rect box;
  uint32_t fill;  // framework colours: &hAARRGGBB, AA the transparency
  uint32_t stroke;
  float width;
  float alpha;
};

const std::vector<Shape>& page() {
  static const std::vector<Shape> shapes = [] {
    const uint32_t palette[] = {0x00E63946, 0x00F1A208, 0x002A9D8F, 0x00264653, 0x00E76F51, 0x008E7DBE, 0x0052B788};
    std::vector<Shape> out;
    for (int i = 0; i < kShapes; ++i) {
      const float cellW = kPageWidth / 8, cellH = kPageHeight / 5;
      const float x = (i % 8) * cellW, y = (i / 8) * cellH;
      const float grow = 1.0f + 0.25f * float(i % 3);  // neighbours overlap a little
      Shape s;
      s.kind = Kind(i % 7);
      s.box = CoreGraphics::makeRect(x + 4, y + 4, (cellW - 8) * grow, (cellH - 8) * grow);
      s.fill = palette[i % 7] | (i % 4 == 0 ? 0x40000000u : 0u);
      s.stroke = palette[(i + 3) % 7];
      s.width = float(1 + i % 6);
      s.alpha = i % 3 == 0 ? 0.6f : 1.0f;
      out.push_back(s);
    }
    return out;
  }();
  return shapes;
}

// --- the shapes' geometry, written once for both path kinds -------------

template <class Path>
void heart(Path& p, const CoreGraphics::rect& b) {
  const float cx = b.x + b.width / 2, w = b.width, h = b.height;
  p.moveTo(cx, b.y);
  p.cubicTo(cx - w * 0.9f, b.y + h * 0.45f, cx - w * 0.45f, b.y + h * 1.05f, cx, b.y + h * 0.72f);
  p.cubicTo(cx + w * 0.45f, b.y + h * 1.05f, cx + w * 0.9f, b.y + h * 0.45f, cx, b.y);
  p.close();
}

template <class Path>
void star(Path& p, const CoreGraphics::rect& b) {
  const double cx = b.x + b.width / 2.0, cy = b.y + b.height / 2.0, r = std::min(b.width, b.height) / 2.0;
  for (int k = 0; k < 10; ++k) {
    const double a = M_PI / 2 + k * M_PI / 5, radius = k % 2 ? r * 0.45 : r;
    const float px = float(cx + radius * std::cos(a)), py = float(cy + radius * std::sin(a));
    if (k == 0)
      p.moveTo(px, py);
    else
      p.lineTo(px, py);
  }
  p.close();
}

template <class Path>
void balloonTail(Path& p, const CoreGraphics::rect& b) {
  p.moveTo(b.x + b.width * 0.3f, b.y + b.height * 0.25f);
  p.lineTo(b.x + b.width * 0.1f, b.y - b.height * 0.05f);
  p.lineTo(b.x + b.width * 0.5f, b.y + b.height * 0.2f);
  p.close();
}

template <class Path>
void zigzag(Path& p, const CoreGraphics::rect& b) {
  p.moveTo(b.x, b.y);
  for (int k = 1; k <= 6; ++k) p.lineTo(b.x + b.width * k / 6, k % 2 ? b.y + b.height : b.y);
}

// The drawing layer's path under the shared names.
struct LayerPath {
  CoreGraphics::pathPtr p = CoreGraphics::createPath();
  void moveTo(float x, float y) { p->moveToPoint(x, y); }
  void lineTo(float x, float y) { p->addLineToPoint(x, y); }
  void cubicTo(float a, float b, float c, float d, float x, float y) { p->addCurveToPoint(a, b, c, d, x, y); }
  void close() { p->closeSubPath(); }
};

// QPainterPath under the shared names.
struct QtPath {
  QPainterPath p;
  void moveTo(float x, float y) { p.moveTo(x, y); }
  void lineTo(float x, float y) { p.lineTo(x, y); }
  void cubicTo(float a, float b, float c, float d, float x, float y) { p.cubicTo(a, b, c, d, x, y); }
  void close() { p.closeSubpath(); }
};

CoreGraphics::pathPtr layerPathOf(const Shape& s) {
  LayerPath lp;
  const CoreGraphics::rect& b = s.box;
  switch (s.kind) {
    case Kind::Rect: lp.p->addRect(b); break;
    case Kind::Oval: lp.p->addOval(b); break;
    case Kind::RoundRect: lp.p->addRoundRect(b, std::min(b.width, b.height) / 5); break;
    case Kind::Heart: heart(lp, b); break;
    case Kind::Star: star(lp, b); break;
    case Kind::Balloon:
      lp.p->addRoundRect(CoreGraphics::makeRect(b.x, b.y + b.height * 0.2f, b.width, b.height * 0.8f), b.width / 6);
      balloonTail(lp, b);
      break;
    case Kind::DashedLine: zigzag(lp, b); break;
  }
  return lp.p;
}

QPainterPath qtPathOf(const Shape& s) {
  QtPath qp;
  qp.p.setFillRule(Qt::WindingFill);
  const CoreGraphics::rect& b = s.box;
  const QRectF r(b.x, b.y, b.width, b.height);
  switch (s.kind) {
    case Kind::Rect: qp.p.addRect(r); break;
    case Kind::Oval: qp.p.addEllipse(r); break;
    case Kind::RoundRect: {
      const double radius = std::min(b.width, b.height) / 5;
      qp.p.addRoundedRect(r, radius, radius);
      break;
    }
    case Kind::Heart: heart(qp, b); break;
    case Kind::Star: star(qp, b); break;
    case Kind::Balloon:
      qp.p.addRoundedRect(QRectF(b.x, b.y + b.height * 0.2, b.width, b.height * 0.8), b.width / 6, b.width / 6);
      balloonTail(qp, b);
      break;
    case Kind::DashedLine: zigzag(qp, b); break;
  }
  return qp.p;
}

// --- the two renderers ---------------------------------------------------

void drawWithLayer(CoreGraphics::context& c) {
  c.fillColor(framework::Color(0x00FFFFFF));
  c.fillRect(CoreGraphics::makeRect(0, 0, kPageWidth, kPageHeight));
  for (const Shape& s : page()) {
    const CoreGraphics::pathPtr p = layerPathOf(s);
    c.saveState();
    c.setAlpha(s.alpha);
    c.fillColor(framework::Color(s.fill));
    c.strokeColor(framework::Color(s.stroke));
    c.setLineWidth(s.width);
    if (s.kind == Kind::DashedLine) c.setLineDash(3 * s.width, 2 * s.width);
    c.addPath(p);
    c.drawPath(CoreGraphics::kCGPathFillStroke);
    c.restoreState();
  }
}

QColor qColorOf(uint32_t framework) {
  return QColor::fromRgbF(float(((framework >> 16) & 255) / 255.0), float(((framework >> 8) & 255) / 255.0),
                          float((framework & 255) / 255.0), float(1 - (framework >> 24) / 255.0));
}

void drawWithQPainter(QPainter& painter) {
  painter.setOpacity(1);
  painter.fillRect(QRectF(0, 0, kPageWidth, kPageHeight), Qt::white);
  for (const Shape& s : page()) {
    const QPainterPath p = qtPathOf(s);
    painter.setOpacity(s.alpha);
    painter.fillPath(p, qColorOf(s.fill));
    QPen pen(qColorOf(s.stroke), s.width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(10);
    if (s.kind == Kind::DashedLine) pen.setDashPattern({3, 2});
    painter.strokePath(p, pen);
  }
}

struct Target {
  RAWCoreGraphics::CGImageAlphaInfo alpha;
  int32_t bits;
  QImage::Format format;
};

Target targetFor(int64_t bits) {
  return bits == 16 ? Target{RAWCoreGraphics::kCGImageAlphaNoneSkipLast, 16, QImage::Format_RGBX64}
                    : Target{RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, QImage::Format_RGBA8888_Premultiplied};
}

void BM_DrawingLayerPage(benchmark::State& state) {
  const Target t = targetFor(state.range(0));
  const CoreGraphics::contextPtr c = CoreGraphics::createContext(kWidth, kHeight, t.alpha, t.bits, nullptr);
  if (!c) {
    state.SkipWithError("no bitmap context");
    return;
  }
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), kWidth / kPageWidth, kHeight / kPageHeight);
  for (auto _ : state) drawWithLayer(*c);
}

// Antialiased, and the same y-up page as the drawing layer's, 4 pixels a point.
void setUpPainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(QTransform::fromScale(kWidth / kPageWidth, kHeight / kPageHeight) *
                       QTransform(1, 0, 0, -1, 0, kHeight));
}

void BM_QPainterPage(benchmark::State& state) {
  const Target t = targetFor(state.range(0));
  QImage image(kWidth, kHeight, t.format);
  image.fill(0);
  QPainter painter(&image);
  setUpPainter(painter);
  for (auto _ : state) drawWithQPainter(painter);
}

// Short repetitions, run in random order (main), so that a change of load
// on the machine falls on both sides alike.
BENCHMARK(BM_DrawingLayerPage)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(15);
BENCHMARK(BM_QPainterPage)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(15);

// The two renderers must give the same page, else the ratio compares
// different work. Edge pixels may differ by a rounding of the antialiasing
// coverage (curves are flattened apart); no channel may differ by more than
// this share of its full scale.
constexpr double kEdgeTolerance = 1.0 / 100;

struct PageDifference {
  int64_t pixels = 0;  // pixels with any channel apart
  int largest = 0;     // the largest channel difference, on the 16-bit scale
  bool comparable = true;
};

PageDifference comparePages(int64_t bits) {
  PageDifference d;
  const Target t = targetFor(bits);
  const CoreGraphics::contextPtr c = CoreGraphics::createContext(kWidth, kHeight, t.alpha, t.bits, nullptr);
  if (!c) return {0, 0, false};
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), kWidth / kPageWidth, kHeight / kPageHeight);
  drawWithLayer(*c);
  const QImage layer = coregraphics::CGBitmapContextGetQImage(c->ID()).convertToFormat(t.format);

  QImage direct(kWidth, kHeight, t.format);
  direct.fill(0);
  {
    QPainter painter(&direct);
    setUpPainter(painter);
    drawWithQPainter(painter);
  }
  if (layer.size() != direct.size()) return {0, 0, false};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgba64 a = layer.pixelColor(x, y).rgba64(), b = direct.pixelColor(x, y).rgba64();
      const int apart = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
      if (apart == 0) continue;
      ++d.pixels;
      d.largest = std::max(d.largest, apart);
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (int64_t bits : {16, 8}) {
    const PageDifference d = comparePages(bits);
    const double share = d.largest / 65535.0;
    std::printf("same page at %d bits: %lld pixels apart, by at most %.2f%%\n", int(bits),
                static_cast<long long>(d.pixels), share * 100);
    if (!d.comparable || share > kEdgeTolerance) {
      std::fprintf(stderr, "the renderers draw different pages at %d bits: nothing to compare\n", int(bits));
      return 1;
    }
  }
  return bench::runWithRatios(
      argc, argv,
      {{"BM_DrawingLayerPage/16", "BM_QPainterPage/16", 1.15}, {"BM_DrawingLayerPage/8", "BM_QPainterPage/8", 1.15}},
      {/*interleaveRepeats=*/true});
}
