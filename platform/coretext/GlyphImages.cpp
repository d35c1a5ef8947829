#include "platform/coretext/GlyphImages.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "platform/coretext/TextLayout.h"

namespace coretext {

namespace {

// The pixels kept for all images together; past it the images are dropped
// and made again as they are drawn.
constexpr size_t kMostBytes = size_t(32) << 20;

struct Key {
  uint32_t face;
  quint32 glyph;
  int32_t fx, fy;
  // toUser's and toPixels' linear parts; the pen's width (-1 for a fill),
  // miter limit, cap and join.
  double m[10];
  int32_t cap, join;
  bool operator==(const Key& o) const {
    return face == o.face && glyph == o.glyph && fx == o.fx && fy == o.fy && cap == o.cap && join == o.join &&
           std::equal(std::begin(m), std::end(m), std::begin(o.m));
  }
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()((uint64_t(k.face) << 32) ^ k.glyph);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<int64_t>()((int64_t(k.fx) << 32) ^ uint32_t(k.fy)));
    for (double d : k.m) mix(std::hash<double>()(d));
    mix(size_t(k.cap) * 31 + size_t(k.join));
    return h;
  }
};

Key keyOf(uint32_t face, quint32 glyph, const QTransform& toUser, const QTransform& toPixels, int fx, int fy,
          const QPen* pen) {
  Key key{face, glyph, fx, fy, {}, 0, 0};
  const double m[10] = {toUser.m11(),
                        toUser.m12(),
                        toUser.m21(),
                        toUser.m22(),
                        toPixels.m11(),
                        toPixels.m12(),
                        toPixels.m21(),
                        toPixels.m22(),
                        pen ? pen->widthF() : -1,
                        pen ? pen->miterLimit() : 0};
  std::copy(std::begin(m), std::end(m), std::begin(key.m));
  if (pen) {
    key.cap = int32_t(pen->capStyle());
    key.join = int32_t(pen->joinStyle());
  }
  return key;
}

// How far a stroke with the pen reaches past its shape, in pixels.
double reachOf(const QPen* pen, const QTransform& toPixels) {
  if (!pen) return 0;
  const double norm = std::sqrt(toPixels.m11() * toPixels.m11() + toPixels.m12() * toPixels.m12() +
                                toPixels.m21() * toPixels.m21() + toPixels.m22() * toPixels.m22());
  return std::max(1.0, pen->widthF() * norm) * std::max(1.0, pen->miterLimit()) / 2;
}

// Painted opaque white on transparent premultiplied pixels, a pixel's
// alpha is the raster engine's coverage of it.
std::shared_ptr<GlyphImage> rasterised(const QPainterPath& outline, const QTransform& toUser,
                                       const QTransform& toPixels, int fx, int fy, const QPen* pen) {
  auto image = std::make_shared<GlyphImage>();
  const QTransform place(toPixels.m11(), toPixels.m12(), toPixels.m21(), toPixels.m22(), fx / 64.0, fy / 64.0);
  // Fills flatten their curves on the pixels, as fills of device paths do;
  // strokes are made in user space, where their pen is.
  const QPainterPath path = pen ? toUser.map(outline) : (toUser * place).map(outline);
  const QRectF bounds = pen ? place.mapRect(path.boundingRect()) : path.boundingRect();
  const double reach = reachOf(pen, toPixels);
  if (path.isEmpty() || bounds.isEmpty()) return image;
  // A picture larger than this (a hostile pen or outline) is not made.
  constexpr double kLargestSide = 4096;
  if (!(bounds.width() + 2 * reach <= kLargestSide && bounds.height() + 2 * reach <= kLargestSide) ||
      !(std::fabs(bounds.left()) + reach <= kLargestSide * 16 &&
        std::fabs(bounds.top()) + reach <= kLargestSide * 16)) {
    image->tooLarge = true;
    return image;
  }
  const int left = int(std::floor(bounds.left() - reach)) - 1, top = int(std::floor(bounds.top() - reach)) - 1;
  const int right = int(std::ceil(bounds.right() + reach)) + 1, bottom = int(std::ceil(bounds.bottom() + reach)) + 1;
  QImage pixels(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(0);
  {
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    if (pen) {
      painter.setTransform(place * QTransform::fromTranslate(-left, -top));
      QPen white = *pen;
      white.setColor(Qt::white);
      painter.strokePath(path, white);
    } else {
      painter.translate(-left, -top);
      painter.fillPath(path, Qt::white);
    }
  }
  image->coverage = QImage(pixels.size(), QImage::Format_Alpha8);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
    uchar* to = image->coverage.scanLine(y);
    for (int x = 0; x < pixels.width(); ++x) to[x] = uchar(from[x] >> 24);
  }
  image->offset = QPoint(left, top);
  return image;
}

}  // namespace

std::shared_ptr<const GlyphImage> glyphImage(const QRawFont& font, uint32_t face, quint32 glyph,
                                             const QTransform& toUser, const QTransform& toPixels, int fx, int fy,
                                             const QPen* pen) {
  static std::mutex mutex;
  static auto* images = new std::unordered_map<Key, std::shared_ptr<const GlyphImage>, KeyHash>();
  static size_t bytes = 0;
  const Key key = keyOf(face, glyph, toUser, toPixels, fx, fy, pen);
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = images->find(key);
    if (found != images->end()) return found->second;
  }
  std::shared_ptr<const GlyphImage> made = rasterised(referenceOutline(font, glyph), toUser, toPixels, fx, fy, pen);
  std::lock_guard<std::mutex> lock(mutex);
  const size_t size = size_t(made->coverage.sizeInBytes()) + sizeof(GlyphImage) + sizeof(Key);
  if (bytes + size > kMostBytes) {
    images->clear();
    bytes = 0;
  }
  if (images->emplace(key, made).second) bytes += size;
  return made;
}

}  // namespace coretext
