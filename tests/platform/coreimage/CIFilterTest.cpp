// Core Image filters on 2 × 2 images against hand-computed linear values,
// and the screens against their dot formula on a larger one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/coregraphics/CGBlendMode.h"
#include "platform/coreimage/CIFilterImages.h"
#include "platform/framework/Exceptions.h"
#include "tests/platform/coreimage/CoreImageTestSupport.h"

using namespace coreimage;
using namespace coreimage::testing;

namespace {

// The half-clear white pixel makes the neutral checks cover alpha too, not only opaque colours.
const std::vector<std::array<int, 4>> kColours = {
    {200, 100, 50, 255}, {10, 240, 128, 255}, {0, 0, 0, 255}, {255, 255, 255, 128}};

// The size is asserted first because the loop indexes both vectors by the length of the first.
void expectSame(const std::vector<float>& a, const std::vector<float>& b, float tolerance) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "component " << i;
}

}  // namespace

// Each filter, left at its defaults or set to its neutral value, must act as the identity.
// Exposure and gamma are set explicitly to 0 stops and power 1.
TEST(CoreImageFilters, DefaultsAndNeutralValuesGiveTheInput) {
  struct Case {
    const char* name;
    std::function<void(CIFilterMBS&)> set;
  };
  const Case cases[] = {
      {"CIColorControls", [](CIFilterMBS&) {}},
      {"CIColorMatrix", [](CIFilterMBS&) {}},
      {"CIColorClamp", [](CIFilterMBS&) {}},
      {"CIExposureAdjust", [](CIFilterMBS& f) { f.setNumber("inputEV", 0); }},
      {"CIGammaAdjust", [](CIFilterMBS& f) { f.setNumber("inputPower", 1); }},
      {"CIVibrance", [](CIFilterMBS&) {}},
      {"CIAffineClamp", [](CIFilterMBS&) {}},
  };
  const CIImageMBSPtr image = imageOf(2, 2, kColours);
  // The baseline is the unfiltered image rendered by the same route, so conversion and
  // premultiplying affect both sides equally.
  const std::vector<float> original = renderFloats(image);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CIFilterMBSPtr filter = filterOn(c.name, image);
    ASSERT_TRUE(filter);
    c.set(*filter);
    CIImageMBSPtr out = filter->outputImage();
    // This filter repeats the edge pixels outwards without end, so its output is cropped back to
    // the 2 × 2 input to be comparable in size.
    if (std::string(c.name) == "CIAffineClamp") {
      CIFilterMBSPtr crop = filterOn("CICrop", out);
      crop->setVector("inputRectangle", {0, 0, 2, 2});
      out = crop->outputImage();
    }
    expectSame(renderFloats(out), original, 1e-5f);
  }
}

