/*
 * Checks the thin layer of drawing calls over the platform's graphics functions. Bitmap contexts
 * are created for several colour spaces and depths, and their layout is read back, or the refusal
 * is looked up in the captured system log. Other tests pass rectangles, colours and transforms
 * through the layer and compare the values that come out. The last one draws into a context and
 * reads the pixels.
 */
#include <gtest/gtest.h>

#include "graphics/RAWCoreGraphics.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace cg = coregraphics;
using namespace RAWCoreGraphics;

namespace {

// It is compared with the log line as a whole, including the missing blank between the method name
// and the message.
constexpr const char* kMakeFailed = "RAWCoreGraphics.CGBitmapContextMakeFailed to create the context";

// Releases the colour space at the end of the scope, so a test that an ASSERT ends early doesn't
// leak it.
struct Space {
  cg::CGColorSpaceRef ref;
  explicit Space(cg::CGColorSpaceRef r) : ref(r) {}
  ~Space() { corefoundation::CFRelease(ref); }
};

}  // namespace

TEST(RAWCoreGraphics, BitmapFormatFollowsTheColourSpace) {
  Space rgb(cg::CGColorSpaceCreateDeviceRGB());
  Space grey(cg::CGColorSpaceCreateDeviceGray());
  Space cmyk(cg::CGColorSpaceCreateDeviceCMYK());
  struct Row {
    const char* name;
    cg::CGColorSpaceRef space;
    int32_t bits;
    bool hasAlpha;
    uint32_t bitmapInfo;
    size_t bitsUsed;
    size_t bytesPerPixel;
  } rows[] = {
      {"RGB 8 with alpha", rgb.ref, 8, true, 1, 8, 4},
      {"RGB 8 without alpha", rgb.ref, 8, false, 5, 8, 4},
      {"RGB 16 with alpha", rgb.ref, 16, true, 1, 16, 8},
      {"RGB 32 with alpha", rgb.ref, 32, true, 257, 32, 16},
      {"RGB 5 with alpha", rgb.ref, 5, true, 6, 5, 2},
      {"RGB 5 without alpha", rgb.ref, 5, false, 6, 5, 2},
      {"grey 8 with alpha", grey.ref, 8, true, 7, 8, 1},
      {"grey 5", grey.ref, 5, false, 0, 8, 1},
      {"CMYK 8", cmyk.ref, 8, true, 0, 8, 4},
  };
  framework::SystemLog::Capture log;
  // The bits asked for are not always the bits used: grey at 5 is raised to 8, while RGB at 5 fits
  // in 2 bytes and then gets the same bitmap info with or without alpha.
  for (const Row& row : rows) {
    cg::CGContextRef c = CGBitmapContextMake(100, 50, row.space, row.bits, row.hasAlpha);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(cg::CGBitmapContextGetBitmapInfo(c), row.bitmapInfo) << row.name;
    EXPECT_EQ(cg::CGBitmapContextGetBitsPerComponent(c), row.bitsUsed) << row.name;
    // Rows have no padding. RGB at 16 bits has four components of 2 bytes, so 100 pixels take 100
    // * 8 = 800 bytes.
    EXPECT_EQ(cg::CGBitmapContextGetBytesPerRow(c), 100 * row.bytesPerPixel) << row.name;
    cg::CGContextRelease(c);
  }
  // Successful calls must write nothing, otherwise the log would no longer point to refusals.
  EXPECT_TRUE(log.lines().empty());
}

TEST(RAWCoreGraphics, RefusedBitmapsLogOnce) {
  Space rgb(cg::CGColorSpaceCreateDeviceRGB());
  Space grey(cg::CGColorSpaceCreateDeviceGray());
  struct Row {
    const char* name;
    int32_t width, height;
    cg::CGColorSpaceRef space;
    int32_t bits;
    bool hasAlpha;
  } rows[] = {
      {"30000 x 30000", 30000, 30000, rgb.ref, 16, false}, {"zero height", 100, 0, rgb.ref, 8, true},
      {"negative width", -100, 50, rgb.ref, 8, true},      {"grey 16 with alpha", 100, 50, grey.ref, 16, true},
      {"no colour space", 100, 50, nullptr, 8, true},
  };
  // The first row is refused for its size, 30000 * 30000 * 8 = 7,200,000,000 bytes; the others for
  // a side that isn't positive, a format the grey space doesn't offer, or a null space.
  for (const Row& row : rows) {
    // A new capture for each row makes the count of 1 apply to that call alone.
    framework::SystemLog::Capture log;
    EXPECT_EQ(CGBitmapContextMake(row.width, row.height, row.space, row.bits, row.hasAlpha), nullptr) << row.name;
    EXPECT_EQ(log.lines().size(), 1u) << row.name;
    EXPECT_EQ(log.count(kMakeFailed), 1) << row.name;
  }
}

