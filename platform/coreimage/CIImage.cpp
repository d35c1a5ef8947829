/*
 * Implements the source node of the image graph, the rectangle arithmetic that the graph's demands
 * are worked out with, and the entry points of a render. render builds a RenderPass for the
 * requested pixels; the pass calls back into compute, which turns bytes of the source bitmap into
 * premultiplied linear floats. Rectangles are y up while buffers and bitmaps start at the top row,
 * so each row index is flipped on the way.
 */
#include "platform/coreimage/CIImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/coreimage/CIRenderPass.h"
#include "platform/coreimage/CoreImageRendering.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/NativeException.h"

namespace cg = coregraphics;
using native::ClassRecord;
using native::Value;

namespace coreimage {

namespace {
// 2^40 is far beyond a real image, yet small enough that sums such as x + width (-2^40 + 2^41)
// stay well inside a 64-bit long.
constexpr long kHuge = long(1) << 40;
}

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle must not take part in the minimum: a default {0, 0, 0, 0} joined with {10,
  // 10, 5, 5} would otherwise stretch to {0, 0, 15, 15}.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const long x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

PixelRect intersectionOf(const PixelRect& a, const PixelRect& b) {
  const long x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const long right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that only touch share no pixel: columns [0, 4) and [4, 8) give x = 4 and right = 4,
  // hence empty.
  if (right <= x || top <= y) return {};
  return {x, y, right - x, top - y};
}

PixelRect grown(const PixelRect& r, long by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

bool isInfinite(const cg::CGRect& extent) {
  // A NaN component counts as infinite too, which keeps it away from the conversions to long in
  // pixelsOf.
  return !std::isfinite(extent.origin.x) || !std::isfinite(extent.origin.y) || !std::isfinite(extent.size.width) ||
         !std::isfinite(extent.size.height) || extent.size.width > double(kHuge) || extent.size.height > double(kHuge);
}

cg::CGRect infiniteExtent() {
  const double inf = std::numeric_limits<double>::infinity();
  return cg::CGRectMake(-inf, -inf, inf, inf);
}

PixelRect pixelsOf(const cg::CGRect& extent) {
  if (isInfinite(extent)) return {-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
  if (!(extent.size.width > 0 && extent.size.height > 0)) return {};
  const long x = long(std::floor(extent.origin.x)), y = long(std::floor(extent.origin.y));
  // The width is taken between the rounded edges, not rounded by itself: origin 0.5 and width 2
  // give floor 0 and ceil 2.5 = 3, so three columns.
  return {x, y, long(std::ceil(extent.origin.x + extent.size.width)) - x,
          long(std::ceil(extent.origin.y + extent.size.height)) - y};
}

// For subclasses: a null source is how the render pass tells a computed node from a bitmap.
CIImage::CIImage() : native::Object(&classRecord()), source_(nullptr) {}

CIImage::CIImage(cg::CGImageRef source) : native::Object(&classRecord()), source_(cg::CGImageRetain(source)) {}

CIImage::~CIImage() { cg::CGImageRelease(source_); }

ClassRecord& CIImage::classRecord() {
  static ClassRecord record{"CIImage"};
  return record;
}

cg::CGRect CIImage::extent() const {
  return cg::CGRectMake(0, 0, cg::CGFloat(cg::CGImageGetWidth(source_)), cg::CGFloat(cg::CGImageGetHeight(source_)));
}

void CIImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  const QImage& pixels = pass.sourcePixels(*this);
  const long sourceHeight = pixels.isNull() ? 0 : pixels.height();
  const PixelRect inside = intersectionOf(region, {0, 0, pixels.isNull() ? 0 : long(pixels.width()), sourceHeight});
  // Clears only when part of the region lies off the bitmap; otherwise the loop below writes every
  // pixel, and `out` may hold old data.
  if (inside.pixels() != region.pixels()) std::fill(out, out + region.pixels() * 4, 0.0f);
  if (inside.empty()) return;
  static const std::array<float, 256> alphas = [] {
    std::array<float, 256> values{};
    for (int i = 0; i < 256; ++i) values[size_t(i)] = float(i) / 255.0f;
    return values;
  }();
  float linear[256];
  for (int i = 0; i < 256; ++i) linear[i] = linearFromSRGB(uint8_t(i));
  for (long y = inside.y; y < inside.y + inside.height; ++y) {
    // Row 0 of the bitmap is its top: with height 10, y = 9 reads row 0 and y = 0 reads row 9.
    const uint8_t* sample = pixels.constScanLine(int(sourceHeight - 1 - y)) + size_t(inside.x) * 4;
    float* pixel =
        out + (size_t(region.y + region.height - 1 - y) * size_t(region.width) + size_t(inside.x - region.x)) * 4;
    for (long x = 0; x < inside.width; ++x, sample += 4, pixel += 4) {
      const float alpha = alphas[sample[3]];
      // The bytes are unpremultiplied sRGB, so they are linearised before alpha is applied: 255
      // with an alpha byte of 51 gives 1.0 * 0.2 = 0.2.
      for (int c = 0; c < 3; ++c) pixel[c] = linear[sample[c]] * alpha;
      pixel[3] = alpha;
    }
  }
}

void CIImage::computeWhole(RenderPass& pass, const PixelRect& region, float* out) const {
  parallelRows(int(region.height), [&](int first, int end) {
    // Rows first to end count from the top, the band's y from the bottom: in a region at y = 0 of
    // height 10, rows 0 to 4 become y = 6, height 4.
    const PixelRect band{region.x, region.y + region.height - end, region.width, end - first};
    compute(pass, band, out + size_t(first) * size_t(region.width) * 4);
  });
}

void CIImage::render(const cg::CGRect& region, int width, int height, float* out) const {
  // Bands cover separate rows of `out`, so the workers copy without a lock.
  render(region, width, height, [&](int firstRow, int rows, const float* pixels) {
    std::copy_n(pixels, size_t(rows) * size_t(width) * 4, out + size_t(firstRow) * size_t(width) * 4);
  });
}

void CIImage::render(const cg::CGRect& region, int width, int height, const BandSink& take) const {
  if (isInfinite(region))
    native::raiseNativeException(native::kNSInvalidArgumentException,
                                 "-[CIContext render]: an image of infinite extent cannot be rendered");
  if (width <= 0 || height <= 0) return;
  // Only the origin comes from `region`; the size is width by height, with no scaling to fit.
  const PixelRect pixels{long(std::floor(region.origin.x)), long(std::floor(region.origin.y)), width, height};
  RenderPass pass(*this, pixels);
  pass.run(take);
}

void registerImageClass() {
  ClassRecord* cls = native::registerClass(CIImage::classRecord(), "NSObject", [] { return new CIImage(nullptr); });
  native::addClassMethod(cls, "imageWithCGImage:", "@#:^v",
                         [](const Value&, native::SEL, const native::Arguments& args) -> Value {
                           auto* image = args.empty() ? nullptr : dynamic_cast<cg::ImageObject*>(args[0].object());
                           if (!image) return Value();
                           // The new image's own reference is handed to the autorelease pool, so
                           // the caller must retain it to keep it.
                           return native::autoreleased(new CIImage(image));
                         });
  native::addInstanceMethod(cls, "extent", "{NSRect}@:", [](CIImage* self) {
    const cg::CGRect e = self->extent();
    return native::Structure::of(native::kNSRectType, native::NSRect32{float(e.origin.x), float(e.origin.y),
                                                                       float(e.size.width), float(e.size.height)});
  });
}

}  // namespace coreimage