TEST(CoreImageFilters, ColourFiltersComputeTheirFormulas) {
  const CIImageMBSPtr image = imageOf(1, 1, {{200, 100, 50, 255}});
  // The filters compute in linear light, so the 8-bit inputs are decoded before the formulas are
  // applied; 200, 100 and 50 become about 0.578, 0.127 and 0.032.
  const double r = linear(200), g = linear(100), b = linear(50);
  struct Case {
    const char* name;
    std::function<void(CIFilterMBS&)> set;
    std::array<double, 3> expected;
  };
  // The luma weights apply to linear components and sum to 1, so a grey keeps its value.
  const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const Case cases[] = {
      {"CIColorMatrix",  // the Cross Processed matrix
       [](CIFilterMBS& f) {
         // Each vector is the row that produces one output channel, so these three only scale
         // their own channel; the bias is added afterwards.
         f.setVector("inputRVector", {1.1f, 0, 0, 0});
         f.setVector("inputGVector", {0, 0.7f, 0, 0});
         f.setVector("inputBVector", {0, 0, 1.2f, 0});
         f.setVector("inputBiasVector", {0, 0.23f, 0, 0});
       },
       {1.1 * r, 0.7 * g + 0.23, 1.2 * b}},
      {"CIColorMatrix",  // the Cool Glow bias
       [](CIFilterMBS& f) {
         // The rows stay at their defaults, which leave the colour unchanged, so only the added
         // bias shows.
         f.setVector("inputBiasVector", {0.07f, 0.05f, 0.2f, 0});
       },
       {r + 0.07, g + 0.05, b + 0.2}},
      {"CIColorInvert", [](CIFilterMBS&) {}, {1 - r, 1 - g, 1 - b}},
      {"CIExposureAdjust", [](CIFilterMBS& f) { f.setNumber("inputEV", 1); }, {2 * r, 2 * g, 2 * b}},
      {"CIGammaAdjust", [](CIFilterMBS& f) { f.setNumber("inputPower", 2); }, {r * r, g * g, b * b}},
      {"CIColorControls", [](CIFilterMBS& f) { f.setNumber("inputSaturation", 0); }, {luma, luma, luma}},
      {"CIColorControls", [](CIFilterMBS& f) { f.setNumber("inputBrightness", 0.1); }, {r + 0.1, g + 0.1, b + 0.1}},
      {"CIColorControls",
       [](CIFilterMBS& f) { f.setNumber("inputContrast", 2); },
       {(r - 0.5) * 2 + 0.5, (g - 0.5) * 2 + 0.5, (b - 0.5) * 2 + 0.5}},
      {"CIColorClamp",
       [](CIFilterMBS& f) {
         // The input meets both limits: red, about 0.578, is cut to 0.3, while green, about 0.127,
         // and blue, about 0.032, are raised to 0.2.
         f.setVector("inputMinComponents", {0.2f, 0.2f, 0.2f, 0});
         f.setVector("inputMaxComponents", {0.3f, 0.3f, 0.3f, 1});
       },
       {std::clamp(r, 0.2, 0.3), std::clamp(g, 0.2, 0.3), std::clamp(b, 0.2, 0.3)}},
      {"CIColorMonochrome",  // a middle grey tint keeps the luma
       [](CIFilterMBS& f) { f.setColor("inputColor", 0.5f, 0.5f, 0.5f, 1); },
       {luma, luma, luma}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CIFilterMBSPtr filter = filterOn(c.name, image);
    c.set(*filter);
    const std::vector<float> out = renderFloats(filter->outputImage());
    // Results aren't limited to 0 to 1. One stop of exposure takes red to about 2 × 0.578 = 1.155,
    // and contrast 2 takes blue to about −0.44, so a clamping render would fail here.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[size_t(i)], c.expected[size_t(i)], 1e-4) << "channel " << i;
    EXPECT_NEAR(out[3], 1, 1e-6);
  }
}

TEST(CoreImageFilters, InvertKeepsAlphaAndFalseColourMapsTheEnds) {
  // A half-clear white is held as premultiplied values of about 0.5. Inverting must work on the
  // straight colour, 1 − 1 = 0; inverting the premultiplied value would leave about 0.5.
  CIFilterMBSPtr invert = filterOn("CIColorInvert", imageOf(1, 1, {{255, 255, 255, 128}}));
  const std::vector<float> inverted = renderFloats(invert->outputImage());
  EXPECT_NEAR(inverted[3], 128 / 255.0, 1e-6);
  EXPECT_NEAR(inverted[0], 0, 1e-6);

  CIFilterMBSPtr falseColor = filterOn("CIFalseColor", imageOf(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}));
  // Black takes the first colour and white the second.
  falseColor->setColor("inputColor0", 1, 0.5f, 0, 1);
  falseColor->setColor("inputColor1", 0, 0.5f, 1, 1);
  const std::vector<float> mapped = renderFloats(falseColor->outputImage());
  // Four floats per pixel: indices 0 to 2 are the black pixel's red, green and blue, while 4 and 6
  // are the white pixel's red and blue.
  EXPECT_NEAR(mapped[0], 1, 1e-5);
  EXPECT_NEAR(mapped[1], 0.2140, 1e-3);  // 0.5 encoded is 0.214 linear
  EXPECT_NEAR(mapped[2], 0, 1e-5);
  EXPECT_NEAR(mapped[4], 0, 1e-5);
  EXPECT_NEAR(mapped[6], 1, 1e-5);
}

