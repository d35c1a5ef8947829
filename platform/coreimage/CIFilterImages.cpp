/*
 * Computes the pixels of the filter nodes in the lazy image graph. A node retains its input
 * images; when a RenderPass wants a region, compute() has the pass evaluate those inputs and
 * derives its own pixels from them. Pixels are four premultiplied floats with linear colour. Rows
 * are stored from the top while y grows upwards, so row 0 holds the region's highest y. The shared
 * state is two counters and one locked cache of halftone waves, since parts of an image may be
 * computed on several threads.
 */
#include "platform/coreimage/CIFilterImages.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#ifdef __SSE2__
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "platform/coregraphics/CGShadowBlur.h"
#include "platform/coreimage/CIRenderPass.h"
#include "platform/coreimage/CoreImageRendering.h"
#include "platform/coreimage/Cosines.h"

namespace cg = coregraphics;

namespace coreimage {

namespace {

// Process-wide and atomic, because a blur has its input evaluated from within parallelRows, where
// several compute() calls may count at once.
std::atomic<long long> madeCount{0};
std::atomic<long long> computedCount{0};

constexpr double kPi = 3.14159265358979323846;

// The sRGB decoding curve: a straight line near black, a power above it. An encoded 0.5 becomes
// about 0.214. Negative values take the straight line, so the power never sees a negative base.
float linearOf(float c) { return c <= 0.04045f ? c / 12.92f : float(std::pow((double(c) + 0.055) / 1.055, 2.4)); }

// Zero alpha has no colour to recover, so the colour is set to 0 instead of being divided by 0.
void unpremultiply(float* c) {
  if (c[3] > 0) {
    for (int i = 0; i < 3; ++i) c[i] /= c[3];
  } else {
    c[0] = c[1] = c[2] = 0;
  }
}

void premultiply(float* c) {
  for (int i = 0; i < 3; ++i) c[i] *= c[3];
}

// An empty rectangle is passed over rather than joined, or its origin would stretch the union. An
// infinite one makes the whole union infinite. For x, spans 0 to 10 and 5 to 20 give origin 0 and
// width 20.
cg::CGRect unionExtent(const cg::CGRect& a, const cg::CGRect& b) {
  if (isInfinite(a) || isInfinite(b)) return infiniteExtent();
  if (!(a.size.width > 0 && a.size.height > 0)) return b;
  if (!(b.size.width > 0 && b.size.height > 0)) return a;
  const double x = std::min(a.origin.x, b.origin.x), y = std::min(a.origin.y, b.origin.y);
  return cg::CGRectMake(x, y, std::max(a.origin.x + a.size.width, b.origin.x + b.size.width) - x,
                        std::max(a.origin.y + a.size.height, b.origin.y + b.size.height) - y);
}

// t is not clamped: beyond 0 to 1 the result runs past a or b, which callers with unbounded luma
// rely on.
float mix(float a, float b, float t) { return a + (b - a) * t; }

// std::clamp(v, 0.0, 1.0), NaN and -0 alike, without branches: the edges
// of halftone dots fall between the bounds too irregularly to predict.
double clampedToUnit(double v) {
#ifdef __SSE2__
  // max(a, b) is a > b ? a : b and min(a, b) is a < b ? a : b.
  return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(1.0), _mm_max_sd(_mm_set_sd(0.0), _mm_set_sd(v))));
#else
  return std::clamp(v, 0.0, 1.0);
#endif
}

}  // namespace

// Alpha is a plain fraction, not an encoded colour, and passes unchanged.
Color4 linearised(const Color4& encoded) {
  return {linearOf(encoded[0]), linearOf(encoded[1]), linearOf(encoded[2]), encoded[3]};
}

// The weights add up to 1, so a grey has its own value as luma. They are meant for linear
// components.
float lumaOf(const float* rgb) { return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2]; }

// ------------------------------------------------------------ filter image

FilterImage::FilterImage(std::vector<CIImage*> inputs) : inputs_(std::move(inputs)) {
  // These references are given back in the destructor; the pointers must not be null, as both
  // loops call through each of them.
  for (CIImage* image : inputs_) image->retain();
  ++madeCount;
}

FilterImage::~FilterImage() {
  for (CIImage* image : inputs_) image->release();
}

// The pointers carry no reference of their own: they hold good while this image lives.
std::vector<const CIImage*> FilterImage::inputs() const { return {inputs_.begin(), inputs_.end()}; }

