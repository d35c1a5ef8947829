// Pattern colours fill and stroke with their image tiled in the default
// user space.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGContext.h"
#include "tests/platform/coregraphics/CGTestSupport.h"

using namespace coregraphics;
using cgtest::Owned;
using cgtest::pixelUp;

namespace {

using Context = Owned<ContextObject>;

// A 2 × 2 pattern: red and green on its top row, blue and yellow below.
Owned<ColorObject> patternColor(float alpha = 1) {
  // Row 0 of a QImage is the top one, so the blue pixel ends up at the tile's lower left. The
  // image and the opaque colour are held only by local owners, so the returned copy must keep the
  // pattern usable on its own.
  QImage pixels(2, 2, QImage::Format_ARGB32);
  pixels.setPixel(0, 0, qRgb(255, 0, 0));
  pixels.setPixel(1, 0, qRgb(0, 255, 0));
  pixels.setPixel(0, 1, qRgb(0, 0, 255));
  pixels.setPixel(1, 1, qRgb(255, 255, 0));
  Owned<ImageObject> image(CGImageCreateWithQImage(pixels));
  Owned<ColorObject> opaque(CGColorCreateWithPatternImage(image.get()));
  return Owned<ColorObject>(CGColorCreateCopyWithAlpha(opaque.get(), alpha));
}

// Compares exactly, alpha included: a blended or half-clear pixel becomes '?' and so shows up in a
// failing string. A fully clear pixel is '.' whatever its colour components are.
char letterOf(const QColor& c) {
  if (c.alpha() == 0) return '.';
  if (c == QColor(255, 0, 0)) return 'R';
  if (c == QColor(0, 255, 0)) return 'G';
  if (c == QColor(0, 0, 255)) return 'B';
  if (c == QColor(255, 255, 0)) return 'Y';
  if (c == QColor(0, 0, 0)) return 'k';
  return '?';
}

// The pixels as letters, top row first, rows separated by '|'.
std::string tiles(const std::function<QColor(int x, int yUp)>& pixel, int width, int height) {
  std::string out;
  // Walks from the highest y down, since y counts upwards while the string starts with the top
  // row. The separator is left out after row 0, the last one.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) out += letterOf(pixel(x, y));
    if (y) out += '|';
  }
  return out;
}

std::string bitmapTiles(CGContextRef c, int width, int height) {
  return tiles([c](int x, int y) { return pixelUp(c, x, y); }, width, height);
}

// Upright, the lower-left tile's lower-left pixel at the origin.
const char* const kUpright = "RGRG|BYBY|RGRG|BYBY";

}  // namespace

// Draws the same 4 × 4 square by four routes and expects identical tiles from each.
TEST(CGPatternColor, FillsAndStrokesTileUprightFromTheDefaultOrigin) {
  struct Row {
    const char* name;
    std::function<void(CGContextRef, ColorObject*)> draw;
  };
  // Each draws the 4 × 4 device pixels at the origin under a CTM moved one
  // unit to the right: the tiles stay where the default user space has them.
  const std::vector<Row> rows = {
      {"fill rect",
       [](CGContextRef c, ColorObject* color) {
         CGContextSetFillColorWithColor(c, color);
         // With the CTM moved by 1, user x from −1 to 3 lands on device x from 0 to 4.
         CGContextFillRect(c, CGRectMake(-1, 0, 4, 4));
       }},
      {"fill path",
       [](CGContextRef c, ColorObject* color) {
         CGContextSetFillColorWithColor(c, color);
         CGContextAddRect(c, CGRectMake(-1, 0, 4, 4));
         CGContextFillPath(c);
       }},
      {"fill ellipse, clipped to its box",
       [](CGContextRef c, ColorObject* color) {
         CGContextSetFillColorWithColor(c, color);
         CGContextClipToRect(c, CGRectMake(-1, 0, 4, 4));
         // The ellipse is a circle of radius 10 around (1, 2). The farthest corner of the clip box
         // is under 3 units away, so the clip alone shapes the result.
         CGContextFillEllipseInRect(c, CGRectMake(-9, -8, 20, 20));
       }},
      {"stroke",
       [](CGContextRef c, ColorObject* color) {
         CGContextSetStrokeColorWithColor(c, color);
         // A line along y = 2 that is 4 wide covers y from 0 to 4, and the default butt caps end
         // it exactly at x = −1 and x = 3.
         CGContextSetLineWidth(c, 4);
         CGContextMoveToPoint(c, -1, 2);
         CGContextAddLineToPoint(c, 3, 2);
         CGContextStrokePath(c);
       }},
  };
  const Owned<ColorObject> pattern = patternColor();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Context c = cgtest::rgbaBitmap(6, 6);
    // Keeps edge pixels from being blended, which letterOf would report as '?'.
    CGContextSetShouldAntialias(c.get(), false);
    CGContextTranslateCTM(c.get(), 1, 0);
    row.draw(c.get(), pattern.get());
    // The bottom row starts with B at device x = 0. Tiles that followed the CTM would be shifted
    // by one pixel and read GRGR and YBYB instead.
    EXPECT_EQ(bitmapTiles(c.get(), 6, 6), std::string("......|......|") + "RGRG..|BYBY..|RGRG..|BYBY..");
  }
}