namespace {

// The weights used by the luminosity and colour blend formulas. They differ from the luma weights
// of the colour filters above, so the two must not be merged.
double lum(const double* c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

// Gives colour c the luminosity l by shifting the channels equally, then pulls them towards the
// grey of that luminosity if one leaves 0 to 1. For (1, 0, 0) and l = 0.8 the shift is 0.5, giving
// (1.5, 0.5, 0.5); the pull turns that into about (1, 0.714, 0.714), still of luminosity 0.8.
void setLum(const double* c, double l, double* out) {
  const double d = l - lum(c);
  for (int i = 0; i < 3; ++i) out[i] = c[i] + d;
  // Taken once before the loop, since the loop overwrites the channels and each must be scaled by
  // the same factor.
  const double L = lum(out), n = std::min({out[0], out[1], out[2]}), x = std::max({out[0], out[1], out[2]});
  for (int i = 0; i < 3; ++i) {
    if (n < 0) out[i] = L + (out[i] - L) * L / (L - n);
    if (x > 1) out[i] = L + (out[i] - L) * (1 - L) / (x - L);
  }
}

// Blends one channel, with cb from the backdrop and cs from the source. A name that matches no
// branch falls through to soft light, so a new separable mode needs its own branch above that.
double separable(const std::string& mode, double cb, double cs) {
  if (mode == "CIMultiplyBlendMode") return cb * cs;
  if (mode == "CIScreenBlendMode") return cb + cs - cb * cs;
  if (mode == "CIOverlayBlendMode") return cb <= 0.5 ? 2 * cs * cb : 1 - 2 * (1 - cs) * (1 - cb);
  // The order matters: a black backdrop stays 0 even under a full source, and the test for cs ≥ 1
  // keeps the division away from zero.
  if (mode == "CIColorDodgeBlendMode") return cb == 0 ? 0 : cs >= 1 ? 1 : std::min(1.0, cb / (1 - cs));
  // soft light
  if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
  // The two pieces meet at cb = 0.25, where the polynomial and the square root both give 0.5.
  const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
  return cb + (2 * cs - 1) * (d - cb);
}

}  // namespace

TEST(CoreImageFilters, EveryBlendModeFollowsItsCompositingFormula) {
  // All pixels are opaque, so premultiplied output equals the straight colour and can be compared
  // directly.
  const std::vector<std::array<int, 4>> sources = {{200, 100, 50, 255}, {10, 240, 128, 255}};
  const std::vector<std::array<int, 4>> backdrops = {{90, 180, 30, 255}, {250, 5, 100, 255}};
  const CIImageMBSPtr source = imageOf(2, 1, sources), backdrop = imageOf(2, 1, backdrops);
  for (const char* mode : {"CIMultiplyBlendMode", "CIScreenBlendMode", "CIOverlayBlendMode", "CIColorDodgeBlendMode",
                           "CISoftLightBlendMode", "CILuminosityBlendMode", "CIColorBlendMode"}) {
    SCOPED_TRACE(mode);
    CIFilterMBSPtr filter = filterOn(mode, source);
    filter->setImage("inputBackgroundImage", backdrop);
    const std::vector<float> out = renderFloats(filter->outputImage());
    for (size_t p = 0; p < 2; ++p) {
      double cs[3], cb[3], expected[3];
      for (int i = 0; i < 3; ++i) cs[i] = linear(sources[p][size_t(i)]), cb[i] = linear(backdrops[p][size_t(i)]);
      // The two modes mirror each other: luminosity keeps the backdrop's colour with the source's
      // brightness, colour keeps the source's with the backdrop's brightness. Neither can be
      // computed channel by channel.
      if (std::string(mode) == "CILuminosityBlendMode")
        setLum(cb, lum(cs), expected);
      else if (std::string(mode) == "CIColorBlendMode")
        setLum(cs, lum(cb), expected);
      else
        for (int i = 0; i < 3; ++i) expected[i] = separable(mode, cb[i], cs[i]);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[p * 4 + size_t(i)], expected[i], 1e-4) << "pixel " << p;
    }
  }
}