long long FilterImage::made() { return madeCount; }
long long FilterImage::computed() { return computedCount; }
// Counts compute() calls, not images: an image evaluated in four bands adds four.
void FilterImage::countComputation() { ++computedCount; }

// ------------------------------------------------------------ colour filters

ColorFilterImage::ColorFilterImage(CIImage* image, Kind kind, std::vector<float> values)
    : FilterImage({image}), kind_(kind), values_(std::move(values)) {}

// The input is evaluated straight into out and shaded there in place, so no second buffer is
// needed. The kind is chosen once here, outside the pixel loop, and each kind gets its own
// compiled loop.
void ColorFilterImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  countComputation();
  pass.evaluate(input(0), region, out);
  const size_t count = region.pixels();
  switch (kind_) {
    case Kind::Matrix: shadeAll<Kind::Matrix>(out, count); break;
    case Kind::Clamp: shadeAll<Kind::Clamp>(out, count); break;
    case Kind::Invert: shadeAll<Kind::Invert>(out, count); break;
    case Kind::Controls: shadeAll<Kind::Controls>(out, count); break;
    case Kind::Exposure: shadeAll<Kind::Exposure>(out, count); break;
    case Kind::Gamma: shadeAll<Kind::Gamma>(out, count); break;
    case Kind::Monochrome: shadeAll<Kind::Monochrome>(out, count); break;
    case Kind::Sepia: shadeAll<Kind::Sepia>(out, count); break;
    case Kind::FalseColor: shadeAll<Kind::FalseColor>(out, count); break;
    case Kind::Vibrance: shadeAll<Kind::Vibrance>(out, count); break;
  }
}

