#include "platform/coretext/GlyphImages.h"

#include <QPainter>
#include <cmath>
#include <cstring>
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
  double m11, m12, m21, m22;
  bool operator==(const Key& o) const {
    return face == o.face && glyph == o.glyph && fx == o.fx && fy == o.fy && m11 == o.m11 && m12 == o.m12 &&
           m21 == o.m21 && m22 == o.m22;
  }
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()((uint64_t(k.face) << 32) ^ k.glyph);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<int64_t>()((int64_t(k.fx) << 32) ^ uint32_t(k.fy)));
    for (double d : {k.m11, k.m12, k.m21, k.m22}) mix(std::hash<double>()(d));
    return h;
  }
};

// Filled opaque white on transparent premultiplied pixels, a pixel's alpha
// is the raster engine's coverage of it.
std::shared_ptr<GlyphImage> rasterised(const QPainterPath& outline, const QTransform& linear, int fx, int fy) {
  auto image = std::make_shared<GlyphImage>();
  const QTransform place(linear.m11(), linear.m12(), linear.m21(), linear.m22(), fx / 64.0, fy / 64.0);
  const QPainterPath path = place.map(outline);
  const QRectF bounds = path.boundingRect();
  if (path.isEmpty() || bounds.isEmpty() || !std::isfinite(bounds.width()) || !std::isfinite(bounds.height()))
    return image;
  const int left = int(std::floor(bounds.left())) - 1, top = int(std::floor(bounds.top())) - 1;
  const int right = int(std::ceil(bounds.right())) + 1, bottom = int(std::ceil(bounds.bottom())) + 1;
  QImage pixels(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(0);
  {
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-left, -top);
    painter.fillPath(path, Qt::white);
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
                                             const QTransform& linear, int fx, int fy) {
  static std::mutex mutex;
  static auto* images = new std::unordered_map<Key, std::shared_ptr<const GlyphImage>, KeyHash>();
  static size_t bytes = 0;
  const Key key{face, glyph, fx, fy, linear.m11(), linear.m12(), linear.m21(), linear.m22()};
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = images->find(key);
    if (found != images->end()) return found->second;
  }
  std::shared_ptr<const GlyphImage> made = rasterised(referenceOutline(font, glyph), linear, fx, fy);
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