TEST(CGPatternColor, StateKeepsThePatternUntilAColourReplacesIt) {
  const Owned<ColorObject> pattern = patternColor();
  Owned<ColorObject> blue(CGColorCreateGenericRGB(0, 0, 1, 1));
  Context c = cgtest::rgbaBitmap(4, 4);
  CGContextSetFillColorWithColor(c.get(), pattern.get());
  CGContextSaveGState(c.get());
  // Replaces the pattern inside the saved state only; the black fill proves that the plain colour
  // took over before the restore brings the pattern back.
  CGContextSetRGBFillColor(c.get(), 0, 0, 0, 1);
  CGContextFillRect(c.get(), CGRectMake(0, 0, 4, 4));
  EXPECT_EQ(bitmapTiles(c.get(), 4, 4), "kkkk|kkkk|kkkk|kkkk");
  CGContextRestoreGState(c.get());
  CGContextFillRect(c.get(), CGRectMake(0, 0, 4, 4));
  EXPECT_EQ(bitmapTiles(c.get(), 4, 4), kUpright) << "the saved pattern is back";
  CGContextSetFillColorWithColor(c.get(), blue.get());
  CGContextFillRect(c.get(), CGRectMake(0, 0, 2, 2));
  // Blue covers only the lower-left 2 × 2 pixels, so the two top rows and the right half keep
  // their tiles.
  EXPECT_EQ(bitmapTiles(c.get(), 4, 4), "RGRG|BYBY|BBRG|BBBY");
}

TEST(CGPatternColor, AlphaFadesTheTiles) {
  const Owned<ColorObject> pattern = patternColor(0.5f);
  Context c = cgtest::rgbaBitmap(2, 2);
  CGContextSetFillColorWithColor(c.get(), pattern.get());
  CGContextFillRect(c.get(), CGRectMake(0, 0, 2, 2));
  const QColor lowerLeft = pixelUp(c.get(), 0, 0);
  // 0.5 × 255 is 127.5, which may round either way. The colour is recovered from premultiplied
  // 8-bit values, hence the slack on blue as well.
  EXPECT_NEAR(lowerLeft.alpha(), 128, 1);
  EXPECT_EQ(lowerLeft.red(), 0);
  EXPECT_NEAR(lowerLeft.blue(), 255, 2);
}

TEST(CGPatternColor, ADevicesPixelRatioScalesTheTiles) {
  QImage device(QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
  // At ratio 2 the 8 × 8 device pixels stand for 4 × 4 units of user space, so the fill below
  // covers the whole image.
  device.setDevicePixelRatio(2);
  device.fill(Qt::transparent);
  CGContextRef c = CGContextCreateWithPaintDevice(&device);
  ASSERT_NE(c, nullptr);
  const Owned<ColorObject> pattern = patternColor();
  CGContextSetInterpolationQuality(c, kCGInterpolationNone);  // whole pixels, not blends
  CGContextSetFillColorWithColor(c, pattern.get());
  CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
  // Released before the pixels are read, so the context is no longer painting on the image.
  CGContextRelease(c);
  // The image counts rows from the top, so yUp = 0 is row 7.
  const auto pixel = [&](int x, int yUp) { return device.pixelColor(x, 7 - yUp); };
  // Each pattern pixel becomes a 2 × 2 block of device pixels, so a tile is 4 pixels wide and two
  // tiles fill each row.
  EXPECT_EQ(tiles(pixel, 8, 8), "RRGGRRGG|RRGGRRGG|BBYYBBYY|BBYYBBYY|RRGGRRGG|RRGGRRGG|BBYYBBYY|BBYYBBYY");
}
