// Coverage fills: stamps of 8-bit coverage composited in the fill colour
// with the arithmetic of Qt's raster fills, so that stamps rasterised on
// the target's pixel grid give the pixels of filling their shapes.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRgba64>

#include "platform/coregraphics/CGBlendMode.h"
#include "platform/coregraphics/CGContextObject.h"

namespace coregraphics {

namespace {

// Each 8-bit channel of x times a / 255, rounded as Qt's raster engine
// rounds it.
uint32_t byteMul(uint32_t x, uint32_t a) {
  uint64_t t = ((uint64_t(x) | (uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
  t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
  t &= 0x00ff00ff00ff00ffULL;
  return uint32_t(t) | uint32_t(t >> 24);
}

bool stampableFormat(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied: return true;
    default: return false;
  }
}

// Source-over of the stamp's coverage in `color` onto `into`, whose
// top-left pixel is `origin` on the target.
void composite(QImage& into, QPoint origin, const CGCoverageStamp& stamp, uint32_t color) {
  const QImage& coverage = *stamp.coverage;
  const int width = coverage.width(), height = coverage.height();
  const qsizetype fromStride = coverage.bytesPerLine(), toStride = into.bytesPerLine();
  const uchar* from = coverage.constBits();
  uchar* to = into.bits() + (stamp.y - origin.y()) * toStride + (stamp.x - origin.x()) * 4;
  for (int y = 0; y < height; ++y, from += fromStride, to += toStride) {
    auto* pixels = reinterpret_cast<uint32_t*>(to);
    for (int x = 0; x < width; ++x) {
      const uint32_t c = from[x];
      if (!c) continue;
      const uint32_t s = c == 255 ? color : byteMul(color, c);
      const uint32_t d = pixels[x];
      pixels[x] = (d == 0 || s >= 0xff000000U) ? s : s + byteMul(d, 255 - (s >> 24));
    }
  }
}

}  // namespace

bool ContextObject::coverageTransform(PaintKind kind, QTransform* userToPixels) const {
  if (!painter_ || recorder_ || !fillsPiecewiseExactly() || !state_.antialias) return false;
  const bool strokes = kind == PaintKind::Stroke;
  if (kind != PaintKind::Fill && !strokes) return false;
  if (strokes ? (state_.strokePattern || !state_.dash.lengths.empty()) : bool(state_.fillPattern)) return false;
  if (blend::modeOf(state_.blendMode) != kCGBlendModeNormal || (strokes ? state_.stroke : state_.fill).alpha() != 255)
    return false;
  if (state_.clip.shape == ClipRegion::Shape::Path) return false;
  QPaintEngine* engine = painter_->paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image || !stampableFormat(static_cast<QImage*>(device)->format()))
    return false;
  // Nothing between the painter's coordinates and the pixels (no device
  // pixel ratio, no redirection).
  if (painter_->deviceTransform() != painter_->worldTransform()) return false;
  if (userToPixels) *userToPixels = state_.ctm * base_;
  return true;
}

QImage composeCoverage(const CGCoverageStamp* stamps, size_t count, const QColor& paint, QPoint* at) {
  QRect box;
  for (size_t i = 0; i < count; ++i)
    if (stamps[i].coverage && !stamps[i].coverage->isNull())
      box |= QRect(QPoint(stamps[i].x, stamps[i].y), stamps[i].coverage->size());
  if (box.isEmpty()) return QImage();
  QImage colored(box.size(), QImage::Format_ARGB32_Premultiplied);
  colored.fill(0);
  const uint32_t color = qPremultiply(paint.rgba64()).toArgb32();
  for (size_t i = 0; i < count; ++i)
    if (stamps[i].coverage && !stamps[i].coverage->isNull()) composite(colored, box.topLeft(), stamps[i], color);
  if (at) *at = box.topLeft();
  return colored;
}

void ContextObject::drawCoverage(const QImage& composite, QPoint at) {
  if (state_.clip.isEmpty() || composite.isNull()) return;
  prepare(PaintKind::Image, QTransform());
  painter_->drawImage(at, composite);
}

}  // namespace coregraphics