// Each pixel unpremultiplied, shaded by the kind's function, premultiplied
// again; an alpha of 1 is neither divided nor multiplied by, which changes
// nothing.
template <ColorFilterImage::Kind K>
void ColorFilterImage::shadeAll(float* out, size_t count) const {
  // The layout depends on the kind, and the vector must be long enough for it: Matrix reads 20
  // values (four rows of weights, then four offsets), Clamp 8 (lower bounds, then upper),
  // Monochrome 5 (a tint of three, an unread fourth, the intensity), FalseColor two colours of
  // four, Controls 3, and Exposure, Gamma, Sepia and Vibrance one each.
  const std::vector<float>& v = values_;
  // Worked out once for the run, not for each pixel. The value counts stops: 1 doubles the light,
  // -1 halves it.
  const float exposure = K == Kind::Exposure ? float(std::exp2(double(v[0]))) : 0.0f;
  const float tintLuma = K == Kind::Monochrome ? lumaOf(v.data()) : 0.0f;
  for (size_t i = 0; i < count; ++i) {
    float* c = out + i * 4;
    // These other kinds keep alpha, so a transparent pixel would stay transparent and can be
    // skipped. Matrix and Clamp can raise alpha from 0, by an offset or a lower bound, and must
    // see such pixels too.
    if constexpr (K != Kind::Matrix && K != Kind::Clamp) {
      if (c[3] <= 0) continue;
    }
    if (c[3] != 1.0f) unpremultiply(c);
    if constexpr (K == Kind::Matrix) {
      // A copy, because each row needs all four original components while c is being overwritten.
      const float in[4] = {c[0], c[1], c[2], c[3]};
      for (int row = 0; row < 4; ++row)
        c[row] = v[size_t(row) * 4] * in[0] + v[size_t(row) * 4 + 1] * in[1] + v[size_t(row) * 4 + 2] * in[2] +
                 v[size_t(row) * 4 + 3] * in[3] + v[16 + size_t(row)];
    } else if constexpr (K == Kind::Clamp) {
      // The upper bound is applied last and so wins if the two bounds cross.
      for (int j = 0; j < 4; ++j) c[j] = std::min(std::max(c[j], v[size_t(j)]), v[4 + size_t(j)]);
    } else if constexpr (K == Kind::Invert) {
      for (int j = 0; j < 3; ++j) c[j] = 1 - c[j];
    } else if constexpr (K == Kind::Controls) {
      const float luma = lumaOf(c);
      // Saturation v[0] scales the distance from luma, brightness v[1] is added, and contrast v[2]
      // stretches about 0.5. A grey of 0.5 with values 1, 0.25 and 2 gives (0.5 + 0.25 - 0.5) * 2
      // + 0.5 = 1.
      for (int j = 0; j < 3; ++j) c[j] = ((luma + (c[j] - luma) * v[0]) + v[1] - 0.5f) * v[2] + 0.5f;
    } else if constexpr (K == Kind::Exposure) {
      for (int j = 0; j < 3; ++j) c[j] *= exposure;
    } else if constexpr (K == Kind::Gamma) {
      // A negative base with a fractional exponent would give NaN, so the power is taken of the
      // magnitude and the sign put back: -0.25 with power 0.5 gives -0.5.
      for (int j = 0; j < 3; ++j) c[j] = c[j] < 0 ? -std::pow(-c[j], v[0]) : std::pow(c[j], v[0]);
    } else if constexpr (K == Kind::Monochrome) {
      const float luma = lumaOf(c);
      // Dividing by the tint's luma gives the tinted colour the same luma as the pixel. A black
      // tint has no luma to divide by and falls back to plain grey.
      for (int j = 0; j < 3; ++j) c[j] = mix(c[j], tintLuma > 0 ? luma * v[size_t(j)] / tintLuma : luma, v[4]);
    } else if constexpr (K == Kind::Sepia) {
      // All three sums are taken before any component is written, as each needs the original
      // colour. They are not clamped: white at full intensity becomes 1.351, 1.203, 0.937.
      const float r = 0.393f * c[0] + 0.769f * c[1] + 0.189f * c[2];
      const float g = 0.349f * c[0] + 0.686f * c[1] + 0.168f * c[2];
      const float b = 0.272f * c[0] + 0.534f * c[1] + 0.131f * c[2];
      c[0] = mix(c[0], r, v[0]);
      c[1] = mix(c[1], g, v[0]);
      c[2] = mix(c[2], b, v[0]);
    } else if constexpr (K == Kind::FalseColor) {
      const float luma = lumaOf(c);
      // Luma 0 gives the first colour and luma 1 the second. Their alphas, v[3] and v[7], are not
      // read; the pixel keeps its own.
      for (int j = 0; j < 3; ++j) c[j] = mix(v[size_t(j)], v[4 + size_t(j)], luma);
    } else if constexpr (K == Kind::Vibrance) {
      // The duller the colour, the stronger the change. With v[0] = 1, a saturation of 0.5 gives a
      // factor of 1.5, while a fully saturated colour gets 1 and stays as it is.
      const float high = std::max({c[0], c[1], c[2]}), low = std::min({c[0], c[1], c[2]});
      const float saturation = high > 0 ? std::clamp((high - low) / high, 0.0f, 1.0f) : 0.0f;
      const float factor = 1 + v[0] * (1 - saturation);
      const float luma = lumaOf(c);
      for (int j = 0; j < 3; ++j) c[j] = luma + (c[j] - luma) * factor;
    }
    if (c[3] != 1.0f) premultiply(c);
  }
}

// ------------------------------------------------------------ clamp

cg::CGRect ClampImage::extent() const { return infiniteExtent(); }

// Finds the input pixels whose copies fill the demand, by clamping its first and last pixel; hence
// the -1 and the +1 around inclusive ends. For an input of x 0 to 9, a demand of -5 to -3 gives
// the single column 0. A demand wholly outside thus still needs at least one pixel.
PixelRect ClampImage::inputRegion(size_t, const PixelRect& demand) const {
  const PixelRect inner = pixelsOf(input(0).extent());
  if (inner.empty() || demand.empty()) return {};
  const long x0 = std::clamp(demand.x, inner.x, inner.x + inner.width - 1);
  const long x1 = std::clamp(demand.x + demand.width - 1, inner.x, inner.x + inner.width - 1);
  const long y0 = std::clamp(demand.y, inner.y, inner.y + inner.height - 1);
  const long y1 = std::clamp(demand.y + demand.height - 1, inner.y, inner.y + inner.height - 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void ClampImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  countComputation();
  const PixelRect from = inputRegion(0, region);
  // With no input pixel there is no edge to repeat, so the result is transparent.
  if (from.empty()) {
    std::fill(out, out + region.pixels() * 4, 0.0f);
    return;
  }
  ScratchPixels pixels(from.pixels());
  pass.evaluate(input(0), from, pixels.data());
  for (long row = 0; row < region.height; ++row) {
    // Turns the row, counted from the top, into y, then moves it to the nearest row that was
    // fetched.
    const long y = std::clamp(region.y + region.height - 1 - row, from.y, from.y + from.height - 1);
    // The fetched pixels are stored from the top too: with from.y 0 and height 4, y = 3 is at row
    // 0.
    const float* source = pixels.data() + size_t(from.y + from.height - 1 - y) * size_t(from.width) * 4;
    float* target = out + size_t(row) * size_t(region.width) * 4;
    for (long column = 0; column < region.width; ++column) {
      const long x = std::clamp(region.x + column, from.x, from.x + from.width - 1);
      std::copy_n(source + size_t(x - from.x) * 4, 4, target + size_t(column) * 4);
    }
  }
}

// ------------------------------------------------------------ blur

BlurImage::BlurImage(CIImage* image, double sigma)
    : FilterImage({image}),
      sigma_(std::isfinite(sigma) && sigma > 0 ? sigma : 0),
      reach_(long(std::ceil(3 * sigma_))) {}

// The blur spreads content by reach_ pixels on each side, three sigmas rounded up. Sigma 2.5 gives
// a reach of 8, so an image 100 wide becomes 116 wide.
cg::CGRect BlurImage::extent() const {
  const cg::CGRect inner = input(0).extent();
  if (isInfinite(inner)) return inner;
  return cg::CGRectMake(inner.origin.x - double(reach_), inner.origin.y - double(reach_),
                        inner.size.width + 2.0 * double(reach_), inner.size.height + 2.0 * double(reach_));
}

void BlurImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  computeWhole(pass, region, out);
}