namespace {

// One parameter set for either screen. The last two fields matter only when cmyk is set; angles
// are in radians and width is the size of a dot cell in pixels.
struct ScreenCase {
  const char* name;
  bool cmyk;
  float center[2];
  double angle, width, sharpness, gcr, ucr;
};

// The ink of one screen at a pixel centre relative to the screen's centre.
double inkAt(const ScreenCase& c, double x, double y, double angle, double coverage) {
  const double pi = 3.14159265358979323846;
  // Turns the point into the screen's own axes, so the dot grid can be computed as if it were
  // upright.
  const double u = x * std::cos(angle) + y * std::sin(angle), v = -x * std::sin(angle) + y * std::cos(angle);
  // Runs from 1 at a dot's centre to 0 halfway along both axes of the cell, where the two cosines
  // are −1.
  const double pattern = 0.5 + 0.25 * (std::cos(2 * pi * u / c.width) + std::cos(2 * pi * v / c.width));
  // The floor keeps the division below finite at sharpness 1.
  const double edge = std::max(1e-3, 1 - c.sharpness);
  // The more coverage, the lower the threshold and the larger the dot. With coverage 0.5 and
  // sharpness 0.7 the edge is 0.3 wide: a pattern of 0.5 gives half ink, 0.65 gives 0.15 / 0.3 +
  // 0.5 = 1, and 0.35 gives 0.
  return std::clamp((pattern - (1 - coverage)) / edge + 0.5, 0.0, 1.0);
}

// The screened straight colour of a straight linear colour at (x, y).
std::array<double, 3> screened(const ScreenCase& c, double x, double y, const std::array<double, 3>& rgb) {
  const double degree = 3.14159265358979323846 / 180;
  auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
  if (!c.cmyk) {
    // Coverage is the darkness, 1 − luma, so black paper-wide ink comes from a black pixel and the
    // result is a single grey shade.
    const double shade = 1 - inkAt(c, x, y, c.angle, unit(1 - (0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2])));
    return {shade, shade, shade};
  }
  double cyan = 1 - rgb[0], magenta = 1 - rgb[1], yellow = 1 - rgb[2];
  // Black replaces part of the grey that the three inks share. A middle grey of 0.5 with gcr 1 and
  // ucr 0.5 gives black 0.5 and leaves 0.5 − 0.25 = 0.25 of each colour ink.
  const double black = c.gcr * std::min({cyan, magenta, yellow});
  cyan -= c.ucr * black, magenta -= c.ucr * black, yellow -= c.ucr * black;
  // Each ink's grid has its own angle: yellow at the base angle, cyan 15°, black 45° and magenta
  // 75° further. Ink is subtracted from white, and the black screen darkens all three channels by
  // multiplying.
  const double k = 1 - inkAt(c, x, y, c.angle + 45 * degree, unit(black));
  return {(1 - inkAt(c, x, y, c.angle + 15 * degree, unit(cyan))) * k,
          (1 - inkAt(c, x, y, c.angle + 75 * degree, unit(magenta))) * k,
          (1 - inkAt(c, x, y, c.angle, unit(yellow))) * k};
}

}  // namespace

