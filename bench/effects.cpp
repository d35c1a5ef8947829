// The photo effects 1 to 18 on a 4,000 × 3,000 photo through
// photoEffectEngine.processImage, against libvips running the same chain's
// operations it has, in linear float (sRGB in, scRGB working, 8-bit sRGB
// out), to memory. Lines whose chain has steps libvips lacks are labelled
// "partial"; effect 18 is set against the effect-0 re-render. Both sides
// count the processor time of the whole process (the work runs on worker
// threads, libvips' too) and the wall-clock time; each ratio compares the
// medians of five repetitions run in random order, so that a change of load
// on the machine falls on both sides alike.
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <vips/vips8>

#include "bench/EffectPhoto.h"
#include "bench/RatioReporter.h"
#include "images/photoEffectEngine.h"
#include "platform/imageio/Vips.h"

using vips::VImage;

namespace {

// Each effect runs on the same pixels in two ways: through photoEffectEngine, and as a libvips
// pipeline that reference puts together from the small helpers. The pixels live in one image that
// is never freed, because source lets libvips read them in place. libvips only describes the work
// while a pipeline is built; the computing happens when BM_VipsEffect writes the result to memory.
// main starts libvips, measures the memory growth of one Glow render, and then compares the two
// sides pair by pair.
const QImage& photoPixels() {
  static const QImage* pixels = new QImage(bench::effectPhoto());
  return *pixels;
}

// Wrapped once and kept for the life of the process. main calls it first, so the wrapping is not
// timed.
const CoreGraphics::imagePtr& photo() {
  static const CoreGraphics::imagePtr* image = new CoreGraphics::imagePtr(
      std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(photoPixels()), false));
  return *image;
}

// Reads the pixels without a copy as tightly packed rows of 4 bytes per pixel and drops the fourth
// band. The sRGB tag has to be set before the conversion, since that is how colourspace knows what
// it converts from.
VImage source() {
  const QImage& p = photoPixels();
  return VImage::new_from_memory(const_cast<uchar*>(p.constBits()), size_t(p.sizeInBytes()), p.width(), p.height(), 4,
                                 VIPS_FORMAT_UCHAR)
      .extract_band(0, VImage::option()->set("n", 3))
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
      .colourspace(VIPS_INTERPRETATION_scRGB);
}

// The first argument lies on top and the second below, which matters for modes such as overlay and
// dodge. The composite comes back with an alpha band, so only the three colour bands are kept.
VImage over(const VImage& image, const VImage& background, VipsBlendMode mode) {
  return background
      .composite2(image, mode,
                  VImage::option()->set("compositing_space", VIPS_INTERPRETATION_scRGB)->set("premultiplied", false))
      .extract_band(0, VImage::option()->set("n", 3));
}

VImage blur(const VImage& image, double sigma) {
  // The image is widened by three sigmas of repeated edge pixels and cropped back afterwards, so
  // the border blends with its own colour. For sigma 60 the reach is 180, and 4000 × 3000 becomes
  // 4360 × 3360 in between.
  const int reach = int(std::ceil(3 * sigma));
  return image
      .embed(reach, reach, image.width() + 2 * reach, image.height() + 2 * reach,
             VImage::option()->set("extend", VIPS_EXTEND_COPY))
      .gaussblur(sigma, VImage::option()->set("precision", VIPS_PRECISION_FLOAT))
      .crop(reach, reach, image.width(), image.height());
}

// Blends each channel with the luminance. The weights add up to 1, so every matrix row does too
// and greys stay unchanged. s = 1 is the identity, s = 0 gives grey, and s = 1.5 makes the first
// row 1.3937, -0.3576, -0.0361.
VImage saturation(const VImage& image, double s) {
  const double l[3] = {0.2126, 0.7152, 0.0722};
  std::vector<double> m;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m.push_back(l[column] * (1 - s) + (row == column ? s : 0));
  return image.recomb(VImage::new_matrixv(3, 3, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]));
}

// The result still has three bands, all equal, so it can be blended with colour images.
VImage grey(const VImage& image) { return saturation(image, 0); }