void BlurImage::computeWhole(RenderPass& pass, const PixelRect& region, float* out) const {
  countComputation();
  // The margin supplies the neighbours that the pixels at the region's border draw on; without it,
  // seams would show between regions computed separately.
  const PixelRect wide = grown(region, reach_);
  const RenderPass::Kept* kept = pass.kept(input(0));
  std::unique_ptr<ScratchPixels> own;
  const float* source = nullptr;
  // Pixels the pass already holds are reused only when their region matches exactly, because the
  // loops below index them with wide's origin and row length.
  if (kept && kept->region.x == wide.x && kept->region.y == wide.y && kept->region.width == wide.width &&
      kept->region.height == wide.height) {
    source = kept->pixels.get();
  } else {
    own = std::make_unique<ScratchPixels>(wide.pixels());
    float* into = own->data();
    parallelRows(int(wide.height), [&](int first, int end) {
      // first and end count rows from the top, y from the bottom. In a height of 100, rows 0 to 25
      // are the band 75 above wide.y. Bands write separate rows of the buffer and so need no lock.
      const PixelRect band{wide.x, wide.y + wide.height - end, wide.width, end - first};
      pass.evaluate(input(0), band, into + size_t(first) * size_t(wide.width) * 4);
    });
    source = into;
  }
  const size_t count = wide.pixels();
  // ScratchPixels is sized in pixels of four floats, so the count is divided by four and rounded
  // up: 10 values need 3.
  ScratchPixels planeBuffer((count + 3) / 4);  // one float a pixel
  float* plane = planeBuffer.data();
  const auto wideWidth = size_t(wide.width);
  // gaussianBlur works in place on one plane, so the channels take turns in the same buffer.
  // Blurring them premultiplied keeps transparent pixels from lending colour to their neighbours.
  for (int c = 0; c < 4; ++c) {
    parallelRows(int(wide.height), [&](int first, int end) {
      for (size_t i = size_t(first) * wideWidth; i < size_t(end) * wideWidth; ++i) plane[i] = source[i * 4 + size_t(c)];
    });
    cg::gaussianBlur(plane, int(wide.width), int(wide.height), sigma_);
    parallelRows(int(region.height), [&](int first, int end) {
      for (long row = first; row < end; ++row) {
        // Steps over the margin, reach_ rows down and reach_ columns in, back to the region asked
        // for.
        const float* from = plane + size_t(row + reach_) * wideWidth + size_t(reach_);
        float* to = out + size_t(row) * size_t(region.width) * 4 + size_t(c);
        for (long x = 0; x < region.width; ++x) to[size_t(x) * 4] = from[x];
      }
    });
  }
}

// ------------------------------------------------------------ crop