TEST(RAWCoreGraphics, RectIntegralRoundsOutward) {
  struct Row {
    double x, y, w, h, ex, ey, ew, eh;
  } rows[] = {
      {0.5, 0.5, 1, 1, 0, 0, 2, 2},
      {-0.5, -0.5, 1, 1, -1, -1, 2, 2},
      {1, 2, 3, 4, 1, 2, 3, 4},
  };
  for (const Row& r : rows) {
    // The edges are rounded, not the size: 0.5 to 1.5 becomes 0 to 2, so a width of 1 grows to 2.
    // Below zero the left edge goes down as well, from -0.5 to -1. Whole numbers stay as they are.
    const Mervane2015::TQRect64 out = CGRectIntegral(CGRectMake(r.x, r.y, r.w, r.h));
    EXPECT_EQ(out.origin.x, r.ex);
    EXPECT_EQ(out.origin.y, r.ey);
    EXPECT_EQ(out.size.width, r.ew);
    EXPECT_EQ(out.size.height, r.eh);
  }
}

TEST(RAWCoreGraphics, AlphaHelpers) {
  EXPECT_EQ(CIImageAlphaOptimal(true), kCGImageAlphaPremultipliedLast);
  EXPECT_EQ(CIImageAlphaOptimal(false), kCGImageAlphaNoneSkipLast);
  EXPECT_FALSE(CGImageHasAlpha(nullptr));
  // The top byte of the colour value is 0 and yet alpha comes out as 1, because a framework colour
  // stores transparency there, not opacity.
  cg::CGColorRef white = CGColorCreate(framework::Color(0x00FFFFFF));
  const float* c = cg::CGColorGetComponents(white);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[3], 1);
  corefoundation::CFRelease(white);
}

TEST(RAWCoreGraphics, TransformsTravelAsStructures) {
  const framework::Variant held = toVariant(TQAffineTransform32{0.1f, 0, 0, 2, 3, -4});
  const TQAffineTransform64 wide(held);
  // Widening keeps the float's value, which is slightly more than 0.1, so it has to be compared
  // with double(0.1f) and not with 0.1.
  EXPECT_EQ(wide.a, double(0.1f));
  EXPECT_EQ(wide.d, 2);
  EXPECT_EQ(wide.ty, -4);
  // A variant that holds a number or another structure raises instead of being converted to some
  // default transform.
  EXPECT_THROW(TQAffineTransform64(framework::Variant(int32_t(3))), framework::TypeMismatchException);
  EXPECT_THROW(TQAffineTransform64(Mervane2015::safeRect(CGRectMake(0, 0, 1, 1))), framework::TypeMismatchException);
}

TEST(RAWCoreGraphics, CallsReachTheContext) {
  Space rgb(cg::CGColorSpaceCreateDeviceRGB());
  cg::CGContextRef c = CGBitmapContextMake(20, 20, rgb.ref, 8, true);
  RAWCoreGraphics::CGContextSetRGBFillColor(c, 0, 0, 1, 1);
  RAWCoreGraphics::CGContextFillRect(c, CGRectMake(0, 0, 10, 10));
  RAWCoreGraphics::CGContextStrokeRect(c, 12, 12, 4, 4);
  // The clip is set after both drawings, so it can't cut them off.
  RAWCoreGraphics::CGContextClipToRect(c, 0, 0, 5, 5);
  const Mervane2015::TQRect64 device = RAWCoreGraphics::CGContextConvertRectToDeviceSpace(c, CGRectMake(1, 1, 2, 2));
  // No scale was applied to the context, so the width in device space is still 2.
  EXPECT_EQ(device.size.width, 2);
  const QImage pixels = cg::CGBitmapContextGetQImage(c);
  // The context counts y from the bottom and QImage from the top: row 14 of 20 covers y 5 to 6,
  // inside the blue square that reaches up to 10.
  EXPECT_EQ(pixels.pixelColor(5, 14), QColor(0, 0, 255));
  // Row 7 is y 12 to 13, at the lower left corner of the stroked rectangle. The line is 1 wide and
  // centred on the edge, so it covers this pixel only in part; hence the test for more than 0.
  EXPECT_GT(pixels.pixelColor(12, 7).alpha(), 0) << "the stroked outline";
  EXPECT_EQ(pixels.pixelColor(14, 5).alpha(), 0) << "inside the outline";
  cg::CGContextRelease(c);
  EXPECT_THROW(CGContextRef(nullptr), framework::NilObjectException);
}