VImage sepia(const VImage& image) {
  // The rows do not add up to 1: white becomes 1.351, 1.203, 0.937. Values above 1 are not clamped
  // here.
  return image.recomb(VImage::new_matrixv(3, 3, 0.393, 0.769, 0.189, 0.349, 0.686, 0.168, 0.272, 0.534, 0.131));
}

VImage clamp(const VImage& image) {
  return (image > 1).ifthenelse(std::vector<double>{1}, (image < 0).ifthenelse(std::vector<double>{0}, image));
}

// Where the mask is 1 the result is a, where it is 0 it is b. A mask of one band applies to all
// three colour bands.
VImage mix(const VImage& a, const VImage& b, const VImage& mask) { return a * mask + b * (1 - mask); }
VImage mix(const VImage& a, const VImage& b, double f) { return a * f + b * (1 - f); }

// Screen gives 1 - (1 - a)(1 - b), so a mid grey of 0.5 rises to 0.75 after the first layer and to
// 0.875 after the second.
VImage bleach(const VImage& x) {
  const VImage g = grey(x);
  return over(g, over(g, x, VIPS_BLEND_MODE_SCREEN), VIPS_BLEND_MODE_SCREEN);
}

VImage highContrast(const VImage& x) { return over(grey(x), x, VIPS_BLEND_MODE_OVERLAY); }

VImage lineArt(const VImage& x) {
  const VImage inverted = x.linear(-1, 1);
  // In a flat area the blurred inverse equals the inverse, and the dodge gives white: 0.4 / (1 -
  // 0.6) = 1. Only near edges do the two differ and leave darker lines, which multiplying the grey
  // by itself deepens, 0.8 to 0.64.
  const VImage dodged = over(blur(inverted, 7), x, VIPS_BLEND_MODE_COLOUR_DODGE);
  const VImage g = grey(dodged);
  return over(g, g, VIPS_BLEND_MODE_MULTIPLY);
}

VImage softFocus(const VImage& x) {
  const VImage b = blur(x, 60);
  // The blur is clamped before it is inverted, so the inverse stays within 0 to 1.
  const VImage a = clamp(over(clamp(b).linear(-1, 1), x, VIPS_BLEND_MODE_SOFT_LIGHT));
  const VImage s = clamp(over(b, a, VIPS_BLEND_MODE_SCREEN));
  return clamp(over(s, s, VIPS_BLEND_MODE_MULTIPLY));
}

// Half a stop brighter, then a lift of the darker tones: 0.5 becomes 0.707 and then about 0.771.
VImage exposureGamma(const VImage& x) { return x.linear(std::sqrt(2.0), 0).pow(0.75); }

struct Reference {
  VImage image;
  bool partial;
};

Reference reference(int effect, const VImage& x) {
  switch (effect) {
    case 1: return {grey(x), false};
    case 2: return {sepia(x), false};
    case 3: return {bleach(x), false};
    case 4: return {grey(bleach(x)), false};
    case 5: return {sepia(bleach(x)), false};
    case 6: return {highContrast(x), false};
    case 7: return {lineArt(x), false};
    case 8: return {grey(highContrast(x)), false};
    case 9: return {softFocus(x), false};
    case 10: {
      const VImage s1 = over(x, x, VIPS_BLEND_MODE_SCREEN), s2 = over(s1, s1, VIPS_BLEND_MODE_SCREEN);
      // The blurred green band is the mask, so bright regions keep the original and dark ones take
      // the lightened copy. In a flat area of 0.2, s2 is 0.5904 and the mix about 0.36.
      return {mix(x, s2, blur(s2, 30).extract_band(1)), true};
    }
    case 11:
      return {clamp(x.recomb(VImage::new_matrixv(3, 3, 1.1, 0.0, 0.0, 0.0, 0.7, 0.0, 0.0, 0.0, 1.2))
                        .linear(std::vector<double>{1, 1, 1}, std::vector<double>{0, 0.23, 0})),
              false};
    case 12: return {mix(softFocus(x), softFocus(x), 0.5), true};
    case 13: {
      const VImage tinted = clamp(x.linear(std::vector<double>{1, 1, 1}, std::vector<double>{0.07, 0.05, 0.2}));
      return {mix(over(tinted, tinted, VIPS_BLEND_MODE_SOFT_LIGHT), tinted, 0.5), true};
    }
    case 14: {
      const VImage l = lineArt(x);
      const VImage s = saturation(over(x, x, VIPS_BLEND_MODE_SCREEN), 3);
      return {over(l, over(l, s, VIPS_BLEND_MODE_MULTIPLY), VIPS_BLEND_MODE_MULTIPLY), true};
    }
    case 15: {
      VImage s = x;
      for (int i = 0; i < 3; ++i) s = over(s, s, VIPS_BLEND_MODE_SCREEN);
      return {mix(x, over(s, s, VIPS_BLEND_MODE_SOFT_LIGHT), blur(s, 50).extract_band(1)), true};
    }
    case 16: {
      const VImage g = exposureGamma(x);
      return {over(grey(blur(g, 100)), saturation(g, 1.5), VIPS_BLEND_MODE_MULTIPLY), false};
    }
    case 17: {
      const VImage e = x.linear(std::sqrt(2.0), 0);
      const VImage l = grey(e).extract_band(0);
      const double c0[3] = {1, 0.2158605, 0}, c1[3] = {1, 1, 0.1328683};
      // Maps luminance onto a ramp from c0 to c1; three factors on a one-band image give three
      // bands. At luminance 0.5 green is 0.2159 + 0.5 * 0.7841, about 0.608. The ramp then counts
      // for 30 percent and the exposed photo for 70.
      const VImage f = l.linear(std::vector<double>{c1[0] - c0[0], c1[1] - c0[1], c1[2] - c0[2]},
                                std::vector<double>{c0[0], c0[1], c0[2]});
      return {mix(f, e, 0.3), false};
    }
    default: return {x, true};
  }
}