cg::CGRect CropImage::extent() const {
  const cg::CGRect inner = input(0).extent();
  // Intersecting with an infinite extent leaves the crop rectangle itself.
  if (isInfinite(inner)) return rect_;
  const double x = std::max(inner.origin.x, rect_.origin.x), y = std::max(inner.origin.y, rect_.origin.y);
  const double right = std::min(inner.origin.x + inner.size.width, rect_.origin.x + rect_.size.width);
  const double top = std::min(inner.origin.y + inner.size.height, rect_.origin.y + rect_.size.height);
  // Rectangles that miss each other or only touch give an empty extent, never a negative size.
  if (right <= x || top <= y) return cg::CGRectMake(0, 0, 0, 0);
  return cg::CGRectMake(x, y, right - x, top - y);
}

PixelRect CropImage::inputRegion(size_t, const PixelRect& demand) const {
  return intersectionOf(demand, pixelsOf(extent()));
}

void CropImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  countComputation();
  pass.evaluate(input(0), region, out);
  const cg::CGRect e = extent();
  // A pixel is kept when its centre lies inside, with the lower edge included and the upper one
  // not. A crop from 0.5 to 10.5 keeps columns 0 to 9: centre 0.5 is in, 10.5 is out. Partly
  // covered pixels are not blended.
  for (long row = 0; row < region.height; ++row) {
    const double y = double(region.y + region.height - 1 - row) + 0.5;
    const bool rowInside = y >= e.origin.y && y < e.origin.y + e.size.height;
    float* pixel = out + size_t(row) * size_t(region.width) * 4;
    for (long column = 0; column < region.width; ++column, pixel += 4) {
      const double x = double(region.x + column) + 0.5;
      if (!rowInside || x < e.origin.x || x >= e.origin.x + e.size.width) std::fill(pixel, pixel + 4, 0.0f);
    }
  }
}

// ------------------------------------------------------------ generators

ConstantImage::ConstantImage(const Color4& encoded) : FilterImage({}), encoded_(encoded) {
  // Prepared once, so compute() only copies it. The encoded colour is kept beside it because
  // MaskBlendImage reads that one.
  premultiplied_ = linearised(encoded);
  premultiply(premultiplied_.data());
}

void ConstantImage::compute(RenderPass&, const PixelRect& region, float* out) const {
  countComputation();
  const size_t count = region.pixels();
  for (size_t i = 0; i < count; ++i) std::copy_n(premultiplied_.data(), 4, out + i * 4);
}

GradientImage::GradientImage(const float point0[2], const float point1[2], const Color4& color0, const Color4& color1)
    : FilterImage({}),
      p0_{point0[0], point0[1]},
      p1_{point1[0], point1[1]},
      c0_(linearised(color0)),
      c1_(linearised(color1)) {}

void GradientImage::compute(RenderPass&, const PixelRect& region, float* out) const {
  countComputation();
  const double dx = double(p1_[0]) - p0_[0], dy = double(p1_[1]) - p0_[1];
  const double length2 = dx * dx + dy * dy;
  for (long row = 0; row < region.height; ++row) {
    const double y = double(region.y + region.height - 1 - row) + 0.5;
    float* pixel = out + size_t(row) * size_t(region.width) * 4;
    for (long column = 0; column < region.width; ++column, pixel += 4) {
      const double x = double(region.x + column) + 0.5;
      // The pixel centre is projected onto the line from p0 to p1. From (0, 0) to (100, 0), column
      // 25 has t = 0.255. Points that coincide leave no direction, so t is 0 and color0 fills the
      // image.
      double t = length2 > 0 ? ((x - p0_[0]) * dx + (y - p0_[1]) * dy) / length2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      // The colours are mixed unpremultiplied, in linear light, and multiplied by the mixed alpha
      // only afterwards.
      for (int c = 0; c < 4; ++c) pixel[c] = mix(c0_[size_t(c)], c1_[size_t(c)], float(t));
      premultiply(pixel);
    }
  }
}

// ------------------------------------------------------------ blends

cg::CGRect BlendImage::extent() const { return unionExtent(input(0).extent(), input(1).extent()); }

void BlendImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  countComputation();
  // The background, input 1, goes straight into out, where compositeRun then blends the source,
  // input 0, onto it. Swapping the two would change the result of the modes that are not
  // symmetric.
  pass.evaluate(input(1), region, out);
  ScratchPixels source(region.pixels());
  pass.evaluate(input(0), region, source.data());
  cg::blend::compositeRun(mode_, source.data(), out, region.pixels());
}

cg::CGRect MaskBlendImage::extent() const { return unionExtent(input(0).extent(), input(1).extent()); }

void MaskBlendImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  countComputation();
  pass.evaluate(input(1), region, out);
  ScratchPixels imageBuffer(region.pixels());
  const float* image = imageBuffer.data();
  pass.evaluate(input(0), region, imageBuffer.data());
  const size_t count = region.pixels();
  // A constant mask needs no pixels of its own: one level serves the whole region and the mask
  // buffer is never allocated.
  const auto* constant = dynamic_cast<const ConstantImage*>(&input(2));
  std::unique_ptr<ScratchPixels> maskBuffer;
  if (!constant) {
    maskBuffer = std::make_unique<ScratchPixels>(region.pixels());
    pass.evaluate(input(2), region, maskBuffer->data());
  }
  const float* mask = maskBuffer ? maskBuffer->data() : nullptr;
  // This is the encoded green, so a constant of 0.5 mixes evenly. Its evaluated pixel would hold
  // the linear, premultiplied value, about 0.214 when opaque, so going through evaluate() would
  // give another picture.
  const float level = constant ? std::clamp(constant->encoded()[1], 0.0f, 1.0f) : 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float m = constant ? level : std::clamp(mask[i * 4 + 1], 0.0f, 1.0f);
    // Level 0 keeps the background and 1 gives the image; alpha is mixed like the colour, as both
    // are premultiplied.
    for (int c = 0; c < 4; ++c) out[i * 4 + size_t(c)] = mix(out[i * 4 + size_t(c)], image[i * 4 + size_t(c)], m);
  }
}

// ------------------------------------------------------------ screens

ScreenImage::Screen ScreenImage::screenAt(double angle) const { return {std::cos(angle), std::sin(angle)}; }

// The floors of 1e-3 keep phase() and inkOf() from dividing by 0. The edge width comes to 1 less
// the sharpness: 0.7 gives 0.3, and 1 gives the floor.
ScreenImage::ScreenImage(CIImage* image, const Settings& settings)
    : FilterImage({image}),
      settings_(settings),
      period_(std::max(settings.width, 1e-3)),
      edgeWidth_(2 * (std::max(1e-3, 1.0 - std::clamp(settings.sharpness, 0.0, 1.0)) * 0.5)) {}

// One period is a full turn: with a width of 6, a distance of 3 gives pi, where the wave is at its
// lowest.
double ScreenImage::phase(double along) const { return 2 * kPi * along / period_; }

double ScreenImage::wave(double along) const { return std::cos(phase(along)); }

// The two waves make a pattern from 0 to 1, inked where it rises above 1 - coverage, with a ramp
// edgeWidth_ wide around that threshold. For coverage 0.25 and edge 0.5, waves of 1 and 0 give
// 0.75, just on the threshold, so ink 0.5; waves of 1 and 1 give full ink.
float ScreenImage::inkOf(double waveU, double waveV, float coverage) const {
  const double pattern = 0.5 + 0.25 * (waveU + waveV);
  return float(clampedToUnit((pattern - (1.0 - double(coverage))) / edgeWidth_ + 0.5));
}

// Keeps the waves of the last x and width, as all rows of a region share them. The lock covers the
// check and the replacement; the shared pointer keeps a caller's vector alive after another call
// has replaced it, and a vector is not changed once stored.
std::shared_ptr<const std::vector<double>> ScreenImage::columnWaves(long x, long width) const {
  const std::lock_guard<std::mutex> hold(columnWavesLock_);
  if (!columnWaves_ || columnWavesX_ != x || long(columnWaves_->size()) != width) {
    auto waves = std::make_shared<std::vector<double>>(size_t(std::max(0L, width)));
    for (long column = 0; column < width; ++column)
      (*waves)[size_t(column)] = wave(double(x + column) + 0.5 - settings_.center[0]);
    columnWaves_ = std::move(waves);
    columnWavesX_ = x;
  }
  return columnWaves_;
}

// Waves of one row on a turned screen. y must already be relative to the centre, while x is not.
// The vectors first hold phases, which are then turned into cosines in bulk; they keep their
// storage from row to row.
void ScreenImage::rowWaves(const Screen& screen, double y, long x, long count, RowWaves& waves) const {
  waves.alongU.resize(size_t(count));
  waves.alongV.resize(size_t(count));
  for (long column = 0; column < count; ++column) {
    const double px = double(x + column) + 0.5 - settings_.center[0];
    waves.alongU[size_t(column)] = phase(px * screen.cosine + y * screen.sine);
    waves.alongV[size_t(column)] = phase(-px * screen.sine + y * screen.cosine);
  }
  cosinesInPlace(waves.alongU.data(), count);
  cosinesInPlace(waves.alongV.data(), count);
}

