/*
 * Draws through the context wrapper into small bitmaps and checks what comes back: pixels counted
 * from the lower left, the transform matrix, row sizes and retain counts. Most tests start from a
 * fresh transparent bitmap, so paint that shows up can only come from the calls under test.
 * Drawing state such as colour, dash, clip and transform stays in the context between calls, so
 * the order of calls inside a test matters. The last tests wrap contexts made elsewhere and check
 * how the wrapper shares ownership with them.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <string>

#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Picture.h"
#include "tests/graphics/ContextTestSupport.h"

using namespace CoreGraphics;
namespace cg = coregraphics;

using contexttest::pixelUp;
using contexttest::rgba;

namespace {

// The alpha must exceed 128 of 255, so a pixel that is covered by half or less counts as blank.
bool painted(const contextPtr& c, int x, int y) { return pixelUp(c, x, y).alpha() > 128; }

size_t bytesPerRow(const contextPtr& c) { return cg::CGBitmapContextGetBytesPerRow(c->ID()); }

// Strokes along y = 5.5, the middle of pixel row 5, so a line of the default width falls on that
// row alone. Antialiasing goes off first, which leaves each pixel either on or off. The line is 24
// long but only 12 pixels are read, so its far end never shows in the result. The context must be
// at least 12 wide and 6 high, and its antialiasing stays off afterwards.
std::string dashRow(const contextPtr& c) {
  c->antialiasing(false);
  c->moveToPoint(0, 5.5f);
  c->addLineToPoint(24, 5.5f);
  c->strokePath();
  std::string out;
  for (int x = 0; x < 12; ++x) out += painted(c, x, 5) ? '#' : '.';
  return out;
}

}  // namespace

TEST(Context, BitmapRowsFollowSpaceAlphaAndBits) {
  struct Row {
    const char* name;
    RAWCoreGraphics::CGImageAlphaInfo alpha;
    int32_t bits;
    // A null space gives RGB, as the component count of 3 shows.
    colorSpacePtr space;
    // Pixels times stored channels times bytes per channel: 100 × 4 × 1 = 400 for RGB at 8 bits
    // and 100 × 4 × 2 = 800 at 16. The component count leaves out the fourth channel, so it stays
    // at 3.
    size_t bytesPerRow;
    int32_t components;
  } rows[] = {
      {"RGB 8, none skip last", RAWCoreGraphics::kCGImageAlphaNoneSkipLast, 8, nullptr, 400, 3},
      {"RGB 16, premultiplied", RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 16, nullptr, 800, 3},
      {"grey 8, no alpha", RAWCoreGraphics::kCGImageAlphaNone, 8, createDeviceGrayColorSpace(), 100, 1},
      {"grey 8, alpha only", RAWCoreGraphics::kCGImageAlphaOnly, 8, createDeviceGrayColorSpace(), 100, 1},
  };
  for (const Row& row : rows) {
    const contextPtr c = createContext(100, 50, row.alpha, row.bits, row.space);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(bytesPerRow(c), row.bytesPerRow) << row.name;
    EXPECT_EQ(c->bitsPerComponent(), row.bits) << row.name;
    EXPECT_EQ(c->colorSpace()->NumberOfComponents(), row.components) << row.name;
  }
  EXPECT_EQ(defaultMaskNoneComponent(), RAWCoreGraphics::kCGImageAlphaNoneSkipLast);
}

TEST(Context, RefusedBitmapsGiveNilSilently) {
  // Has to exist before the first refusal, so that a line logged by any of the calls is caught.
  framework::SystemLog::Capture log;
  // At four 16-bit channels the first row would need 30000 × 30000 × 8 = 7,200,000,000 bytes, more
  // than 32 bits can count. The other rows have a small or senseless size, or an alpha setting
  // that RGB does not take.
  struct Row {
    const char* name;
    int32_t width, height;
    RAWCoreGraphics::CGImageAlphaInfo alpha;
    int32_t bits;
  } rows[] = {
      {"30000 x 30000", 30000, 30000, RAWCoreGraphics::kCGImageAlphaNoneSkipLast, 16},
      {"RGB without alpha", 100, 50, RAWCoreGraphics::kCGImageAlphaNone, 8},
      {"zero width", 0, 50, RAWCoreGraphics::kCGImageAlphaNoneSkipLast, 8},
      {"negative height", 100, -5, RAWCoreGraphics::kCGImageAlphaNoneSkipLast, 8},
      {"negative bits", 100, 50, RAWCoreGraphics::kCGImageAlphaNoneSkipLast, -8},
  };
  for (const Row& row : rows)
    EXPECT_EQ(createContext(row.width, row.height, row.alpha, row.bits, nullptr), nullptr) << row.name;
  EXPECT_TRUE(log.lines().empty());
}

TEST(Context, FillsLandBottomLeftAndTopLeftAfterTheFlip) {
  const contextPtr c = rgba(100, 50);
  c->fillColor(framework::Color(0x00FF0000));
  c->fillRect(makeRect(0, 0, 10, 10));
  EXPECT_EQ(pixelUp(c, 5, 5), QColor(255, 0, 0));
  // From here y = 0 is the top edge, so the same rectangle covers rows 40 to 49 counted from
  // below. Pixels already drawn do not move, which the red at (5, 5) confirms.
  c->flipContextCoords();
  c->fillColor(framework::Color(0x000000FF));
  c->fillRect(makeRect(0, 0, 10, 10));
  EXPECT_EQ(pixelUp(c, 5, 45), QColor(0, 0, 255));
  EXPECT_EQ(pixelUp(c, 5, 5), QColor(255, 0, 0));
}

TEST(Context, FlipUsesTheClipHeight) {
  const contextPtr c = rgba(200, 100);
  // The clip is 50 high and the bitmap 100, so a ty of 50 after the flip can only come from the
  // clip.
  c->clipToRect(0, 50, 200, 50);
  c->flipContextCoords();
  const RAWCoreGraphics::TQAffineTransform64 ctm = RAWCoreGraphics::CGContextGetCTM(c->ID());
  EXPECT_EQ(ctm.ty, 50);
  EXPECT_EQ(ctm.d, -1);
}

TEST(Context, SizeFollowsTransformAndClip) {
  const contextPtr c = rgba(200, 100);
  EXPECT_EQ(c->Width(), 200);
  EXPECT_EQ(c->Height(), 100);
  // Moving the origin leaves the reported size alone.
  c->translate(30, 40);
  EXPECT_EQ(c->Width(), 200);
  EXPECT_EQ(c->Height(), 100);
  c->clipToRect(10, 10, 50, 20);
  EXPECT_EQ(c->Width(), 50);
  EXPECT_EQ(c->Height(), 20);
  // Only the second scale shows in the size: 50 / 2 = 25 and 20 / 2 = 10. If OLD_scale counted
  // too, the divisor would be 6.
  c->OLD_scale(3, 3);
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), 2, 2);
  EXPECT_EQ(c->Width(), 25);
  EXPECT_EQ(c->Height(), 10);
}

TEST(Context, TransformsReadBackExactly) {
  const contextPtr c = rgba(10, 10);
  RAWCoreGraphics::TQAffineTransform64 ctm = RAWCoreGraphics::CGContextGetCTM(c->ID());
  EXPECT_TRUE(ctm.a == 1 && ctm.b == 0 && ctm.c == 0 && ctm.d == 1 && ctm.tx == 0 && ctm.ty == 0);
  RAWCoreGraphics::CGContextScaleCTM(c->ID(), 2, 2);
  ctm = RAWCoreGraphics::CGContextGetCTM(c->ID());
  EXPECT_TRUE(ctm.a == 2 && ctm.b == 0 && ctm.c == 0 && ctm.d == 2 && ctm.tx == 0 && ctm.ty == 0);
  EXPECT_EQ(c->convertRectToDeviceSpace(makeRect(1, 2, 3, 4)), makeRect(2, 4, 6, 8));

  // A fresh context, so that the scale above does not mix into the rotation.
  const contextPtr r = rgba(10, 10);
  r->rotate(90);
  // The matrix is compared for exact equality, so the angle has to use this very factor. One that
  // differs in its last digits could change the sine or cosine.
  const double angle = 90 * 0.017453292519943278;
  ctm = RAWCoreGraphics::CGContextGetCTM(r->ID());
  EXPECT_EQ(ctm.a, std::cos(angle));
  EXPECT_EQ(ctm.b, std::sin(angle));
  EXPECT_EQ(ctm.c, -std::sin(angle));
  EXPECT_EQ(ctm.d, std::cos(angle));
}

// The top byte of a framework colour is transparency, not alpha: 0 is opaque and 0xFF invisible.
// 0x80 is 128, so the alpha is 1 - 128 / 255, or 127 / 255.
TEST(Context, FrameworkColoursBecomeComponents) {
  struct Row {
    uint32_t color;
    double red, green, blue, alpha;
  } rows[] = {
      {0x00FF0000, 1, 0, 0, 1},
      {0xFF000000, 0, 0, 0, 0},
      {0x80000000, 0, 0, 0, 1 - 128 / 255.0},
      {0x0000FF80, 0, 1, 128 / 255.0, 1},
  };
  for (const Row& row : rows) {
    const std::array<double, 4> c = RAWCoreGraphics::colorComponents(framework::Color(row.color));
    EXPECT_EQ(c[0], row.red);
    EXPECT_EQ(c[1], row.green);
    EXPECT_EQ(c[2], row.blue);
    EXPECT_EQ(c[3], row.alpha);
  }
  const contextPtr c = rgba(4, 4);
  c->strokeColor(framework::Color(0x8000FF00));
  // A stroke of width 8 reaches 4 to each side of the rectangle's edges and so covers the whole 4
  // × 4 bitmap, (1, 1) included.
  c->setLineWidth(8);
  c->drawRect(makeRect(0, 0, 4, 4));
  const QColor stroked = pixelUp(c, 1, 1);
  EXPECT_NEAR(stroked.green(), 255, 1);
  EXPECT_NEAR(stroked.alpha(), 127, 1);
}

TEST(Context, MeaninglessDashesKeepTheOldPattern) {
  struct Case {
    const char* name;
    float dash, gap;
  } cases[] = {{"(0, 5)", 0, 5}, {"(5, 0)", 5, 0}, {"(-1, 2)", -1, 2}};
  for (const Case& k : cases) {
    const contextPtr c = rgba(24, 10);
    c->setLineDash(4, 2);
    // A dash or gap that is zero or negative is dropped, and 4 on, 2 off stays in force.
    c->setLineDash(k.dash, k.gap);
    EXPECT_EQ(dashRow(c), "####..####..") << k.name;
  }
  const contextPtr c = rgba(24, 10);
  c->saveState();
  // Set after saveState, so restoreState brings back the solid line.
  c->setLineDash(4, 2);
  c->restoreState();
  EXPECT_EQ(dashRow(c), "############") << "restoreState drops the dash";
}

TEST(Context, DrawingOperationsReachThePixels) {
  const contextPtr c = rgba(40, 40);
  c->antialiasing(false);
  c->fillColor(framework::Color(0x00FF0000));
  c->fillOval(makeRect(0, 0, 20, 20));
  EXPECT_TRUE(painted(c, 10, 10));
  // The centre of this pixel is about 12 from the oval's centre, past its radius of 10.
  EXPECT_FALSE(painted(c, 1, 1)) << "outside the oval";
  c->clearRect(makeRect(8, 8, 4, 4));
  EXPECT_FALSE(painted(c, 10, 10));
  c->setLineWidth(2);
  c->drawOval(makeRect(20, 20, 20, 20));
  EXPECT_FALSE(painted(c, 30, 30));
  // The ring has radius 10 around (30, 30) and is 2 wide, so it covers distances 9 to 11. This
  // pixel's centre lies about 9.5 away.
  EXPECT_TRUE(painted(c, 30, 20));
  c->beginPath();
  c->moveToPoint(0, 35);
  c->addLineToPoint(15, 35);
  c->addLineToPoint(15, 25);
  c->closePath();
  c->fillPath();
  // At x = 12.5 the slanted side is at about y = 26.7 and the flat one at 35, so this pixel is
  // inside the triangle. Neither oval reaches it.
  EXPECT_TRUE(painted(c, 12, 32));
  c->setTextMatrix(makeAffineTransform(1, 0, 0, -1, 5, 6));
  EXPECT_EQ(cg::CGContextGetTextMatrix(c->ID()).d, -1);
  EXPECT_EQ(cg::CGContextGetTextMatrix(c->ID()).ty, 6);
}

TEST(Context, ClipToPathConsumesThePath) {
  const contextPtr c = rgba(20, 20);
  pathPtr left = createPath();
  left->addRect(makeRect(0, 0, 10, 20));
  c->addPath(left);
  c->clipToPath();
  c->fillRect(makeRect(0, 0, 20, 20));
  EXPECT_TRUE(painted(c, 5, 5));
  EXPECT_FALSE(painted(c, 15, 5));
  // A path left behind would be added to whatever is drawn next.
  EXPECT_TRUE(cg::CGContextIsPathEmpty(c->ID()));
}

TEST(Context, NilArguments) {
  const contextPtr c = rgba(4, 4);
  c->fillColor(framework::Color(0x00FF0000));
  // The red set before must survive the null colour, which the pixel below proves.
  c->fillColor(CGColorPtr());  // ignored
  c->strokeColor(CGColorPtr());
  c->fillRect(makeRect(0, 0, 4, 4));
  EXPECT_EQ(pixelUp(c, 1, 1), QColor(255, 0, 0));
  EXPECT_THROW(c->drawImage(nullptr, makeRect(0, 0, 4, 4)), framework::NilObjectException);
  EXPECT_THROW(c->addPath(nullptr), framework::NilObjectException);
  EXPECT_THROW(createContextWithGraphics(nullptr), framework::NilObjectException);
  // A null native context is accepted, unlike null graphics, and the queries answer with null or
  // 0.
  const contextPtr none = createContextWithCGContext(nullptr);
  EXPECT_EQ(none->ID(), nullptr);
  EXPECT_EQ(none->Handle(), 0);
  EXPECT_EQ(none->createCGImage(nullptr), nullptr);
  EXPECT_EQ(none->colorSpace(), nullptr);
}

TEST(Context, RetainCountsBalance) {
  const contextPtr bitmap = rgba(4, 4);
  // Borrowed: the pointer is valid only as long as `bitmap` holds its reference.
  cg::CGContextRef ref = bitmap->ID();
  EXPECT_EQ(ref->retainCount(), 1);
  {
    const contextPtr wrapper = createContextWithCGContext(ref);
    EXPECT_EQ(ref->retainCount(), 2);
    EXPECT_EQ(wrapper->ID(), ref);
  }
  EXPECT_EQ(ref->retainCount(), 1);

  auto picture = std::make_shared<framework::ui::Picture>(20, 10);
  const framework::ui::GraphicsPtr graphics = picture->graphics();
  cg::CGContextRef native = RAWCoreGraphics::CGContextRef(graphics);
  // The picture may hold references of its own, so the counts are compared with this start value.
  const int64_t before = native->retainCount();
  {
    const contextPtr drawing = createContextWithGraphics(graphics);
    EXPECT_EQ(native->retainCount(), before + 1);
    drawing->fillColor(framework::Color(0x00FF0000));
    drawing->fillRect(makeRect(0, 0, 5, 5));
  }
  EXPECT_EQ(native->retainCount(), before);
  // The picture counts rows from the top. With a height of 10, the filled rows 0 to 4 from below
  // are its rows 5 to 9, so row 8 is painted and row 2 is not.
  EXPECT_EQ(picture->pixel(2, 8), framework::Color(0x00FF0000)) << "bottom left";
  EXPECT_EQ(picture->pixel(2, 2).transparency(), 255);
}

TEST(Context, PainterContextsGiveNoImage) {
  QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&device);
  cg::CGContextRef ref = cg::CGContextCreateWithPainter(&painter);
  const contextPtr c = createContextWithCGContext(ref);
  // The wrapper keeps its own reference, so the creation reference can go while `c` is still in
  // use.
  cg::CGContextRelease(ref);
  EXPECT_EQ(c->createCGImage(nullptr), nullptr);
  EXPECT_EQ(c->bitsPerComponent(), 0);
  EXPECT_EQ(c->colorSpace(), nullptr);
}