// Several bands of rows, a width that is no multiple of four, and clear,
// half-covered and opaque pixels side by side.
TEST(CoreImageFilters, ScreensFollowTheirDotFormula) {
  // Thirteen colours across rows of 301 pixels: 301 mod 13 is 2, so each row starts two colours
  // further on and the colours meet the dots at varied positions.
  const std::vector<std::array<int, 4>> colours = {
      {200, 100, 50, 255},  {10, 240, 128, 255}, {0, 0, 0, 255},     {90, 90, 90, 255},    {250, 250, 250, 255},
      {255, 255, 255, 128}, {128, 20, 200, 255}, {60, 200, 90, 255}, {255, 255, 255, 255}, {40, 40, 40, 255},
      {180, 120, 220, 255}, {30, 60, 230, 0},    {60, 200, 90, 200}};
  const int width = 301, height = 41;
  const CIImageMBSPtr image = imageOf(width, height, colours);
  const ScreenCase cases[] = {
      {"dots, upright", false, {150, 150}, 0, 6, 0.7, 1, 0.5},
      {"dots, upright, off centre, fine", false, {3.25f, 7.5f}, 0, 4.5, 0.9, 1, 0.5},
      {"dots, turned", false, {10, 20}, 0.3, 7, 0.5, 1, 0.5},
      {"dots, soft", false, {0, 0}, 0, 5, 0, 1, 0.5},
      {"four inks, upright", true, {150, 150}, 0, 6, 0.7, 1, 0.5},
      {"four inks, turned, other removal", true, {4, 9}, -0.4, 5, 0.6, 0.5, 1},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    CIFilterMBSPtr filter = filterOn(c.cmyk ? "CICMYKHalftone" : "CIDotScreen", image);
    filter->setVector("inputCenter", {c.center[0], c.center[1]});
    filter->setNumber("inputAngle", c.angle);
    filter->setNumber("inputWidth", c.width);
    filter->setNumber("inputSharpness", c.sharpness);
    if (c.cmyk) {
      filter->setNumber("inputGCR", c.gcr);
      filter->setNumber("inputUCR", c.ucr);
    }
    const CIImageMBSPtr screen = filter->outputImage();
    const std::vector<float> out = renderFloats(screen);
    // Guards the pointer arithmetic below, which assumes four floats per pixel and rows without
    // padding.
    ASSERT_EQ(out.size(), size_t(width) * size_t(height) * 4);
    // A shifted render after the whole has the whole's pixels, and none
    // past its right edge.
    const int shift = 5, partY = 3, partHeight = 30;
    std::vector<float> part(size_t(width) * size_t(partHeight) * 4);
    // Renders a window of the same width moved 5 to the right, so its last 5 columns lie outside
    // the image.
    static_cast<CIImage*>(screen->Handle())
        ->render(coregraphics::CGRectMake(shift, partY, width, partHeight), width, partHeight, part.data());
    for (int row = 0; row < partHeight; ++row) {
      // The window's y counts from the bottom while buffer rows run from the top. Its first row is
      // therefore row 41 − 3 − 30 = 8 of the whole.
      const float* whole = out.data() + (size_t(height - partY - partHeight + row) * size_t(width) + shift) * 4;
      const float* shifted = part.data() + size_t(row) * size_t(width) * 4;
      // Exact equality, not a tolerance: a pixel's value must not depend on which part of the
      // image is rendered or where a row begins. The overlap is 301 − 5 = 296 pixels wide.
      ASSERT_TRUE(std::equal(whole, whole + (width - shift) * 4, shifted)) << "row " << row << " of the part";
      ASSERT_TRUE(std::all_of(shifted + (width - shift) * 4, shifted + width * 4, [](float v) { return v == 0; }));
    }
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) {
        // The image is filled by cycling through the colours row by row, so the running pixel
        // index gives the input colour back.
        const std::array<int, 4>& colour = colours[size_t(row * width + column) % colours.size()];
        const double alpha = colour[3] / 255.0;
        // Samples at pixel centres, hence the 0.5, and turns the top-first row into y upwards: row
        // 0 lies at 40.5 before the centre is subtracted.
        const double x = column + 0.5 - double(c.center[0]), y = height - 1 - row + 0.5 - double(c.center[1]);
        std::array<double, 3> expected{0, 0, 0};
        // A fully clear pixel must come out as zero in each channel. For others the dots are
        // computed from the straight colour and only then multiplied by alpha, since the output is
        // premultiplied.
        if (alpha > 0) {
          expected = screened(c, x, y, {linear(colour[0]), linear(colour[1]), linear(colour[2])});
          for (double& e : expected) e *= alpha;
        }
        const float* pixel = out.data() + size_t(row * width + column) * 4;
        // Assertions rather than expectations, so the first wrong pixel ends the test instead of
        // flooding the log from 301 × 41 = 12341 pixels.
        for (int i = 0; i < 3; ++i)
          ASSERT_NEAR(pixel[i], expected[size_t(i)], 2e-5) << "pixel " << column << ", " << row << " channel " << i;
        ASSERT_NEAR(pixel[3], alpha, 1e-6) << "pixel " << column << ", " << row;
      }
  }
}

TEST(CoreImageFilters, UnknownNamesGiveNilAndUnknownKeysRaise) {
  EXPECT_EQ(CIFilterMBS::filterWithName("CINoSuchFilter"), nullptr);
  CIFilterMBSPtr blur = CIFilterMBS::filterWithName("CIGaussianBlur");
  EXPECT_THROW(blur->setNumber("inputNoSuchKey", 1), framework::ObjCException);
  // The key exists but holds a number, so a vector of the wrong kind raises just like an unknown
  // key.
  EXPECT_THROW(blur->setVector("inputRadius", {1, 2}), framework::ObjCException);
  EXPECT_EQ(blur->outputImage(), nullptr);  // no input image yet
}