void ScreenImage::screenPixel(float* c, const InkWaves& waves) const {
  if (c[3] <= 0) return;
  if (c[3] != 1.0f) unpremultiply(c);
  if (!settings_.cmyk) {
    // Darkness is the coverage: a luma of 0.2 asks for 0.8 ink, and what is left of the white is
    // the shade.
    const float shade = 1 - inkOf(waves.grey[0], waves.grey[1], std::clamp(1 - lumaOf(c), 0.0f, 1.0f));
    c[0] = c[1] = c[2] = shade;
  } else {
    float cyanInk = 1 - c[0], magentaInk = 1 - c[1], yellowInk = 1 - c[2];
    // Black replaces a share, gcr, of the ink common to all three, and ucr says how much of it the
    // colours give up. Colour 0.2, 0.4, 0.6 has inks 0.8, 0.6, 0.4; with gcr 1 and ucr 0.5, black
    // is 0.4 and the inks drop to 0.6, 0.4, 0.2.
    const float blackInk = float(settings_.gcr) * std::min({cyanInk, magentaInk, yellowInk});
    cyanInk -= float(settings_.ucr) * blackInk;
    magentaInk -= float(settings_.ucr) * blackInk;
    yellowInk -= float(settings_.ucr) * blackInk;
    auto coverage = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float k = inkOf(waves.black[0], waves.black[1], coverage(blackInk));
    // Each colour ink takes light from one component and black from all, so the remaining
    // fractions multiply. Yellow uses the grey screen's waves.
    c[0] = (1 - inkOf(waves.cyan[0], waves.cyan[1], coverage(cyanInk))) * (1 - k);
    c[1] = (1 - inkOf(waves.magenta[0], waves.magenta[1], coverage(magentaInk))) * (1 - k);
    c[2] = (1 - inkOf(waves.grey[0], waves.grey[1], coverage(yellowInk))) * (1 - k);
  }
  if (c[3] != 1.0f) premultiply(c);
}

void ScreenImage::uprightDotRow(float* c, long count, const double* columnWaves, double rowWave) const {
  auto screenOne = [&](long column) {
    screenPixel(c + size_t(column) * 4, InkWaves{{columnWaves[column], rowWave}, {}, {}, {}});
  };
  long column = 0;
#ifdef __SSE2__
  // Runs of pixels in three short passes (coverage, ink, shade), each step
  // the scalar one in the same order and precision, so that the shades
  // are those of screenPixel to the bit. Groups of four with a pixel that
  // is not opaque are screened one by one.
  constexpr long kRun = 256;
  // The aligned loads and stores below need the 16 bytes.
  alignas(16) float coverages[kRun], inks[kRun];
  bool opaque[kRun / 4];
  const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
  const __m128 red = _mm_set1_ps(0.2126f), green = _mm_set1_ps(0.7152f), blue = _mm_set1_ps(0.0722f);
  const __m128d half = _mm_set1_pd(0.5), quarter = _mm_set1_pd(0.25), oneD = _mm_set1_pd(1.0);
  const __m128d zeroD = _mm_setzero_pd(), edge = _mm_set1_pd(edgeWidth_), across = _mm_set1_pd(rowWave);
  while (column + 4 <= count) {
    // Whole groups of four only: of 10 pixels, 8 are done here and 2 by the last loop.
    const long run = std::min(kRun, (count - column) / 4 * 4);
    float* pixels = c + size_t(column) * 4;
    for (long i = 0; i < run; i += 4) {
      __m128 r = _mm_loadu_ps(pixels + i * 4), g = _mm_loadu_ps(pixels + i * 4 + 4);
      __m128 b = _mm_loadu_ps(pixels + i * 4 + 8), a = _mm_loadu_ps(pixels + i * 4 + 12);
      _MM_TRANSPOSE4_PS(r, g, b, a);
      // The fast path does not unpremultiply, so all four alphas must be exactly 1.
      opaque[i / 4] = _mm_movemask_ps(_mm_cmpeq_ps(a, one)) == 0xF;
      const __m128 luma = _mm_add_ps(_mm_add_ps(_mm_mul_ps(red, r), _mm_mul_ps(green, g)), _mm_mul_ps(blue, b));
      // The bound stands first in min and max because these instructions return the second operand
      // on NaN, which therefore passes through as it does in std::clamp.
      _mm_store_ps(coverages + i, _mm_min_ps(one, _mm_max_ps(zero, _mm_sub_ps(one, luma))));
    }
    const double* waves = columnWaves + column;
    for (long i = 0; i < run; i += 2) {
      // Loads two floats as the eight bytes of one double, with no conversion, then widens them to
      // the double precision that inkOf uses.
      const __m128d coverage = _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(coverages + i))));
      const __m128d pattern = _mm_add_pd(half, _mm_mul_pd(quarter, _mm_add_pd(_mm_loadu_pd(waves + i), across)));
      const __m128d level = _mm_add_pd(_mm_div_pd(_mm_sub_pd(pattern, _mm_sub_pd(oneD, coverage)), edge), half);
      _mm_storel_pi(reinterpret_cast<__m64*>(inks + i), _mm_cvtpd_ps(_mm_min_pd(oneD, _mm_max_pd(zeroD, level))));
    }
    for (long i = 0; i < run; i += 4) {
      float* p = pixels + i * 4;
      if (!opaque[i / 4]) {
        // The earlier passes wrote only to the side buffers, so these pixels still hold their
        // input values.
        for (long j = i; j < i + 4; ++j) screenOne(column + j);
        continue;
      }
      // Three copies of the shade and a row of ones turn into four opaque grey pixels.
      __m128 s0 = _mm_sub_ps(one, _mm_load_ps(inks + i)), s1 = s0, s2 = s0, s3 = one;
      _MM_TRANSPOSE4_PS(s0, s1, s2, s3);
      _mm_storeu_ps(p, s0);
      _mm_storeu_ps(p + 4, s1);
      _mm_storeu_ps(p + 8, s2);
      _mm_storeu_ps(p + 12, s3);
    }
    column += run;
  }
