/*
 * Checks a bitmap context by drawing into it and reading the result back, either as pixels or
 * through its state getters. Pixels are read with `pixelUp`, whose rows count up from the bottom
 * as user space does, and antialiasing is turned off in tests that need exact pixel edges. The
 * tests cover the initial state, strokes and dashes, paths, clips, transforms, images, Qt painting
 * and null arguments. The final test draws the same image whole and in bands and requires the two
 * bitmaps to agree byte for byte.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGContext.h"
#include "tests/platform/coregraphics/CGTestSupport.h"

using namespace coregraphics;
using cgtest::Owned;
using cgtest::pixelUp;

namespace {

using Context = Owned<ContextObject>;

// Leaves the fill colour red on the context, so later fills stay red unless the caller sets
// another colour or restores a saved state.
void fillRed(CGContextRef c, CGRect r) {
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, r);
}

// Which pixel centres along row y (counted up) are painted, as '#' and '.'.
std::string rowPattern(CGContextRef c, int y, int from, int to) {
  // A pixel has to be more than half opaque to count as painted, so the patterns are only sharp
  // when the edges fall on pixel borders or antialiasing is off.
  std::string out;
  for (int x = from; x < to; ++x) out += pixelUp(c, x, y).alpha() > 128 ? '#' : '.';
  return out;
}

// The line is centred on `y`: with width 1, y = 1.5 fills exactly row 1, while a whole number
// would straddle two rows.
void strokeHorizontal(CGContextRef c, CGFloat y, CGFloat x0, CGFloat x1) {
  CGContextMoveToPoint(c, x0, y);
  CGContextAddLineToPoint(c, x1, y);
  CGContextStrokePath(c);
}

}  // namespace

TEST(CGContext, DeviceSpaceStartsAtTheLowerLeft) {
  Context c = cgtest::rgbaBitmap(20, 20);
  fillRed(c.get(), CGRectMake(0, 0, 10, 10));
  EXPECT_EQ(pixelUp(c.get(), 5, 5), QColor(255, 0, 0));
  EXPECT_TRUE(cgtest::isClear(pixelUp(c.get(), 5, 15)));
  EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetCTM(c.get())));
  // With no clip set and an identity transform, the clip box is the whole bitmap.
  const CGRect clip = CGContextGetClipBoundingBox(c.get());
  EXPECT_TRUE(CGRectEqualToRect(clip, CGRectMake(0, 0, 20, 20)));
}

TEST(CGContext, InitialStateIsCoreGraphics) {
  Context c = cgtest::rgbaBitmap(80, 80);
  CGContextSetShouldAntialias(c.get(), false);
  CGContextFillRect(c.get(), CGRectMake(0, 0, 2, 2));
  EXPECT_TRUE(cgtest::isOpaqueBlack(pixelUp(c.get(), 1, 1))) << "opaque black fill";
  // Width 10 around (20, 20, 40, 40): miter joins fill the outer corner
  // square, where a bevel would leave (16, 16) empty.
  CGContextSetLineWidth(c.get(), 10);
  // The stroke reaches 5 units to either side, so its outer edge runs from 15 to 65. A bevel would
  // cut the lower left corner along x + y = 35, and the centre of pixel (16, 16) sums to 33, so
  // only a miter paints it. Pixel (63, 63) tests the opposite corner in the same way.
  CGContextStrokeRect(c.get(), CGRectMake(20, 20, 40, 40));
  EXPECT_TRUE(cgtest::isOpaqueBlack(pixelUp(c.get(), 16, 16)));
  EXPECT_TRUE(cgtest::isOpaqueBlack(pixelUp(c.get(), 63, 63)));
  // Butt caps: a line ends where it ends.
  CGContextSetLineWidth(c.get(), 2);
  // Pixels 30 to 39 are painted. Square or round caps would reach one unit further at both ends
  // and could mark pixels 29 and 40.
  strokeHorizontal(c.get(), 5, 30, 40);  // rows 4 and 5
  EXPECT_EQ(rowPattern(c.get(), 5, 28, 42), "..##########..");
}

TEST(CGContext, MiterLimitIsTheCoreGraphicsRatio) {
  // Legs meeting at 20 degrees: the miter is 1 / sin(10°) = 5.76 line widths
  // long, so limit 10 (the default) and 6 keep it, 5 bevels it.
  struct Case {
    CGFloat limit;
    bool mitred;
  } cases[] = {{10, true}, {6, true}, {5, false}};
  for (const Case& k : cases) {
    Context c = cgtest::rgbaBitmap(260, 200);
    CGContextSetLineWidth(c.get(), 10);
    // The limit of 10 is left unset, so that the first case tests the default and not the setter.
    if (k.limit != 10) CGContextSetMiterLimit(c.get(), k.limit);
    const double a = 10 * 3.14159265358979323846 / 180;
    // The two legs lie 10 degrees below and above the horizontal and meet at (200, 100), so the
    // join points to the right.
    CGContextMoveToPoint(c.get(), 200 - 150 * std::cos(a), 100 - 150 * std::sin(a));
    CGContextAddLineToPoint(c.get(), 200, 100);
    CGContextAddLineToPoint(c.get(), 200 - 150 * std::cos(a), 100 + 150 * std::sin(a));
    CGContextStrokePath(c.get());
    // Half the miter length lies beyond the joint: 5 / sin(10°) is about 28.8, which puts the tip
    // near x = 228.8. Pixel 220 is therefore covered by a miter, while a bevel ends at about x =
    // 201.
    EXPECT_EQ(pixelUp(c.get(), 220, 100).alpha() == 255, k.mitred) << "limit " << k.limit;
  }
}

// Dash lengths must grow with the transform but not with the line width. Qt pens count dashes in
// pen widths, so a pattern passed on unchanged would turn the 4 and 2 of the "width 4" case into
// 16 and 8.
TEST(CGContext, DashLengthsAreUserUnits) {
  struct Case {
    const char* name;
    CGFloat width;
    CGFloat scale;
    const char* pattern;
  } cases[] = {
      {"width 1", 1, 1, "####..####..####.."},
      {"width 4", 4, 1, "####..####..####.."},
      {"under scale 2", 1, 2, "########....######"},
  };
  for (const Case& k : cases) {
    Context c = cgtest::rgbaBitmap(60, 20);
    CGContextSetShouldAntialias(c.get(), false);
    CGContextScaleCTM(c.get(), k.scale, k.scale);
    CGContextSetLineWidth(c.get(), k.width);
    const CGFloat dash[] = {4, 2};
    CGContextSetLineDash(c.get(), 0, dash, 2);
    // Dividing by the scale keeps the line at device height 10.5 and 60 pixels long in each case,
    // so the same row can be read. Under scale 2 the dash of 4 and gap of 2 become 8 and 4 pixels.
    strokeHorizontal(c.get(), 10.5 / k.scale, 0, 60 / k.scale);
    EXPECT_EQ(rowPattern(c.get(), 10, 0, 18), k.pattern) << k.name;
  }
}

// A negative length, a pattern that sums to zero and a null pattern must all leave the line solid,
// not invisible.
TEST(CGContext, DashesThatMeanNothingDrawSolid) {
  const CGFloat negative[] = {-1, 2};
  const CGFloat zeros[] = {0, 0};
  const CGFloat* patterns[] = {negative, zeros, nullptr};
  for (const CGFloat* lengths : patterns) {
    Context c = cgtest::rgbaBitmap(20, 4);
    CGContextSetShouldAntialias(c.get(), false);
    // The count has to match the pointer: 2 for the real arrays, 0 for the null one.
    CGContextSetLineDash(c.get(), 0, lengths, lengths ? 2 : 0);
    strokeHorizontal(c.get(), 1.5, 0, 20);
    EXPECT_EQ(rowPattern(c.get(), 1, 0, 20), std::string(20, '#'));
  }
}

TEST(CGContext, RestoreBringsBackTheSavedState) {
  Context c = cgtest::rgbaBitmap(20, 20);
  CGContextSetShouldAntialias(c.get(), false);
  CGContextSaveGState(c.get());
  CGContextMoveToPoint(c.get(), 0, 9.5);  // the path survives a restore
  // What is changed from here to the restore would show in the final row: the dash as gaps, the
  // colour as red, and the translation and clip as missing pixels.
  const CGFloat dash[] = {2, 2};
  CGContextSetLineDash(c.get(), 0, dash, 2);
  CGContextSetRGBStrokeColor(c.get(), 1, 0, 0, 1);
  CGContextTranslateCTM(c.get(), 5, 0);
  CGContextClipToRect(c.get(), CGRectMake(0, 0, 1, 1));
  CGContextRestoreGState(c.get());
  CGContextRestoreGState(c.get());  // unmatched: ignored
  // Continues from the point added before the restore. The current path is not part of the saved
  // state, so a full line from 0 to 20 comes out, stroked with the restored solid black.
  CGContextAddLineToPoint(c.get(), 20, 9.5);
  CGContextStrokePath(c.get());
  EXPECT_EQ(rowPattern(c.get(), 9, 0, 20), std::string(20, '#'));
  EXPECT_TRUE(cgtest::isOpaqueBlack(pixelUp(c.get(), 2, 9)));
  EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetCTM(c.get())));
}

// The inner rectangle runs in the same direction as the outer one, so its centre has winding
// number 2. The winding rule fills that, while the even-odd rule counts two crossings and leaves
// it empty.
TEST(CGContext, OnlyEvenOddModesLeaveAHole) {
  struct Case {
    CGPathDrawingMode mode;
    bool centre;
    bool ring;
  } cases[] = {
      {kCGPathFill, true, true},       {kCGPathEOFill, false, true},       {kCGPathStroke, false, false},
      {kCGPathFillStroke, true, true}, {kCGPathEOFillStroke, false, true},
  };
  for (const Case& k : cases) {
    Context c = cgtest::rgbaBitmap(40, 40);
    CGContextAddRect(c.get(), CGRectMake(0, 0, 40, 40));
    CGContextAddRect(c.get(), CGRectMake(10, 10, 20, 20));
    CGContextDrawPath(c.get(), k.mode);
    // Pixels (20, 20) and (5, 20) are far from the outlines, so they show the fill alone. That is
    // why both are empty for the plain stroke.
    EXPECT_EQ(pixelUp(c.get(), 20, 20).alpha() == 255, k.centre) << "mode " << k.mode;
    EXPECT_EQ(pixelUp(c.get(), 5, 20).alpha() == 255, k.ring) << "mode " << k.mode;
    EXPECT_TRUE(CGContextIsPathEmpty(c.get())) << "drawing consumes the path";
  }
}

// Points go through the transform in force when they are added, and later changes don't move them.
// The rectangle stays at x 0 to 10; if it were transformed at fill time it would appear at 50 to
// 60.
TEST(CGContext, PathPointsAreFixedWhenAdded) {
  Context c = cgtest::rgbaBitmap(80, 20);
  Owned<PathObject> rect(CGPathCreateMutable());
  CGPathAddRect(rect.get(), nullptr, CGRectMake(0, 0, 10, 10));
  CGContextAddPath(c.get(), rect.get());
  CGContextTranslateCTM(c.get(), 50, 0);
  CGContextFillPath(c.get());
  EXPECT_EQ(pixelUp(c.get(), 5, 5).alpha(), 255);
  EXPECT_EQ(pixelUp(c.get(), 55, 5).alpha(), 0);
}

// The counterpart for the pen: the points keep their place, but the line width goes through the
// transform in force at the stroke. Width 1 under scale 2 covers device y 9 to 11, which is rows 9
// and 10.
TEST(CGContext, StrokesUseTheTransformWhenPainted) {
  Context c = cgtest::rgbaBitmap(40, 20);
  CGContextSetShouldAntialias(c.get(), false);
  CGContextMoveToPoint(c.get(), 0, 10);
  CGContextAddLineToPoint(c.get(), 40, 10);
  CGContextScaleCTM(c.get(), 2, 2);  // the line stays where it is, 2 pixels wide
  CGContextStrokePath(c.get());
  EXPECT_EQ(pixelUp(c.get(), 20, 8).alpha(), 0);
  EXPECT_EQ(pixelUp(c.get(), 20, 9).alpha(), 255);
  EXPECT_EQ(pixelUp(c.get(), 20, 10).alpha(), 255);
  EXPECT_EQ(pixelUp(c.get(), 20, 11).alpha(), 0);
  // The line still ends at x = 40, so its far end was not scaled either.
  EXPECT_EQ(pixelUp(c.get(), 39, 10).alpha(), 255);
}

TEST(CGContext, ImagesAreUprightAndInterpolationNoneGivesBlocks) {
  QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
  source.setPixelColor(0, 0, Qt::red);    // top left
  source.setPixelColor(1, 0, Qt::green);  // top right
  source.setPixelColor(0, 1, Qt::blue);
  source.setPixelColor(1, 1, Qt::white);
  // Each of the four source pixels fills a 10 × 10 block of the bitmap, with the top row of the
  // image at the high y values.
  Owned<ImageObject> image(CGImageCreateWithQImage(source));
  for (bool flipped : {false, true}) {
    Context c = cgtest::rgbaBitmap(20, 20);
    CGContextSetInterpolationQuality(c.get(), kCGInterpolationNone);
    if (flipped) {
      // Together these two calls map y to 20 - y, so the image comes out upside down and blue
      // takes the place of red at the top left.
      CGContextTranslateCTM(c.get(), 0, 20);
      CGContextScaleCTM(c.get(), 1, -1);
    }
    CGContextDrawImage(c.get(), CGRectMake(0, 0, 20, 20), image.get());
    EXPECT_EQ(pixelUp(c.get(), 5, 15), flipped ? QColor(Qt::blue) : QColor(Qt::red));
    EXPECT_EQ(pixelUp(c.get(), 15, 15), flipped ? QColor(Qt::white) : QColor(Qt::green));
    // Flat blocks: the pixels next to the middle keep their block's colour.
    EXPECT_EQ(pixelUp(c.get(), 9, 10), flipped ? QColor(Qt::blue) : QColor(Qt::red));
    // This pixel is in the lower right block, diagonally across the middle from the one before.
    // Any smoothing would mix colours at both.
    EXPECT_EQ(pixelUp(c.get(), 10, 9), flipped ? QColor(Qt::green) : QColor(Qt::white));
  }
}

TEST(CGContext, ClearRectMakesPixelsTransparentOrBlack) {
  auto space = cgtest::deviceRGB();
  // The same call gives different results by format: transparent where the bitmap stores alpha,
  // opaque black where it has none.
  for (CGBitmapInfo info : {kCGImageAlphaPremultipliedLast, kCGImageAlphaNoneSkipLast}) {
    Context c(CGBitmapContextCreate(nullptr, 20, 20, 8, 0, space.get(), info));
    fillRed(c.get(), CGRectMake(0, 0, 20, 20));
    CGContextSetAlpha(c.get(), 0.5);  // the clear ignores alpha
    CGContextClearRect(c.get(), CGRectMake(5, 5, 10, 10));
    const QColor cleared = pixelUp(c.get(), 10, 10);
    if (info == kCGImageAlphaPremultipliedLast)
      EXPECT_EQ(cleared.alpha(), 0);
    else
      EXPECT_TRUE(cgtest::isOpaqueBlack(cleared));
    // Outside the cleared rectangle the red must be untouched.
    EXPECT_EQ(pixelUp(c.get(), 2, 2), QColor(255, 0, 0));
  }
}

// The clip stays fixed on the device while its box is given in current user space, so it moves
// against each transform. Translating by 10 moves the origin to -10, and scaling by 2 then halves
// it to (-5, 25, 100, 25).
TEST(CGContext, ClipBoundsFollowTransformAndClip) {
  Context c = cgtest::rgbaBitmap(200, 100);
  CGContextClipToRect(c.get(), CGRectMake(0, 50, 200, 50));
  EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(c.get()), CGRectMake(0, 50, 200, 50)));
  CGContextTranslateCTM(c.get(), 10, 0);
  EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(c.get()), CGRectMake(-10, 50, 200, 50)));
  CGContextScaleCTM(c.get(), 2, 2);
  EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(c.get()), CGRectMake(-5, 25, 100, 25)));
  // Drawing outside the clip changes nothing.
  CGContextScaleCTM(c.get(), 0.5, 0.5);
  // Undoes the scale and then the translation, the reverse of the order they were applied in, so
  // the fill below is in the original coordinates.
  CGContextTranslateCTM(c.get(), -10, 0);
  fillRed(c.get(), CGRectMake(0, 0, 200, 100));
  EXPECT_EQ(pixelUp(c.get(), 5, 20).alpha(), 0);
  EXPECT_EQ(pixelUp(c.get(), 5, 70).alpha(), 255);
}

TEST(CGContext, PathClipsAndEmptyClips) {
  Context c = cgtest::rgbaBitmap(40, 40);
  CGContextSaveGState(c.get());
  CGContextMoveToPoint(c.get(), 0, 0);
  CGContextAddLineToPoint(c.get(), 40, 0);
  CGContextAddLineToPoint(c.get(), 0, 40);
  // The triangle covers the points with x + y below 40. Clipping uses up the path just as drawing
  // does.
  CGContextClip(c.get());
  EXPECT_TRUE(CGContextIsPathEmpty(c.get()));
  fillRed(c.get(), CGRectMake(0, 0, 40, 40));
  EXPECT_EQ(pixelUp(c.get(), 5, 5).alpha(), 255);
  EXPECT_EQ(pixelUp(c.get(), 35, 35).alpha(), 0);
  // Clips intersect and never widen. The smallest x + y in this rectangle is 60, so nothing is
  // left, and only the restore brings the whole bitmap back.
  CGContextClipToRect(c.get(), CGRectMake(30, 30, 5, 5));  // outside the triangle
  const CGRect empty = CGContextGetClipBoundingBox(c.get());
  EXPECT_EQ(empty.size.width, 0);
  EXPECT_EQ(empty.size.height, 0);
  CGContextRestoreGState(c.get());
  EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(c.get()), CGRectMake(0, 0, 40, 40)));
}

TEST(CGContext, TransformCalls) {
  Context c = cgtest::rgbaBitmap(10, 10);
  CGContextScaleCTM(c.get(), 2, 2);
  const CGAffineTransform scaled = CGContextGetCTM(c.get());
  EXPECT_TRUE(CGAffineTransformEqualToTransform(scaled, CGAffineTransformMake(2, 0, 0, 2, 0, 0)));
  // The translation is applied before the existing scale, so (1, 2) becomes (2, 4) in device
  // space.
  CGContextTranslateCTM(c.get(), 1, 2);  // in user units
  EXPECT_TRUE(CGAffineTransformEqualToTransform(CGContextGetCTM(c.get()), CGAffineTransformMake(2, 0, 0, 2, 2, 4)));
  // Origin (0, 0) maps to (2, 4), and the size 3 × 1 doubles to 6 × 2.
  const CGRect device = CGContextConvertRectToDeviceSpace(c.get(), CGRectMake(0, 0, 3, 1));
  EXPECT_TRUE(CGRectEqualToRect(device, CGRectMake(2, 4, 6, 2)));
  Context r = cgtest::rgbaBitmap(10, 10);
  const double angle = 90 * 0.017453292519943278;
  CGContextRotateCTM(r.get(), angle);
  const CGAffineTransform rotated = CGContextGetCTM(r.get());
  // Compared with the sine and cosine of the same angle and not with 1 and 0, because the cosine
  // of a rounded right angle is not exactly zero.
  EXPECT_EQ(rotated.a, std::cos(angle));
  EXPECT_EQ(rotated.b, std::sin(angle));
  EXPECT_EQ(rotated.c, -std::sin(angle));
}

TEST(CGContext, QtPaintingDrawsInUserSpace) {
  Context c = cgtest::rgbaBitmap(20, 20);
  CGContextTranslateCTM(c.get(), 10, 0);
  // The painter comes with the context's transform already applied: the rectangle at 0 lands at x
  // = 10, and y counts up. The pair of calls must be closed before the context draws for itself
  // again.
  QPainter* painter = CGContextBeginQtPainting(c.get());
  ASSERT_NE(painter, nullptr);
  painter->fillRect(QRectF(0, 0, 5, 5), Qt::green);
  CGContextEndQtPainting(c.get());
  EXPECT_EQ(pixelUp(c.get(), 12, 2), QColor(Qt::green));
  fillRed(c.get(), CGRectMake(-10, 10, 5, 5));  // the context's own drawing goes on unharmed
  EXPECT_EQ(pixelUp(c.get(), 2, 12), QColor(255, 0, 0));
}

// Font smoothing is saved state; off, the painter handed to Qt painting
// draws text without antialiasing.
TEST(CGContext, FontSmoothingReachesQtPaintingAndIsSavedState) {
  Context c = cgtest::rgbaBitmap(20, 20);
  EXPECT_TRUE(CGContextGetShouldSmoothFonts(c.get()));
  CGContextSaveGState(c.get());
  CGContextSetShouldSmoothFonts(c.get(), false);
  // The hint is read from the painter of the current Begin and End pair, so the test opens a new
  // pair after the restore to see the smoothing come back.
  QPainter* painter = CGContextBeginQtPainting(c.get());
  ASSERT_NE(painter, nullptr);
  EXPECT_FALSE(painter->testRenderHint(QPainter::TextAntialiasing));
  CGContextEndQtPainting(c.get());
  CGContextRestoreGState(c.get());
  EXPECT_TRUE(CGContextGetShouldSmoothFonts(c.get()));
  painter = CGContextBeginQtPainting(c.get());
  EXPECT_TRUE(painter->testRenderHint(QPainter::TextAntialiasing));
  CGContextEndQtPainting(c.get());
  // A null context answers with the default, which is on.
  EXPECT_TRUE(CGContextGetShouldSmoothFonts(nullptr));
}

// Calls on a null context must return without effect, and the getters give neutral values: the
// identity transform, a zero rectangle or null.
TEST(CGContext, NullContextsDoNothing) {
  CGContextSaveGState(nullptr);
  CGContextFillRect(nullptr, CGRectMake(0, 0, 1, 1));
  CGContextDrawImage(nullptr, CGRectMake(0, 0, 1, 1), nullptr);
  CGContextRelease(nullptr);
  EXPECT_EQ(CGContextRetain(nullptr), nullptr);
  EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetCTM(nullptr)));
  EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(nullptr), CGRectZero()));
  EXPECT_EQ(CGContextBeginQtPainting(nullptr), nullptr);
  Context c = cgtest::rgbaBitmap(4, 4);
  CGContextDrawImage(c.get(), CGRectMake(0, 0, 4, 4), nullptr);  // a NULL image draws nothing
  CGContextSetFillColorWithColor(c.get(), nullptr);              // and a NULL colour changes nothing
  // Still black, the initial fill colour, which shows that neither null argument above had an
  // effect.
  CGContextFillRect(c.get(), CGRectMake(0, 0, 4, 4));
  EXPECT_TRUE(cgtest::isOpaqueBlack(pixelUp(c.get(), 1, 1)));
}

namespace {

// A photo-like source: smooth ramps crossed with a fine pattern, its alpha
// varying, so that every interpolation step and every blend shows.
QImage bandSource(int width, int height) {
  QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int alpha = 128 + (x * 7 + y * 3) % 128;
      const int r = (x * 255 / width) * alpha / 255, g = (y * 255 / height) * alpha / 255;
      // Red and green change slowly across the image, while the exclusive or makes blue jump
      // between neighbouring pixels, so sampling a slightly wrong source row is likely to change
      // the bytes.
      const int b = ((x ^ y) * 37 % 256) * alpha / 255;
      image.setPixelColor(x, y, QColor::fromRgb(qRgba(r, g, b, alpha)));
    }
  return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

}  // namespace

// Splitting a draw into bands must not be visible in the result. The rows vary scale factor,
// bitmap format, interpolation, clip, alpha, transform, blend mode and shadow, since each of these
// could make a seam show or shift the sampling.
TEST(CGContext, AnImageDrawnInBandsHasTheBytesOfOneDraw) {
  struct Row {
    const char* name;
    QSize source, bitmap;
    CGBitmapInfo info;
    CGRect rect;
    std::function<void(CGContextRef)> setUp;
  };
  const auto high = [](CGContextRef c) { CGContextSetInterpolationQuality(c, kCGInterpolationHigh); };
  const Row rows[] = {
      {"the oil paint's upscale",
       {640, 480},
       {4000, 3000},
       kCGImageAlphaPremultipliedLast,
       {{0, 0}, {4000, 3000}},
       high},
      {"an upscale by an odd factor",
       {333, 217},
       {1001, 777},
       kCGImageAlphaPremultipliedLast,
       {{0, 0}, {1001, 777}},
       high},
      {"a downscale", {1200, 900}, {317, 211}, kCGImageAlphaPremultipliedLast, {{0, 0}, {317, 211}}, high},
      {"an opaque bitmap", {300, 200}, {701, 503}, kCGImageAlphaNoneSkipLast, {{0, 0}, {701, 503}}, high},
      {"no interpolation, drawn on one thread",
       {50, 40},
       {517, 389},
       kCGImageAlphaPremultipliedLast,
       {{0, 0}, {517, 389}},
       [](CGContextRef c) { CGContextSetInterpolationQuality(c, kCGInterpolationNone); }},
      {"part of the bitmap, clipped, at half alpha",
       {200, 150},
       {640, 480},
       kCGImageAlphaPremultipliedLast,
       {{13.5, 20.25}, {500, 401}},
       [](CGContextRef c) {
         CGContextClipToRect(c, CGRectMake(30, 41, 555, 300));
         CGContextSetAlpha(c, 0.5);
       }},
      {"a turned user space, drawn on one thread",
       {120, 90},
       {600, 600},
       kCGImageAlphaPremultipliedLast,
       {{0, 0}, {300, 200}},
       [](CGContextRef c) {
         CGContextTranslateCTM(c, 300, 40);
         CGContextRotateCTM(c, 0.6);
         CGContextScaleCTM(c, 1.3, 1.1);
       }},
      {"a blend mode Qt draws straight",
       {160, 120},
       {480, 360},
       kCGImageAlphaPremultipliedLast,
       {{0, 0}, {480, 360}},
       [](CGContextRef c) { CGContextSetBlendMode(c, kCGBlendModeMultiply); }},
      {"a shadow, drawn on one thread",
       {100, 80},
       {300, 240},
       kCGImageAlphaPremultipliedLast,
       {{20, 20}, {200, 160}},
       [](CGContextRef c) { CGContextSetShadow(c, CGSizeMake(4, -4), 3); }},
      {"a clip to a path, drawn on one thread",
       {100, 80},
       {300, 240},
       kCGImageAlphaPremultipliedLast,
       {{0, 0}, {300, 240}},
       [](CGContextRef c) {
         CGContextAddEllipseInRect(c, CGRectMake(10, 10, 250, 200));
         CGContextClip(c);
       }},
  };
  auto space = cgtest::deviceRGB();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Owned<ImageObject> image(CGImageCreateWithQImage(bandSource(row.source.width(), row.source.height())));
    // Builds a new context on each call, because the draw blends with what is there and a second
    // draw on the same bitmap would give other bytes.
    auto drawn = [&](bool inBands) {
      Context c(CGBitmapContextCreate(nullptr, size_t(row.bitmap.width()), size_t(row.bitmap.height()), 8, 0,
                                      space.get(), row.info));
      // A background the draw blends over.
      CGContextSetRGBFillColor(c.get(), 0.2, 0.6, 0.9, 0.7);
      // Fills only the lower half, so the image is blended over both painted and empty pixels. It
      // comes before `setUp`, so the row's clip, transform and alpha don't affect it.
      CGContextFillRect(c.get(), CGRectMake(0, 0, row.bitmap.width(), row.bitmap.height() / 2.0));
      row.setUp(c.get());
      if (inBands)
        CGContextDrawImageInBands(c.get(), row.rect, image.get(), 7);
      else
        CGContextDrawImage(c.get(), row.rect, image.get());
      // The image is compared after this context has gone out of scope, so it has to stay valid
      // without it.
      return CGBitmapContextGetQImage(c.get());
    };
    const QImage one = drawn(false), banded = drawn(true);
    // Size and format must match before the rows are compared, as the byte comparison below reads
    // the same length from both images.
    ASSERT_EQ(one.size(), banded.size());
    ASSERT_EQ(one.format(), banded.format());
    int differing = 0;
    // Compares four bytes per pixel and leaves out any padding at the end of a row. Counting the
    // rows gives one failure with a number instead of one for each row.
    for (int y = 0; y < one.height(); ++y)
      differing += std::memcmp(one.constScanLine(y), banded.constScanLine(y), size_t(one.width() * 4)) != 0;
    EXPECT_EQ(differing, 0) << "rows differing";
  }
}
