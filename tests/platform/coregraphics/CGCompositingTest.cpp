/*
 * Checks how painting is combined with what lies beneath it: blend modes, shadows, transparency
 * layers, masks, tiles and gradients. Most tests paint into a small bitmap and compare pixels read
 * back with y counted from the bottom, either with numbers worked out by hand or with
 * blend::composite, which is itself checked against such numbers first. Blend mode, alpha, shadow
 * and clip are context state, so the backdrop is painted before they are set, and a layer takes
 * the state in force when it begins. Tolerances allow for 8-bit rounding.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGBlendMode.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGGradient.h"
#include "tests/platform/coregraphics/CGTestSupport.h"

using namespace coregraphics;
using cgtest::Owned;
using cgtest::pixelUp;

namespace {

using Context = Owned<ContextObject>;

// Straight colour: the components are not multiplied by a. Blending works on premultiplied values,
// so premultiplied() converts before a comparison.
struct RGBA {
  float r, g, b, a;
};

// Paints under whatever blend mode, alpha, shadow and clip the context has at the time, and leaves
// the fill colour set behind it.
void fill(CGContextRef c, const RGBA& colour, CGRect r) {
  CGContextSetRGBFillColor(c, colour.r, colour.g, colour.b, colour.a);
  CGContextFillRect(c, r);
}

// The premultiplied pixel at (x, y) counted from the lower left, 0…1.
blend::Pixel premultipliedUp(CGContextRef c, int x, int y) {
  const QImage image = CGBitmapContextGetQImage(c).convertToFormat(QImage::Format_RGBA32FPx4_Premultiplied);
  const float* p = reinterpret_cast<const float*>(image.constScanLine(image.height() - 1 - y)) + 4 * x;
  return blend::Pixel{p[0], p[1], p[2], p[3]};
}

// For example {0.8, 0.5, 0.1, 0.5} becomes {0.4, 0.25, 0.05, 0.5}.
blend::Pixel premultiplied(const RGBA& c) { return blend::Pixel{c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

void expectNear(const blend::Pixel& got, const blend::Pixel& want, float tolerance) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

// The total alpha of a bitmap.
double totalAlpha(CGContextRef c) {
  const QImage image = CGBitmapContextGetQImage(c).convertToFormat(QImage::Format_Alpha8);
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += image.constScanLine(y)[x] / 255.0;
  return sum;
}

// Lowest and highest painted column and row (counted up), alpha above 128.
QRect paintedBox(CGContextRef c, int threshold = 128) {
  // Starts null, and uniting a null rectangle with another yields the other, so the first painted
  // pixel sets the box. If nothing is painted the box stays null.
  QRect box;
  const QImage image = CGBitmapContextGetQImage(c);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, image.height() - 1 - y).alpha() > threshold) box = box.united(QRect(x, y, 1, 1));
  return box;
}

// Returns a reference the caller has to release.
CGColorRef colour(const RGBA& c) { return CGColorCreateGenericRGB(c.r, c.g, c.b, c.a); }

void setShadow(CGContextRef c, CGSize offset, CGFloat blur, const RGBA& tint = {0, 0, 0, 1}) {
  CGColorRef shadow = colour(tint);
  CGContextSetShadowWithColor(c, offset, blur, shadow);
  // Released as soon as the shadow is set, so the context has to keep whatever it needs of the
  // colour for later painting.
  CGColorRelease(shadow);
}

}  // namespace

// --- blend modes ------------------------------------------------------------

TEST(CGBlendMode, HandWorkedResults) {
  struct Case {
    const char* name;
    CGBlendMode mode;
    RGBA source, destination;
    RGBA want;
  };
  const RGBA s{0.8f, 0.5f, 0.1f, 1}, d{0.2f, 0.4f, 0.6f, 1};
  const RGBA red{1, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1}, blue{0, 0, 1, 1};
  // Multiply takes 0.8 × 0.2 = 0.16 and screen 1 − 0.2 × 0.8 = 0.84. Plus darker is 0.8 + 0.5 − 1
  // = 0.3. Luminosity moves red from 0.3 to 0.5, giving (1.2, 0.2, 0.2), then pulls it back
  // towards 0.5 until the largest is 1, which leaves 0.2857. Grey has no saturation, so a new hue
  // does not change it. In the last row a half-covering source averages with the backdrop: 0.5 ×
  // 0.8 + 0.5 × 0.2 = 0.5.
  const Case cases[] = {
      {"multiply", kCGBlendModeMultiply, s, d, {0.16f, 0.2f, 0.06f, 1}},
      {"screen", kCGBlendModeScreen, s, d, {0.84f, 0.7f, 0.64f, 1}},
      {"difference", kCGBlendModeDifference, s, d, {0.6f, 0.1f, 0.5f, 1}},
      {"plus lighter", kCGBlendModePlusLighter, s, d, {1, 0.9f, 0.7f, 1}},
      {"plus darker", kCGBlendModePlusDarker, {0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.3f, 0.3f, 0.3f, 1}},
      {"luminosity of grey over red", kCGBlendModeLuminosity, grey, red, {1, 0.2857f, 0.2857f, 1}},
      {"colour of red over grey", kCGBlendModeColor, red, grey, {1, 0.2857f, 0.2857f, 1}},
      {"hue of blue over grey", kCGBlendModeHue, blue, grey, grey},
      {"saturation of grey over red", kCGBlendModeSaturation, grey, red, {0.3f, 0.3f, 0.3f, 1}},
      {"99 is normal", blend::modeOf(99), {0.8f, 0.5f, 0.1f, 0.5f}, d, {0.5f, 0.45f, 0.35f, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The formula is checked by itself first, so that if just the context half fails, the fault
    // lies in the painting and not in the arithmetic.
    expectNear(blend::composite(k.mode, premultiplied(k.source), premultiplied(k.destination)), premultiplied(k.want),
               1e-3f);
    // The same through a context, in 8 bits.
    Context c = cgtest::rgbaBitmap(4, 4);
    // The backdrop goes down before the mode is set, while the context still paints normally; the
    // other order would blend it with the empty bitmap.
    fill(c.get(), k.destination, CGRectMake(0, 0, 4, 4));
    CGContextSetBlendMode(c.get(), k.mode);
    fill(c.get(), k.source, CGRectMake(0, 0, 4, 4));
    expectNear(premultipliedUp(c.get(), 1, 1), premultiplied(k.want), 2.5f / 255);
  }
}

TEST(CGBlendMode, SeparableModesFollowThePdfFormulasThroughAContext) {
  const std::vector<RGBA> sources = {{0.8f, 0.5f, 0.1f, 1}, {0.1f, 0.9f, 0.4f, 0.6f}, {1, 1, 1, 1}, {0, 0, 0, 0.5f}};
  const std::vector<RGBA> backdrops = {{0.2f, 0.4f, 0.6f, 1}, {0.9f, 0.1f, 0.3f, 0.7f}, {0, 0, 0, 1}, {1, 1, 1, 1}};
  // Counts through the enum's consecutive values, so hue, saturation, colour and luminosity are
  // covered as well as the separable modes. The pairs mix opaque and translucent colours with
  // black and white, where dodge and burn formulas have their special cases.
  for (int mode = kCGBlendModeNormal; mode <= kCGBlendModeLuminosity; ++mode)
    for (const RGBA& s : sources)
      for (const RGBA& d : backdrops) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " source " + std::to_string(s.r) + "," + std::to_string(s.a) +
                     " backdrop " + std::to_string(d.r) + "," + std::to_string(d.a));
        Context c = cgtest::rgbaBitmap(2, 2);
        fill(c.get(), d, CGRectMake(0, 0, 2, 2));
        CGContextSetBlendMode(c.get(), CGBlendMode(mode));
        fill(c.get(), s, CGRectMake(0, 0, 2, 2));
        const blend::Pixel want = blend::composite(CGBlendMode(mode), premultiplied(s), premultiplied(d));
        expectNear(premultipliedUp(c.get(), 0, 0), want, 1.5f / 255);  // 1/255 and the 8-bit rounding
      }
}

// These modes change the destination even where the source is empty, so applied to the whole box
// of a shape they would wipe its corners. The effect must stay within the circle.
TEST(CGBlendMode, PorterDuffModesLeaveWhatTheShapeDoesNotCover) {
  for (CGBlendMode mode : {kCGBlendModeCopy, kCGBlendModeDestinationIn, kCGBlendModeSourceOut, kCGBlendModeClear}) {
    for (float alpha : {1.0f, 0.5f}) {
      SCOPED_TRACE(std::to_string(mode) + " alpha " + std::to_string(alpha));
      Context c = cgtest::rgbaBitmap(20, 20);
      fill(c.get(), {0, 0, 1, 1}, CGRectMake(0, 0, 20, 20));
      CGContextSetBlendMode(c.get(), mode);
      CGContextSetAlpha(c.get(), alpha);
      CGContextSetRGBFillColor(c.get(), 1, 0, 0, 1);
      CGContextFillEllipseInRect(c.get(), CGRectMake(0, 0, 20, 20));
      // The centre of pixel (1, 1) is 8.5 away from the circle's centre on both axes, about 12 in
      // all and outside the radius of 10, so the blue must survive.
      EXPECT_EQ(pixelUp(c.get(), 1, 1), QColor(0, 0, 255)) << "corner of the circle's box";
      EXPECT_EQ(pixelUp(c.get(), 18, 18), QColor(0, 0, 255));
      const QColor centre = pixelUp(c.get(), 10, 10);
      if (mode == kCGBlendModeCopy && alpha == 1) {
        EXPECT_EQ(centre, QColor(255, 0, 0));
      }
      if (mode == kCGBlendModeDestinationIn && alpha == 1) {
        EXPECT_EQ(centre, QColor(0, 0, 255));
      }
      // Source out keeps the source where the destination is empty. The backdrop is opaque, so
      // nothing remains, whatever the alpha; clear gives the same.
      if (mode == kCGBlendModeSourceOut || mode == kCGBlendModeClear) {
        EXPECT_EQ(centre.alpha(), 0);
      }
    }
  }
}

TEST(CGBlendMode, AModeSetBeforeALayerBlendsItsComposite) {
  Context c = cgtest::rgbaBitmap(10, 10);
  fill(c.get(), {0.2f, 0.4f, 0.6f, 1}, CGRectMake(0, 0, 10, 10));
  // Multiply is held back for the finished layer, and the layer itself starts in normal mode.
  // Applied inside it, the fill would meet an empty layer instead of the backdrop, and 0.8 × 0.2 =
  // 0.16 would not come out.
  CGContextSetBlendMode(c.get(), kCGBlendModeMultiply);
  CGContextBeginTransparencyLayer(c.get(), nullptr);
  fill(c.get(), {0.8f, 0.5f, 0.1f, 1}, CGRectMake(0, 0, 10, 10));  // normal inside the layer
  CGContextEndTransparencyLayer(c.get());
  expectNear(premultipliedUp(c.get(), 5, 5), {0.16f, 0.2f, 0.06f, 1}, 2.0f / 255);
}

// --- shadows ----------------------------------------------------------------

TEST(CGShadow, OffsetsStayInTheDefaultUserSpace) {
  struct Case {
    const char* name;
    CGSize offset;
    int dx, dy;
  };
  const Case cases[] = {
      {"down", {0, -10}, 0, -10}, {"right", {10, 0}, 10, 0}, {"up", {0, 10}, 0, 10}, {"left", {-10, 0}, -10, 0}};
  for (const Case& k : cases)
    for (int turned = 0; turned < 3; ++turned) {
      SCOPED_TRACE(std::string(k.name) + (turned == 1 ? " rotated" : turned == 2 ? " scaled" : ""));
      Context c = cgtest::rgbaBitmap(60, 60);
      setShadow(c.get(), k.offset, 0, {0, 0, 1, 1});
      CGContextTranslateCTM(c.get(), 30, 30);
      if (turned == 1) CGContextRotateCTM(c.get(), 30 * M_PI / 180);
      if (turned == 2) CGContextScaleCTM(c.get(), 2, 2);
      CGContextSetRGBFillColor(c.get(), 1, 0, 0, 1);
      // The circle has a radius of 2 pixels, or 4 when scaled, so 10 pixels of offset keep it
      // clear of its shadow and the two probes cannot be confused.
      CGContextFillEllipseInRect(c.get(), CGRectMake(-2, -2, 4, 4));
      const QColor fallen = pixelUp(c.get(), 30 + k.dx, 30 + k.dy);
      EXPECT_EQ(fallen, QColor(0, 0, 255)) << "the shadow, 10 pixels away";
      EXPECT_EQ(pixelUp(c.get(), 30, 30), QColor(255, 0, 0)) << "the shape over it";
    }
}

TEST(CGShadow, ABlurSpreadsAboutThreeSigma) {
  Context c = cgtest::rgbaBitmap(100, 100);
  setShadow(c.get(), CGSizeMake(0, 0), 6);  // sigma 3
  fill(c.get(), {1, 0, 0, 1}, CGRectMake(40, 40, 20, 20));
  // Pixel 36 has its centre at 36.5, which is 3.5 from the edge at 40. With a sigma of half the
  // blur, 1 − Φ(3.5 / 3) is about 0.122, and times 255 that is 31. The square is wide enough for
  // its far edge to play no part.
  EXPECT_NEAR(pixelUp(c.get(), 40 - 4, 50).alpha(), 31, 2) << "3.5 pixels out: 1 − Φ(3.5 / 3)";
  EXPECT_NEAR(pixelUp(c.get(), 40 - 1, 50).alpha(), 112, 4) << "at the edge: about a half";
  EXPECT_EQ(pixelUp(c.get(), 40 - 11, 50).alpha(), 0) << "beyond 3 sigma";
}

TEST(CGShadow, TheBlurredShadowKeepsItsTotalAlpha) {
  // A shadow offset clear of its shape: its total alpha is the shape's.
  Context c = cgtest::rgbaBitmap(160, 100);
  // The shadow of the square at 20 to 40 falls on 80 to 100 and its blur reaches about 9 pixels
  // further. It therefore meets neither the square nor the bitmap's edge, either of which would
  // lower the total.
  setShadow(c.get(), CGSizeMake(60, 0), 6);
  fill(c.get(), {0, 0, 0, 1}, CGRectMake(20, 40, 20, 20));
  EXPECT_NEAR(totalAlpha(c.get()), 800, 8) << "square 400 + shadow 400, within 1 %";
  EXPECT_GT(pixelUp(c.get(), 80 - 5, 50).alpha(), 5) << "spread beyond the square's edge";
}

TEST(CGShadow, OddValuesGiveNoShadowACappedOneOrASharpOne) {
  {
    SCOPED_TRACE("NaN offset: none");
    Context c = cgtest::rgbaBitmap(40, 40);
    // An offset that is not a number drops the shadow but not the shape, so the total is the bare
    // square of 100 pixels.
    setShadow(c.get(), CGSizeMake(std::nan(""), 5), 0);
    fill(c.get(), {1, 0, 0, 1}, CGRectMake(10, 10, 10, 10));
    EXPECT_EQ(totalAlpha(c.get()), 100);
  }
  {
    SCOPED_TRACE("blur -5: sharp");
    Context c = cgtest::rgbaBitmap(40, 40);
    setShadow(c.get(), CGSizeMake(15, 0), -5);
    fill(c.get(), {1, 0, 0, 1}, CGRectMake(5, 10, 10, 10));
    // The shadow covers columns 20 to 29. Full black in the first and nothing in column 30 mean an
    // edge without any blur.
    EXPECT_EQ(pixelUp(c.get(), 20, 15), QColor(0, 0, 0));
    EXPECT_EQ(pixelUp(c.get(), 30, 15).alpha(), 0);
  }
  {
    SCOPED_TRACE("blur 1e30: capped at the bitmap's longer side, and the same beyond");
    std::vector<QColor> seen;
    for (CGFloat blur : {40.0, 1e6, 1e30}) {
      Context c = cgtest::rgbaBitmap(40, 40);
      setShadow(c.get(), CGSizeMake(0, 0), blur);
      fill(c.get(), {1, 0, 0, 1}, CGRectMake(10, 10, 10, 10));
      seen.push_back(pixelUp(c.get(), 2, 2));
      // The square is centred on 15, and the centres of pixels 2 and 27 lie 12.5 to either side of
      // it, so an even spread gives them equal alpha.
      EXPECT_NEAR(pixelUp(c.get(), 2, 2).alpha(), pixelUp(c.get(), 27, 27).alpha(), 1) << "symmetric";
      EXPECT_GT(pixelUp(c.get(), 37, 37).alpha(), 0) << "spread across the bitmap";
    }
    // 40 is already the longer side of the bitmap, so far larger blurs must give the identical
    // pixel and not overflow on the way.
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
  }
}

TEST(CGShadow, ATranslucentShapeShowsItsShadowThrough) {
  Context c = cgtest::rgbaBitmap(40, 40);
  setShadow(c.get(), CGSizeMake(5, 0), 0, {0, 0, 1, 1});
  CGContextSetAlpha(c.get(), 0.5);
  fill(c.get(), {1, 0, 0, 1}, CGRectMake(10, 10, 10, 10));
  // The shape covers columns 10 to 19 and the shadow 15 to 24, so column 17 has both and column 22
  // the shadow alone. Half-covering red over a half-strength blue leaves blue a weight of 0.25,
  // which must still be visible.
  const QColor overlap = pixelUp(c.get(), 17, 15);
  EXPECT_GT(overlap.blue(), 60) << "shadow under the translucent shape";
  EXPECT_GT(overlap.red(), 60);
  EXPECT_NEAR(pixelUp(c.get(), 22, 15).alpha(), 128, 2) << "the shadow itself takes the context's alpha";
}

TEST(CGShadow, SetShadowIsBlackAtOneThird) {
  Context c = cgtest::rgbaBitmap(40, 40);
  CGContextSetShadow(c.get(), CGSizeMake(10, 0), 0);
  // Painted in white so that a black shadow cannot have taken its colour from the shape. One third
  // of 255 is the 85 expected below.
  fill(c.get(), {1, 1, 1, 1}, CGRectMake(5, 5, 10, 10));
  const QColor shadow = pixelUp(c.get(), 20, 10);
  EXPECT_EQ(shadow.rgb() & 0xFFFFFF, 0u);
  EXPECT_NEAR(shadow.alpha(), 85, 1);
}

TEST(CGShadow, HandedOutQtPaintingCastsOne) {
  Context c = cgtest::rgbaBitmap(40, 40);
  setShadow(c.get(), CGSizeMake(10, 0), 0, {0, 0, 1, 1});
  // The painter belongs to the context and is valid until the matching end call. The pixels are
  // read after that call, when the painting as a whole has been given its shadow.
  QPainter* p = CGContextBeginQtPainting(c.get());
  ASSERT_NE(p, nullptr);
  p->fillRect(QRectF(5, 5, 10, 10), Qt::red);  // user space, y up
  CGContextEndQtPainting(c.get());
  EXPECT_EQ(pixelUp(c.get(), 10, 10), QColor(255, 0, 0));
  EXPECT_EQ(pixelUp(c.get(), 22, 10), QColor(0, 0, 255));
}

// --- transparency layers ----------------------------------------------------

TEST(CGTransparencyLayer, OverlapsInsideALayerShareOneAlphaAndOneShadow) {
  for (bool layered : {false, true}) {
    SCOPED_TRACE(layered ? "in a layer" : "without");
    Context c = cgtest::rgbaBitmap(60, 40);
    CGContextSetAlpha(c.get(), 0.5);
    setShadow(c.get(), CGSizeMake(0, -12), 0, {0, 0, 1, 1});
    if (layered) CGContextBeginTransparencyLayer(c.get(), nullptr);
    // The rectangles share columns 20 to 29, and the shadow falls 12 lower, on rows 8 to 17, clear
    // of both. Without a layer the overlap is painted twice at a half, 1 − 0.5 × 0.5 = 0.75, or
    // about 191 against 128. In a layer the alpha is applied once to the whole.
    fill(c.get(), {1, 0, 0, 1}, CGRectMake(10, 20, 20, 10));
    fill(c.get(), {1, 0, 0, 1}, CGRectMake(20, 20, 20, 10));
    if (layered) CGContextEndTransparencyLayer(c.get());
    const int alone = pixelUp(c.get(), 12, 25).alpha(), overlap = pixelUp(c.get(), 25, 25).alpha();
    if (layered) {
      EXPECT_EQ(alone, overlap) << "uniform coverage";
      EXPECT_EQ(pixelUp(c.get(), 25, 13).alpha(), pixelUp(c.get(), 12, 13).alpha()) << "one uniform shadow";
    } else {
      EXPECT_GT(overlap, alone + 20) << "darker overlap";
    }
  }
}

TEST(CGTransparencyLayer, ARectLayerCutsDrawingOutsideIt) {
  Context c = cgtest::rgbaBitmap(40, 40);
  CGContextBeginTransparencyLayerWithRect(c.get(), CGRectMake(10, 10, 10, 10), nullptr);
  fill(c.get(), {1, 0, 0, 1}, CGRectMake(0, 0, 40, 40));
  CGContextEndTransparencyLayer(c.get());
  // The fill covers the bitmap, so the box shows the rectangle working as a clip on the layer and
  // not merely as a hint of its size.
  EXPECT_EQ(paintedBox(c.get()), QRect(10, 10, 10, 10));
}

TEST(CGTransparencyLayer, UnmatchedEndsAndRestoresAreIgnored) {
  Context c = cgtest::rgbaBitmap(20, 20);
  CGContextEndTransparencyLayer(c.get());  // nothing open
  CGContextSetAlpha(c.get(), 0.5);
  CGContextBeginTransparencyLayer(c.get(), nullptr);
  // This restore has no save of its own inside the layer. It must not undo the state the layer
  // stored at its beginning, or the end call below would have nothing to composite with.
  CGContextRestoreGState(c.get());  // would pop the layer's begin
  fill(c.get(), {1, 0, 0, 1}, CGRectMake(0, 0, 20, 20));
  CGContextEndTransparencyLayer(c.get());
  EXPECT_NEAR(pixelUp(c.get(), 5, 5).alpha(), 128, 1) << "composited once, with the alpha before the layer";
  CGRect nowhere = CGRectMake(std::nan(""), 0, 5, 5);
  // A rectangle that is not finite must shut everything out. Treating it as no limit would let the
  // blue through.
  CGContextBeginTransparencyLayerWithRect(c.get(), nowhere, nullptr);
  fill(c.get(), {0, 0, 1, 1}, CGRectMake(0, 0, 20, 20));
  CGContextEndTransparencyLayer(c.get());
  EXPECT_EQ(pixelUp(c.get(), 5, 5).blue(), 0) << "a non-finite rect clips away what it bounds";
}

TEST(CGTransparencyLayer, ALayerOpenWhenTheContextGoesIsEnded) {
  QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    CGContextRef c = CGContextCreateWithPainter(&painter);
    CGContextBeginTransparencyLayer(c, nullptr);
    fill(c, {1, 0, 0, 1}, CGRectMake(0, 0, 10, 10));
    // Releasing the context has to end the open layer and put its content on the painter, so it
    // must come while the painter is still active. The image is read after the inner scope has
    // finished the painter.
    CGContextRelease(c);
  }
  EXPECT_EQ(image.pixelColor(5, 15), QColor(255, 0, 0)) << "lower left";
}

// --- mask clips and image masks ---------------------------------------------

namespace {

// The 2 × 2 samples [0 255 / 255 0], top row first.
CGImageRef checkerSamples(bool asMask) {
  const uint8_t bytes[4] = {0, 255, 255, 0};
  CGDataProviderRef provider = CGDataProviderCreateWithCopyOfData(bytes, 4);
  CGImageRef image = nullptr;
  if (asMask) {
    image = CGImageMaskCreate(2, 2, 8, 8, 2, provider, nullptr, false);
  } else {
    QImage grey(2, 2, QImage::Format_Grayscale8);
    // Copied a row at a time because QImage pads each 2-byte row to 4, while the samples are
    // packed.
    for (int y = 0; y < 2; ++y) std::memcpy(grey.scanLine(y), bytes + 2 * y, 2);
    image = CGImageCreateWithQImage(grey);
  }
  // The provider is released before the image is used, so a mask has to hold on to the samples by
  // itself.
  CGDataProviderRelease(provider);
  return image;
}

}  // namespace

// An image mask paints where its sample is 0 and blocks at 255; a grey image used as a mask works
// the other way round. The expectations are therefore mirrored between the two passes.
TEST(CGMask, MasksLetPaintThroughByTheirSamples) {
  for (bool asMask : {true, false}) {
    SCOPED_TRACE(asMask ? "image mask" : "grey image");
    Owned<ImageObject> mask(checkerSamples(asMask));
    ASSERT_NE(mask, nullptr);
    Context c = cgtest::rgbaBitmap(20, 20);
    // Without smoothing, the 2 × 2 samples become four even squares of 10 pixels. The probes at 2
    // and 17 stay well inside them, away from the seams.
    CGContextSetInterpolationQuality(c.get(), kCGInterpolationNone);
    CGContextClipToMask(c.get(), CGRectMake(0, 0, 20, 20), mask.get());
    // The bounding box follows the rectangle of the mask and not its samples: blocked corners do
    // not shrink it.
    const CGRect box = CGContextGetClipBoundingBox(c.get());
    EXPECT_TRUE(CGRectEqualToRect(box, CGRectMake(0, 0, 20, 20)));
    fill(c.get(), {1, 0, 0, 1}, CGRectMake(0, 0, 20, 20));
    // Top row (the larger y): sample 0 at the left, 255 at the right.
    const int topLeft = pixelUp(c.get(), 2, 17).alpha(), topRight = pixelUp(c.get(), 17, 17).alpha();
    const int bottomLeft = pixelUp(c.get(), 2, 2).alpha(), bottomRight = pixelUp(c.get(), 17, 2).alpha();
    if (asMask) {
      EXPECT_GT(topLeft, 200);
      EXPECT_LT(topRight, 55);
      EXPECT_LT(bottomLeft, 55);
      EXPECT_GT(bottomRight, 200);
    } else {
      EXPECT_LT(topLeft, 55);
      EXPECT_GT(topRight, 200);
      EXPECT_GT(bottomLeft, 200);
      EXPECT_LT(bottomRight, 55);
    }
  }
}

// Drawn as an image, a mask has no colours of its own. It works as a stencil for the current fill
// colour, and its 255 samples leave the bitmap transparent.
TEST(CGMask, AMaskDrawnItselfFillsTheFillColourAtItsZeros) {
  Owned<ImageObject> mask(checkerSamples(true));
  ASSERT_TRUE(CGImageIsMask(mask.get()));
  Context c = cgtest::rgbaBitmap(20, 20);
  CGContextSetRGBFillColor(c.get(), 1, 0, 0, 1);
  CGContextSetInterpolationQuality(c.get(), kCGInterpolationNone);
  CGContextDrawImage(c.get(), CGRectMake(0, 0, 20, 20), mask.get());
  EXPECT_EQ(pixelUp(c.get(), 2, 17), QColor(255, 0, 0));
  EXPECT_EQ(pixelUp(c.get(), 17, 17).alpha(), 0);
  EXPECT_EQ(pixelUp(c.get(), 17, 2), QColor(255, 0, 0));
}

TEST(CGMask, ANilMaskChangesNothingAndOtherLayoutsAreRefused) {
  Context c = cgtest::rgbaBitmap(10, 10);
  // With no mask the rectangle is ignored too. Were it still used as a clip, 25 of the 100 pixels
  // would be painted.
  CGContextClipToMask(c.get(), CGRectMake(0, 0, 5, 5), nullptr);
  fill(c.get(), {1, 0, 0, 1}, CGRectMake(0, 0, 10, 10));
  EXPECT_EQ(totalAlpha(c.get()), 100);
  const uint8_t bytes[8] = {};
  CGDataProviderRef provider = CGDataProviderCreateWithCopyOfData(bytes, 8);
  // Two rows of 4 bytes fit the 8 provided, so it is the 16-bit depth that is refused. The next
  // call has an accepted depth, but its 4 rows of 4 bytes need more than there is.
  EXPECT_EQ(CGImageMaskCreate(2, 2, 16, 16, 4, provider, nullptr, false), nullptr);
  EXPECT_EQ(CGImageMaskCreate(2, 4, 8, 8, 4, provider, nullptr, false), nullptr) << "provider too short";
  CGDataProviderRelease(provider);
}

// --- tiles ------------------------------------------------------------------

TEST(CGTiles, TilesRepeatUprightInPhaseInsideTheClip) {
  QImage tile(2, 2, QImage::Format_ARGB32);
  tile.setPixelColor(0, 0, Qt::red);  // top left
  tile.setPixelColor(1, 0, Qt::green);
  tile.setPixelColor(0, 1, Qt::blue);
  tile.setPixelColor(1, 1, Qt::white);
  Owned<ImageObject> image(CGImageCreateWithQImage(tile));
  Context c = cgtest::rgbaBitmap(8, 8);
  CGContextSetInterpolationQuality(c.get(), kCGInterpolationNone);
  CGContextClipToRect(c.get(), CGRectMake(0, 0, 6, 6));
  // The rectangle sets the size and the phase of the tiling, not its extent: copies run in all
  // directions from (1, 1) until the clip stops them.
  CGContextDrawTiledImage(c.get(), CGRectMake(1, 1, 2, 2), image.get());
  // The remainder is taken twice because x − 1 is negative at 0, where C++ gives −1 % 2 = −1;
  // adding 2 and reducing again makes it 1. Pixel (0, 0) thus falls on the right column and upper
  // row of a tile, which is green.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // Counted from (1, 1): even rows up are the tile's bottom row.
      const int tx = ((x - 1) % 2 + 2) % 2, ty = ((y - 1) % 2 + 2) % 2;
      const QColor want =
          ty == 1 ? (tx == 0 ? QColor(Qt::red) : QColor(Qt::green)) : (tx == 0 ? QColor(Qt::blue) : QColor(Qt::white));
      EXPECT_EQ(pixelUp(c.get(), x, y), want);
    }
  EXPECT_EQ(pixelUp(c.get(), 7, 7).alpha(), 0) << "only inside the clip";
  EXPECT_EQ(pixelUp(c.get(), 6, 2).alpha(), 0);
}

// --- gradients --------------------------------------------------------------

namespace {

// A null locations pointer asks for evenly spaced stops. Otherwise the vector needs one entry for
// each colour, since a bare pointer is passed without a length.
Owned<GradientObject> gradient(const std::vector<RGBA>& colours, const std::vector<CGFloat>* locations = nullptr) {
  std::vector<CGColorRef> refs;
  for (const RGBA& c : colours) refs.push_back(colour(c));
  Owned<corefoundation::ArrayObject> array(
      corefoundation::CFArrayCreate(nullptr, reinterpret_cast<const corefoundation::CFTypeRef*>(refs.data()),
                                    corefoundation::CFIndex(refs.size()), &corefoundation::kCFTypeArrayCallBacks));
  // The array was created with the CF type callbacks and so retains the colours. The local
  // references can go, but not before the array exists.
  for (CGColorRef r : refs) CGColorRelease(r);
  auto space = cgtest::deviceRGB();
  return Owned<GradientObject>(
      CGGradientCreateWithColors(space.get(), array.get(), locations ? locations->data() : nullptr));
}

// Reads the red component alone, which stands for the grey level in a black to white gradient.
int greyAt(CGContextRef c, int x) { return pixelUp(c, x, 2).red(); }

}  // namespace

TEST(CGGradient, LinearGradientsFillBetweenTheirEndsAndBeyondByOption) {
  auto g = gradient({{0, 0, 0, 1}, {1, 1, 1, 1}});
  struct Case {
    CGGradientDrawingOptions options;
    bool before, after;
  };
  // Bit 1 extends the gradient before its start and bit 2 beyond its end, so 3 does both and 0
  // leaves both sides empty.
  for (const Case& k : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    SCOPED_TRACE(k.options);
    Context c = cgtest::rgbaBitmap(200, 4);
    // Moves the gradient to columns 50 to 150, which makes room on both sides: column 20 lies
    // before the start, 180 beyond the end and 100 in the middle.
    CGContextTranslateCTM(c.get(), 50, 0);
    CGContextDrawLinearGradient(c.get(), g.get(), CGPointMake(0, 0), CGPointMake(100, 0), k.options);
    EXPECT_NEAR(greyAt(c.get(), 100), 128, 3) << "grey at the middle";
    EXPECT_EQ(pixelUp(c.get(), 180, 2).alpha(), k.after ? 255 : 0);
    if (k.after) {
      EXPECT_EQ(greyAt(c.get(), 180), 255);
    }
    EXPECT_EQ(pixelUp(c.get(), 20, 2).alpha(), k.before ? 255 : 0);
    if (k.before) {
      EXPECT_EQ(greyAt(c.get(), 20), 0);
    }
  }
}

TEST(CGGradient, StopsSpreadEvenlyOrSitAtTheirLocations) {
  Context c = cgtest::rgbaBitmap(100, 4);
  auto three = gradient({{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}});
  CGContextDrawLinearGradient(c.get(), three.get(), CGPointMake(0, 0), CGPointMake(100, 0), 0);
  EXPECT_GT(pixelUp(c.get(), 50, 2).red(), 250);
  // Red moves to a quarter of the way. The gradient is opaque and covers the one before it, which
  // had column 25 at about half red, so a value above 250 there must come from the new stop.
  const std::vector<CGFloat> locations = {0, 0.25, 1};
  auto placed = gradient({{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}}, &locations);
  CGContextDrawLinearGradient(c.get(), placed.get(), CGPointMake(0, 0), CGPointMake(100, 0), 0);
  EXPECT_GT(pixelUp(c.get(), 25, 2).red(), 250);
  Context untouched = cgtest::rgbaBitmap(20, 4);
  // With start and end equal there is no direction to spread along, and even options 3, which
  // extend both ends, must paint nothing.
  CGContextDrawLinearGradient(untouched.get(), three.get(), CGPointMake(5, 0), CGPointMake(5, 0), 3);
  EXPECT_EQ(totalAlpha(untouched.get()), 0) << "start = end draws nothing";
}

TEST(CGTransparencyLayer, LayersNest) {
  Context c = cgtest::rgbaBitmap(40, 20);
  CGContextBeginTransparencyLayer(c.get(), nullptr);
  // Set inside the outer layer, so it applies to the inner layer as a whole. The outer layer began
  // at full alpha and adds no second halving.
  CGContextSetAlpha(c.get(), 0.5);
  CGContextBeginTransparencyLayer(c.get(), nullptr);
  fill(c.get(), {1, 0, 0, 1}, CGRectMake(0, 0, 25, 20));
  fill(c.get(), {1, 0, 0, 1}, CGRectMake(15, 0, 25, 20));
  CGContextEndTransparencyLayer(c.get());
  // Ending the inner layer brings back the alpha of 0.5 from before it began. Blue at a half over
  // red at a half covers 1 − 0.5 × 0.5 = 0.75, which is 191.
  fill(c.get(), {0, 0, 1, 1}, CGRectMake(0, 0, 5, 5));  // in the outer layer, at alpha 0.5
  CGContextEndTransparencyLayer(c.get());
  EXPECT_NEAR(pixelUp(c.get(), 20, 10).alpha(), 128, 1);
  EXPECT_NEAR(pixelUp(c.get(), 30, 10).alpha(), 128, 1);
  EXPECT_GT(pixelUp(c.get(), 2, 2).blue(), 100);
  EXPECT_EQ(pixelUp(c.get(), 2, 2).alpha(), 191) << "blue at 0.5 over red at 0.5";
}

namespace {

// Paints its left half red and then lays grey over its whole area in luminosity mode, so the right
// half blends with whatever the parent's rendering put behind the widget.
class BlendedChild : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    CGContextRef c = CGContextCreateWithPainter(&painter);
    fill(c, {1, 0, 0, 1}, CGRectMake(0, 0, 30, 40));
    CGContextSetBlendMode(c, kCGBlendModeLuminosity);
    fill(c, {0.5f, 0.5f, 0.5f, 1}, CGRectMake(0, 0, 60, 40));
    // The context borrows the local painter, so it is released while that painter still exists.
    CGContextRelease(c);
  }
};

}  // namespace

TEST(CGBlendMode, ChildWidgetsBlendWithWhatIsBehindThemAtAnyRatio) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    QWidget parent;
    parent.resize(100, 60);
    BlendedChild child(&parent);
    child.setGeometry(20, 10, 60, 40);
    // The image has ratio times as many device pixels, while the widgets keep their logical sizes.
    // The probes below therefore multiply logical positions by the ratio.
    QImage image(QSize(100, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    // DrawChildren leaves out the parent's own background, so the white filled in above is the
    // backdrop the child must blend with.
    parent.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const int r = int(ratio);
    // The child sits at (20, 10), so this is its local point (10, 20), in the red half. The
    // expected green is 0.2857 × 255, about 73, as in the hand-worked luminosity case.
    const QColor onRed = image.pixelColor((20 + 10) * r, (10 + 20) * r);
    EXPECT_NEAR(onRed.red(), 255, 2) << "luminosity of grey over red";
    EXPECT_NEAR(onRed.green(), 73, 2);
    const QColor onWhite = image.pixelColor((20 + 45) * r, (10 + 20) * r);
    EXPECT_NEAR(onWhite.red(), 128, 2) << "grey over the white behind the child";
    EXPECT_EQ(image.pixelColor(5 * r, 5 * r), QColor(Qt::white)) << "outside the child";
  }
}

TEST(CGShadow, DeepBitmapsCastTheSameShadow) {
  auto space = cgtest::deviceRGB();
  // The same drawing goes into all depths: a square on columns 5 to 14 whose shadow spans 20 to 29
  // with a sigma of 2. The 8-bit result is the reference for the deeper ones.
  auto draw = [](CGContextRef c) {
    setShadow(c, CGSizeMake(15, 0), 4, {0, 0, 1, 1});
    fill(c, {1, 0, 0, 1}, CGRectMake(5, 10, 10, 20));
  };
  Context eight = cgtest::rgbaBitmap(40, 40);
  draw(eight.get());
  for (CGBitmapInfo info : {CGBitmapInfo(kCGImageAlphaPremultipliedLast),
                            CGBitmapInfo(kCGImageAlphaPremultipliedLast | kCGBitmapFloatComponents)}) {
    // The float flag goes with 32 bits per component and its absence with 16, the pairings a
    // bitmap accepts for this alpha placement.
    const size_t bits = info & kCGBitmapFloatComponents ? 32 : 16;
    SCOPED_TRACE(bits);
    Context c(CGBitmapContextCreate(nullptr, 40, 40, bits, 0, space.get(), info));
    ASSERT_NE(c, nullptr);
    draw(c.get());
    EXPECT_EQ(pixelUp(c.get(), 10, 20), QColor(255, 0, 0));
    // Two columns lie inside the shadow and two beyond its edge at 30. The alpha falls off across
    // them, but the straight blue must stay 255, or the blur has mixed in another colour.
    for (int x : {25, 29, 31, 33}) {
      SCOPED_TRACE(x);
      EXPECT_NEAR(pixelUp(c.get(), x, 20).alpha(), pixelUp(eight.get(), x, 20).alpha(), 2);
      EXPECT_EQ(pixelUp(c.get(), x, 20).blue(), 255);
    }
    // The centre of column 31 is at 31.5, 1.5 past the edge; divided by the sigma of 2 that is
    // 0.75, and 1 − Φ(0.75) is about 0.227, or 58 of 255.
    EXPECT_NEAR(pixelUp(c.get(), 31, 20).alpha(), 58, 4) << "1.5 pixels beyond the edge: 1 − Φ(0.75)";
  }
}