#endif
  for (; column < count; ++column) screenOne(column);
}

void ScreenImage::compute(RenderPass& pass, const PixelRect& region, float* out) const {
  countComputation();
  pass.evaluate(input(0), region, out);
  const double degrees = kPi / 180;
  // The angle is in radians, so the offsets of 15, 75 and 45 degrees are converted before they are
  // added.
  const Screens screens{screenAt(settings_.angle), screenAt(settings_.angle + 15 * degrees),
                        screenAt(settings_.angle + 75 * degrees), screenAt(settings_.angle + 45 * degrees)};
  // An upright screen (cosine 1, sine 0) has u = x and v = y exactly: its
  // waves are those of the column and of the row.
  const bool upright = screens.grey.cosine == 1 && screens.grey.sine == 0;
  std::shared_ptr<const std::vector<double>> waves;
  if (upright) waves = columnWaves(region.x, region.width);
  const long width = std::max(0L, region.width);
  RowWaves grey, cyan, magenta, black;  // the row's waves of the turned screens
  for (long row = 0; row < region.height; ++row) {
    const double y = double(region.y + region.height - 1 - row) + 0.5 - settings_.center[1];
    const double rowWave = upright ? wave(y) : 0;
    float* c = out + size_t(row) * size_t(width) * 4;
    if (upright && !settings_.cmyk) {
      uprightDotRow(c, width, waves->data(), rowWave);
      continue;
    }
    // The grey buffers stay empty on an upright screen, so the pixel loop must choose between them
    // and the shared waves by the same flag.
    if (!upright) rowWaves(screens.grey, y, region.x, width, grey);
    if (settings_.cmyk) {
      rowWaves(screens.cyan, y, region.x, width, cyan);
      rowWaves(screens.magenta, y, region.x, width, magenta);
      rowWaves(screens.black, y, region.x, width, black);
    }
    for (size_t i = 0; i < size_t(width); ++i, c += 4) {
      InkWaves at{};
      at.grey[0] = upright ? (*waves)[i] : grey.alongU[i];
      at.grey[1] = upright ? rowWave : grey.alongV[i];
      if (settings_.cmyk) {
        at.cyan[0] = cyan.alongU[i], at.cyan[1] = cyan.alongV[i];
        at.magenta[0] = magenta.alongU[i], at.magenta[1] = magenta.alongV[i];
        at.black[0] = black.alongU[i], at.black[1] = black.alongV[i];
      }
      screenPixel(c, at);
    }
  }
}

}  // namespace coreimage
