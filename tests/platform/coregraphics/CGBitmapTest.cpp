/*
 * Checks bitmap contexts from creation to the images taken out of them. The tests make a context
 * through the bitmap helper or cgtest, paint through the CG calls, then read the pixels back as a
 * QImage, either fetched, peeked at in place, or held by an image object. Layout tables say which
 * mixes of colour space, depth, info and size are accepted and which give null. The later tests
 * are about who holds the pixel memory: a snapshot stays apart from later drawing, while a final
 * image takes the pixels and leaves the context without any, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGContextObject.h"
#include "tests/platform/coregraphics/CGTestSupport.h"

using namespace coregraphics;
using cgtest::Owned;

namespace {

// None stands for a null colour space, which the tables below accept for the alpha-only layout and
// refuse otherwise.
enum class Space { RGB, Grey, CMYK, None };

Owned<ColorSpaceObject> spaceFor(Space space) {
  switch (space) {
    case Space::RGB: return Owned<ColorSpaceObject>(CGColorSpaceCreateDeviceRGB());
    case Space::Grey: return Owned<ColorSpaceObject>(CGColorSpaceCreateDeviceGray());
    case Space::CMYK: return Owned<ColorSpaceObject>(CGColorSpaceCreateDeviceCMYK());
    case Space::None: break;
  }
  return nullptr;
}

// The data pointer is null, so the context provides its own memory, and a bytesPerRow of 0 leaves
// the row length to it. A refused layout comes back as an empty Owned, which the tests compare
// with nullptr.
Owned<ContextObject> bitmap(Space space, size_t bits, CGBitmapInfo info, size_t width = 10, size_t height = 4,
                            size_t bytesPerRow = 0) {
  // The local reference to the space ends when the helper returns, so a context that still reports
  // its colour space later cannot be leaning on this one.
  auto s = spaceFor(space);
  return Owned<ContextObject>(CGBitmapContextCreate(nullptr, width, height, bits, bytesPerRow, s.get(), info));
}

}  // namespace

TEST(CGBitmap, AcceptedLayoutsAreBackedAndPaintable) {
  struct Row {
    Space space;
    size_t bits;
    // The low values are CG's alpha placement: 0 none, 1 premultiplied last, 2 premultiplied
    // first, 5 and 6 a skipped last or first component, 7 alpha only. Adding 256 sets the float
    // flag, which the 32-bit rows carry.
    CGBitmapInfo info;
    size_t bytesPerPixel;
    QImage::Format format;
  } rows[] = {
      {Space::RGB, 8, 1, 4, QImage::Format_RGBA8888_Premultiplied},
      {Space::RGB, 8, 2, 4, QImage::Format_ARGB32_Premultiplied},
      {Space::RGB, 8, 5, 4, QImage::Format_RGBX8888},
      {Space::RGB, 8, 6, 4, QImage::Format_RGB32},
      {Space::RGB, 16, 1, 8, QImage::Format_RGBA64_Premultiplied},
      {Space::RGB, 16, 5, 8, QImage::Format_RGBX64},
      {Space::RGB, 32, 1 + 256, 16, QImage::Format_RGBA32FPx4_Premultiplied},
      {Space::RGB, 32, 5 + 256, 16, QImage::Format_RGBX32FPx4},
      {Space::RGB, 5, 6, 2, QImage::Format_RGB555},
      {Space::Grey, 8, 0, 1, QImage::Format_Grayscale8},
      {Space::Grey, 8, 7, 1, QImage::Format_Alpha8},
      {Space::Grey, 16, 0, 2, QImage::Format_Grayscale16},
      {Space::CMYK, 8, 0, 4, QImage::Format_RGB32},
      {Space::None, 8, 7, 1, QImage::Format_Alpha8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "bits " << row.bits << " info " << row.info);
    auto c = bitmap(row.space, row.bits, row.info);
    ASSERT_NE(c, nullptr);
    // With no row length asked for, rows come out tightly declared: 10 pixels of 4 bytes give 40,
    // and 10 grey pixels give 10 even though a QImage pads such a row to 12.
    EXPECT_EQ(CGBitmapContextGetBytesPerRow(c.get()), 10 * row.bytesPerPixel);
    EXPECT_EQ(CGBitmapContextGetBitsPerPixel(c.get()), 8 * row.bytesPerPixel);
    EXPECT_EQ(CGBitmapContextGetBitmapInfo(c.get()), row.info);
    const QImage pixels = CGBitmapContextGetQImage(c.get());
    EXPECT_EQ(pixels.format(), row.format);
    // Read at 64 bits so that a small nonzero value in a deep layout is not rounded away. OR-ing
    // the three components gives 0 just when all of them are 0.
    const QRgba64 first = pixels.pixelColor(3, 2).rgba64();
    EXPECT_EQ(first.red() | first.green() | first.blue(), 0) << "starts black";
    if (pixels.hasAlphaChannel()) {
      EXPECT_EQ(first.alpha(), 0) << "and transparent";
    }
    // Painting white reaches the pixels, whatever the layout.
    CGContextSetRGBFillColor(c.get(), 1, 1, 1, 1);
    CGContextFillRect(c.get(), CGRectMake(0, 0, 10, 4));
    // The image is fetched again after the fill; the one taken above is not relied on to show
    // later painting. Alpha8 holds no colour, so there the paint can be seen in the alpha alone.
    const QColor painted = CGBitmapContextGetQImage(c.get()).pixelColor(5, 2);
    if (row.format == QImage::Format_Alpha8)
      EXPECT_EQ(painted.alpha(), 255);
    else
      EXPECT_EQ(painted.red(), 255);
  }
}

// Rows that differ from an accepted layout by depth, info, space or size. A row length of 39 is
// one byte short of 10 pixels at 4 bytes. The large sizes must be refused before allocation:
// 540,000,000 rows padded to 4 bytes make 2,160,000,000, past the signed 32-bit maximum of
// 2,147,483,647, although the declared bytes would fit.
TEST(CGBitmap, RefusedLayoutsAndSizesGiveNull) {
  struct Row {
    const char* name;
    Space space;
    size_t bits;
    CGBitmapInfo info;
    size_t width, height, bytesPerRow;
  } rows[] = {
      {"RGB 8 without alpha", Space::RGB, 8, 0, 10, 4, 0},
      {"RGB 8 straight alpha", Space::RGB, 8, 3, 10, 4, 0},
      {"RGB 16 premultiplied first", Space::RGB, 16, 2, 10, 4, 0},
      {"RGB 32 without the float flag", Space::RGB, 32, 1, 10, 4, 0},
      {"RGB 8 with the float flag", Space::RGB, 8, 1 + 256, 10, 4, 0},
      {"grey 8 with alpha", Space::Grey, 8, 1, 10, 4, 0},
      {"grey 16 alpha only", Space::Grey, 16, 7, 10, 4, 0},
      {"CMYK with alpha", Space::CMYK, 8, 1, 10, 4, 0},
      {"no space, not alpha only", Space::None, 8, 1, 10, 4, 0},
      {"zero width", Space::RGB, 8, 1, 0, 4, 0},
      {"zero height", Space::RGB, 8, 1, 10, 0, 0},
      {"rows too short", Space::RGB, 8, 1, 10, 4, 39},
      {"a negative width passed on", Space::RGB, 8, 1, size_t(-1), 4, 0},
      {"30000 x 30000 at 16 bits (7 GB)", Space::RGB, 16, 5, 30000, 30000, 0},
      {"30000 x 30000 at 8 bits (3.6 GB)", Space::RGB, 8, 5, 30000, 30000, 0},
      {"rows whose product overflows", Space::RGB, 8, 5, 10, size_t(1) << 40, 0},
      // 540 MB declared, but the backing pads each 1-byte row to 4 (2.16 GB).
      {"a 1-pixel-wide grey column of 540 million rows", Space::Grey, 8, 0, 1, 540000000, 0},
  };
  for (const Row& row : rows) {
    auto c = bitmap(row.space, row.bits, row.info, row.width, row.height, row.bytesPerRow);
    EXPECT_EQ(c, nullptr) << row.name;
  }
}

TEST(CGBitmap, LongerRowsAreDeclaredAsGiven) {
  // The pixels need 40 bytes a row, so 64 leaves 24 spare bytes that the context must still report
  // as part of the row.
  auto c = bitmap(Space::RGB, 8, 1, 10, 4, 64);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CGBitmapContextGetBytesPerRow(c.get()), 64u);
}

TEST(CGBitmap, AnImageIsASnapshot) {
  auto c = cgtest::rgbaBitmap(4, 4);
  CGContextSetRGBFillColor(c.get(), 1, 0, 0, 1);
  CGContextFillRect(c.get(), CGRectMake(0, 0, 4, 4));
  // Taken between the two fills: the image has to stay red while the context goes on to blue, so
  // later drawing must not write into pixels the image shares.
  Owned<ImageObject> image(CGBitmapContextCreateImage(c.get()));
  CGContextSetRGBFillColor(c.get(), 0, 0, 1, 1);
  CGContextFillRect(c.get(), CGRectMake(0, 0, 4, 4));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels().pixelColor(1, 1), QColor(255, 0, 0));
  EXPECT_EQ(cgtest::pixelUp(c.get(), 1, 1), QColor(0, 0, 255));
  EXPECT_EQ(CGImageGetWidth(image.get()), 4u);
  EXPECT_EQ(CGImageGetAlphaInfo(image.get()), kCGImageAlphaPremultipliedLast);
  EXPECT_EQ(CGImageGetColorSpace(image.get())->model(), kCGColorSpaceModelRGB);
}

TEST(CGBitmap, TheFinalImageTakesThePixelsAndEndsDrawing) {
  auto c = cgtest::rgbaBitmap(4, 4);
  CGContextSetRGBFillColor(c.get(), 1, 0, 0, 1);
  CGContextFillRect(c.get(), CGRectMake(0, 0, 4, 4));
  Owned<ImageObject> image(CGBitmapContextCreateFinalImage(c.get()));
  ASSERT_NE(image, nullptr);
  // Drawing after the final image is allowed but must have no effect, since the pixels now belong
  // to the image. A blue pixel below would mean the context still wrote into them, and further
  // image requests give null.
  CGContextSetRGBFillColor(c.get(), 0, 0, 1, 1);
  CGContextFillRect(c.get(), CGRectMake(0, 0, 4, 4));
  EXPECT_EQ(image->pixels().pixelColor(1, 1), QColor(255, 0, 0));
  EXPECT_EQ(CGImageGetWidth(image.get()), 4u);
  EXPECT_EQ(CGImageGetAlphaInfo(image.get()), kCGImageAlphaPremultipliedLast);
  EXPECT_EQ(CGBitmapContextCreateFinalImage(c.get()), nullptr);
  EXPECT_EQ(CGBitmapContextCreateImage(c.get()), nullptr);
}

// A context over some other paint device has no bitmap to hand out: image requests and the colour
// space give null and the width gives 0. A null context is answered with 0 too.
TEST(CGBitmap, OtherContextsHaveNoBitmap) {
  QImage device(8, 8, QImage::Format_ARGB32_Premultiplied);
  Owned<ContextObject> c(CGContextCreateWithPaintDevice(&device));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CGBitmapContextCreateImage(c.get()), nullptr);
  EXPECT_EQ(CGBitmapContextCreateFinalImage(c.get()), nullptr);
  EXPECT_EQ(CGBitmapContextGetWidth(c.get()), 0u);
  EXPECT_EQ(CGBitmapContextGetColorSpace(c.get()), nullptr);
  EXPECT_EQ(CGBitmapContextGetBitsPerComponent(nullptr), 0u);
}

// Fresh bitmaps read 0 in every byte, padding included, with Qt's own rows
// (4-byte aligned), whether their memory is small or large, and again when
// a bitmap of the same size was drawn and freed just before.
TEST(CGBitmap, FreshBitmapsReadZeroInEveryByteAtEverySize) {
  struct Row {
    const char* name;
    Space space;
    size_t bits;
    CGBitmapInfo info;
    // The sizes straddle 1 MiB: 511 × 512 × 4 is 1,046,528 bytes, just under it, and 512 × 512 × 4
    // is 1,048,576, exactly it. Small and large blocks may come from different kinds of
    // allocation, and both must start zeroed.
    size_t width, height;
    QImage::Format format;
  } rows[] = {
      {"one grey pixel (a padded row)", Space::Grey, 8, 0, 1, 1, QImage::Format_Grayscale8},
      {"odd grey rows", Space::Grey, 8, 0, 513, 7, QImage::Format_Grayscale8},
      {"small RGBA", Space::RGB, 8, 1, 10, 4, QImage::Format_RGBA8888_Premultiplied},
      {"just under 1 MiB", Space::RGB, 8, 5, 511, 512, QImage::Format_RGBX8888},
      {"1 MiB", Space::RGB, 8, 1, 512, 512, QImage::Format_RGBA8888_Premultiplied},
      {"16-bit, odd size", Space::RGB, 16, 1, 333, 555, QImage::Format_RGBA64_Premultiplied},
      {"float", Space::RGB, 32, 1 + 256, 300, 300, QImage::Format_RGBA32FPx4_Premultiplied},
      {"a 12 MP photo", Space::RGB, 8, 5, 4000, 3000, QImage::Format_RGBX8888},
  };
  for (const Row& row : rows)
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(testing::Message() << row.name << (round ? ", after one was drawn" : ""));
      auto c = bitmap(row.space, row.bits, row.info, row.width, row.height);
      ASSERT_NE(c, nullptr);
      // Peeking gives a reference to the context's own image, so the bytes inspected are the real
      // backing, padding included, and not those of a converted copy.
      const QImage& pixels = CGBitmapContextPeekQImage(c.get());
      ASSERT_EQ(pixels.format(), row.format);
      // A plain QImage of the same size sets the expected stride: 513 grey pixels pad to 516
      // bytes, so the 7 rows hold 3612 bytes and all of them are counted below.
      EXPECT_EQ(pixels.bytesPerLine(), QImage(int(row.width), int(row.height), row.format).bytesPerLine());
      EXPECT_EQ(reinterpret_cast<uintptr_t>(pixels.constBits()) % 4, 0u);
      const uchar* bytes = pixels.constBits();
      const auto size = size_t(pixels.sizeInBytes());
      EXPECT_EQ(std::count(bytes, bytes + size, uchar(0)), std::ptrdiff_t(size));
      // Fills the bitmap with white before it is freed, so that a second round handed the same
      // memory without clearing would show nonzero bytes.
      CGContextSetRGBFillColor(c.get(), 1, 1, 1, 1);
      CGContextFillRect(c.get(), CGRectMake(0, 0, CGFloat(row.width), CGFloat(row.height)));
    }
}

// The image given at the end holds the bitmap's own pixels for as long as
// it, or any copy of its pixels, lives; the bitmap's memory goes with the
// last of them.
TEST(CGBitmap, TheFinalImageKeepsThePixelsAfterTheContextGoes) {
  // One small and one large backing: 4 × 600 × 4 is 9,600 bytes and 2000 × 600 × 4 is 4,800,000,
  // so both ways of holding memory are released through the image.
  for (size_t width : {size_t(4), size_t(2000)}) {
    SCOPED_TRACE(width);
    auto c = cgtest::rgbaBitmap(int(width), 600);
    CGContextSetRGBFillColor(c.get(), 1, 0, 0, 1);
    CGContextFillRect(c.get(), CGRectMake(0, 0, CGFloat(width), 600));
    // The address is noted before the handover, because the context has no pixels to peek at
    // afterwards.
    const uchar* drawn = CGBitmapContextPeekQImage(c.get()).constBits();
    Owned<ImageObject> image(CGBitmapContextCreateFinalImage(c.get()));
    c.reset();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels().constBits(), drawn) << "not copied";
    // This QImage shares the pixels. Once the context and the image object are both gone it is
    // their last holder, and the reads at opposite corners need the memory to be still there.
    const QImage kept = image->pixels();
    image.reset();
    EXPECT_EQ(kept.pixelColor(int(width) - 1, 599), QColor(255, 0, 0));
    EXPECT_EQ(kept.pixelColor(0, 0), QColor(255, 0, 0));
  }
}

// An image stands for itself drawn into a fresh bitmap: the same bytes
// and layout as the draw gives, for bitmaps with and without alpha, over
// the image's own pixels; the bitmap is left untouched.
TEST(CGBitmap, AnImageFromDrawnHasTheBytesOfTheDraw) {
  QImage source(7, 5, QImage::Format_RGBA8888_Premultiplied);
  // Alpha falls from 255 in the top row to 55 in the last, so the bitmap with alpha and the one
  // without must give different results, and a skipped flattening would show.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) source.setPixelColor(x, y, QColor(40 * x, 50 * y, 200, 255 - 50 * y));
  for (CGBitmapInfo info : {CGBitmapInfo(1), CGBitmapInfo(5)}) {
    SCOPED_TRACE(info);
    Owned<ImageObject> image(CGImageCreateWithQImage(source));
    auto drawn = bitmap(Space::RGB, 8, info, 7, 5, 64);
    CGContextDrawImage(drawn.get(), CGRectMake(0, 0, 7, 5), image.get());
    Owned<ImageObject> want(CGBitmapContextCreateFinalImage(drawn.get()));

    auto fresh = bitmap(Space::RGB, 8, info, 7, 5, 64);
    // The image is handed over with its reference, so nothing here releases it. source.copy()
    // gives it pixels of its own: the call may rework them in place, and source is needed
    // unchanged for the next info value.
    Owned<ImageObject> got(CGBitmapContextCreateImageFromDrawn(fresh.get(), CGImageCreateWithQImage(source.copy())));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(CGImageGetBytesPerRow(got.get()), 64u);
    EXPECT_EQ(CGImageGetBitmapInfo(got.get()), info);
    EXPECT_EQ(CGImageGetColorSpace(got.get()), CGBitmapContextGetColorSpace(fresh.get()));
    ASSERT_EQ(got->pixels().format(), want->pixels().format());
    // Compared row by row over 7 × 4 = 28 bytes, because the stride and the padding behind the
    // pixels need not agree between the two images.
    for (int y = 0; y < 5; ++y)
      EXPECT_EQ(std::memcmp(got->pixels().constScanLine(y), want->pixels().constScanLine(y), 7 * 4), 0) << "row " << y;
    const QImage& own = CGBitmapContextPeekQImage(fresh.get());
    EXPECT_EQ(std::count(own.constBits(), own.constBits() + own.sizeInBytes(), uchar(0)), own.sizeInBytes());
  }
}

TEST(CGBitmap, AnImageFromDrawnSharesOrRefuses) {
  QImage source(10, 4, QImage::Format_RGBA8888_Premultiplied);
  source.fill(QColor(0, 128, 255));
  ImageObject* image = CGImageCreateWithQImage(source);
  // Noted before the call, which takes the image over; afterwards the address can be compared
  // without touching an object given away.
  const uchar* bits = image->pixels().constBits();
  auto c = bitmap(Space::RGB, 8, 1, 10, 4);
  Owned<ImageObject> made(CGBitmapContextCreateImageFromDrawn(c.get(), image));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->pixels().constBits(), bits) << "not copied";

  struct Row {
    const char* name;
    Space space;
    CGBitmapInfo info;
    QImage pixels;
  } rows[] = {
      {"another size", Space::RGB, 1, source.copy(0, 0, 10, 3)},
      {"straight alpha", Space::RGB, 1, source.convertToFormat(QImage::Format_RGBA8888)},
      {"ARGB order", Space::RGB, 1, source.convertToFormat(QImage::Format_ARGB32_Premultiplied)},
      {"a grey bitmap", Space::Grey, 0, source},
      {"a bitmap in ARGB order", Space::RGB, 2, source},
  };
  // The source would suit an RGB bitmap with info 1, so each row breaks one thing: the size, the
  // alpha kind or the byte order of either side. The image is given up on refusal as well, which
  // is why no release follows.
  for (const Row& row : rows) {
    auto target = bitmap(row.space, 8, row.info, 10, 4);
    ASSERT_NE(target, nullptr) << row.name;
    EXPECT_EQ(CGBitmapContextCreateImageFromDrawn(target.get(), CGImageCreateWithQImage(row.pixels)), nullptr)
        << row.name;
  }
  EXPECT_EQ(CGBitmapContextCreateImageFromDrawn(c.get(), nullptr), nullptr);
  QImage device(10, 4, QImage::Format_RGBX8888);
  Owned<ContextObject> painter(CGContextCreateWithPaintDevice(&device));
  EXPECT_EQ(CGBitmapContextCreateImageFromDrawn(painter.get(), CGImageCreateWithQImage(source)), nullptr)
      << "not a bitmap";
  // Taking the final image leaves c without pixels, so even a source that matched it before is now
  // refused.
  Owned<ImageObject> final(CGBitmapContextCreateFinalImage(c.get()));
  EXPECT_EQ(CGBitmapContextCreateImageFromDrawn(c.get(), CGImageCreateWithQImage(source)), nullptr) << "pixels taken";
}

// A context never draws into memory of the caller's: it is refused and
// the bytes stay as they were.
TEST(CGBitmap, CallersMemoryIsRefusedAndLeftAsItIs) {
  // 160 bytes, exactly what 4 rows of 40 need, in a layout accepted elsewhere with null data. That
  // leaves the caller's pointer as the reason for the refusal, and the 0xAB filling shows any
  // stray write.
  std::vector<uint8_t> memory(10 * 4 * 4, 0xAB);
  auto s = spaceFor(Space::RGB);
  EXPECT_EQ(CGBitmapContextCreate(memory.data(), 10, 4, 8, 40, s.get(), 1), nullptr);
  EXPECT_EQ(std::count(memory.begin(), memory.end(), uint8_t(0xAB)), std::ptrdiff_t(memory.size()));
}