void BM_Effect(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(photoEffectEngine::processImage(photo(), int32_t(state.range(0)), true));
}

void BM_VipsEffect(benchmark::State& state) {
  const int effect = int(state.range(0));
  bool partial = false;
  for (auto _ : state) {
    if (effect == 18) {
      benchmark::DoNotOptimize(photoEffectEngine::processImage(photo(), 0, true));
      partial = true;
      continue;
    }
    // The pipeline is built anew in each pass, so the conversion to linear light is timed along
    // with the effect.
    Reference r = reference(effect, source());
    partial = r.partial;
    size_t size = 0;
    // This call makes libvips do the work. The buffer it returns belongs to the caller and is
    // released with g_free.
    void* pixels = r.image.colourspace(VIPS_INTERPRETATION_sRGB).cast(VIPS_FORMAT_UCHAR).write_to_memory(&size);
    g_free(pixels);
  }
  if (partial) state.SetLabel("partial");
}

BENCHMARK(BM_Effect)
    ->DenseRange(1, 18)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_VipsEffect)
    ->DenseRange(1, 18)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

// ru_maxrss is the highest level the process has reached, so it never falls. A growth can only be
// seen if nothing larger ran earlier.
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (!imageio::ensureVips()) return 1;
  photo();
  // Taken after the photo is loaded and before any benchmark runs, so the difference belongs to
  // the one Glow render.
  const long before = peakKilobytes();
  photoEffectEngine::processImage(photo(), 16, true);
  // Four channels of 4 bytes make 16 bytes per pixel, or 187,500 kilobytes for the whole photo.
  const double buffer = 4000.0 * 3000.0 * 16.0 / 1024.0;
  std::printf("Glow peak memory growth: %.2f 12-MP float RGBA buffers\n", double(peakKilobytes() - before) / buffer);
  std::vector<bench::RatioPair> pairs;
  for (int effect = 1; effect <= 18; ++effect) {
    const bool blurHeavy = effect == 9 || effect == 10 || effect == 12 || effect == 15 || effect == 16;
    const std::string suffix = "/" + std::to_string(effect);
    const double goal = blurHeavy ? 1.0 : 1.2;
    pairs.push_back({"BM_Effect" + suffix, "BM_VipsEffect" + suffix, goal});
    // The same two benchmarks are entered a second time for wall-clock time, giving 36 pairs for
    // the 18 effects.
    pairs.push_back({"BM_Effect" + suffix, "BM_VipsEffect" + suffix, goal, /*realTime=*/true});
  }
  return bench::runWithRatios(argc, argv, pairs, {/*interleaveRepeats=*/true});
}
