// The Core Image helpers: colours, mixes, the clamped blur's extent and
// the render into a drawing-layer image.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/CIContext.h"
#include "graphics/RAWCoreGraphics.h"
#include "images/CITools.h"
#include "images/photoEffectEngine.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coreimage/CIFilterMBS.h"
#include "platform/framework/Exceptions.h"
#include "tests/images/EffectTestSupport.h"

using namespace effects::testing;
using coreimage::CIImageMBS;
using coreimage::CIImageMBSPtr;

namespace {

// Returns an image of one colour. The CGImage is needed just until imageWithCGImage has returned,
// so the reference made here is released here and the caller has nothing but the shared pointer to
// care for.
CIImageMBSPtr solid(int width, int height, QColor colour) {
  QImage pixels(width, height, QImage::Format_RGBA8888);
  pixels.fill(colour);
  coregraphics::CGImageRef made = coregraphics::CGImageCreateWithQImage(pixels);
  CIImageMBSPtr image = CIImageMBS::imageWithCGImage(made);
  coregraphics::CGImageRelease(made);
  return image;
}

// The rectangle is {left, bottom, width, height} in the image's own coordinates. It may have
// fractions, which the result's extent keeps; the "half pixels" case below depends on that.
CIImageMBSPtr cropped(const CIImageMBSPtr& image, std::vector<float> rectangle) {
  coreimage::CIFilterMBSPtr crop = coreimage::CIFilterMBS::filterWithName("CICrop");
  crop->setImage("inputImage", image);
  crop->setVector("inputRectangle", std::move(rectangle));
  return crop->outputImage();
}

// A white veil fading out from the top left over black, cropped to the size.
CIImageMBSPtr veil(int width, int height) {
  // Core Image counts y upwards, so y = height is the top edge. For 97 by 61 the white starts at
  // (0, 61) and has faded out at the centre (48.5, 30.5); beyond that point the gradient stays
  // clear. A gradient has no bounds of its own, so it needs the crop to get an extent that can be
  // rendered.
  coreimage::CIFilterMBSPtr gradient = coreimage::CIFilterMBS::filterWithName("CILinearGradient");
  gradient->setColor("inputColor0", 1, 1, 1, 1);
  gradient->setColor("inputColor1", 1, 1, 1, 0);
  gradient->setVector("inputPoint0", {0, float(height)});
  gradient->setVector("inputPoint1", {float(width) / 2, float(height) / 2});
  return cropped(gradient->outputImage(), {0, 0, float(width), float(height)});
}

// The image drawn by a Core Image context into a fresh 8-bit bitmap of its
// extent, as the bitmap gives its pixels at the end.
coregraphics::CGImageRef drawnIntoBitmap(const CIImageMBSPtr& image, bool alpha) {
  coregraphics::CGColorSpaceRef space = coregraphics::CGColorSpaceCreateWithName("kCGColorSpaceGenericRGB");
  // The bitmap takes the whole part of the extent while the drawing below uses the exact size. An
  // extent of 100.5 by 80.25 gives a bitmap of 100 by 80 pixels.
  const coreimage::CGRectMBS extent = image->Extent();
  coregraphics::CGContextRef bitmap =
      RAWCoreGraphics::CGBitmapContextMake(int32_t(extent.Width), int32_t(extent.Height), space, 8, alpha);
  coregraphics::CGColorSpaceRelease(space);
  CIContextPtr context = CIContext::contextWithCGContext(bitmap, nullptr);
  context->drawImage(image, Mervane2015::NSMakeRect(0, 0, extent.Width, extent.Height));
  coregraphics::CGImageRef made = coregraphics::CGBitmapContextCreateFinalImage(bitmap);
  // The final image is taken while the drawing context still exists, and that context goes before
  // the bitmap it draws into. The caller owns the returned image and has to release it.
  context.reset();
  coregraphics::CGContextRelease(bitmap);
  return made;
}

}  // namespace

TEST(CITools, ColoursFromFrameworkColours) {
  struct Case {
    uint32_t colour;
    float red, green, blue, alpha;
  };
  // The top byte counts transparency, not opacity: 0x00 expects alpha 1 and 0xFF expects alpha 0.
  // So 0xFF6666, whose top byte is zero, is an opaque colour, and 0xFF000000 is clear black.
  const Case cases[] = {{0xFF6666, 1, 0.4f, 0.4f, 1},
                        {0xFF8000, 1, 128 / 255.0f, 0, 1},
                        {0xFF000000, 0, 0, 0, 0},
                        {0x00FFFFFF, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    coreimage::CIColorMBSPtr colour = CITools::CIColorFromColor(c.colour);
    EXPECT_FLOAT_EQ(colour->Red(), c.red);
    EXPECT_FLOAT_EQ(colour->Green(), c.green);
    EXPECT_FLOAT_EQ(colour->Blue(), c.blue);
    EXPECT_FLOAT_EQ(colour->Alpha(), c.alpha);
  }
}

TEST(CITools, BlendMixesInLinearLight) {
  // The amount is the share of the first image: 1 gives a, 0 gives b. In the floats index 0 is the
  // red and index 2 the blue of the first pixel.
  const CIImageMBSPtr a = solid(2, 2, QColor(255, 0, 0)), b = solid(2, 2, QColor(0, 0, 255));
  const std::vector<float> whole = renderFloats(CITools::Blend(a, b, 1)), none = renderFloats(CITools::Blend(a, b, 0));
  const std::vector<float> half = renderFloats(CITools::Blend(a, b, 0.5f));
  EXPECT_FLOAT_EQ(whole[0], 1);
  EXPECT_FLOAT_EQ(whole[2], 0);
  EXPECT_FLOAT_EQ(none[0], 0);
  EXPECT_FLOAT_EQ(none[2], 1);
  // 0 and 1 have the same value in linear and in encoded form, so the half mix is the case that
  // shows which of the two was averaged.
  EXPECT_FLOAT_EQ(half[0], 0.5f);
  EXPECT_FLOAT_EQ(half[2], 0.5f);
}

TEST(CITools, GreyScaleIsTheLuma) {
  const std::vector<float> grey = renderFloats(photoEffectEngine::grayScale(solid(2, 2, QColor(200, 100, 50))));
  const std::vector<float> colour = renderFloats(solid(2, 2, QColor(200, 100, 50)));
  // The weights apply to the linear floats, not to the 8-bit values, and add up to 1, so a grey
  // input would keep its value.
  const float luma = 0.2126f * colour[0] + 0.7152f * colour[1] + 0.0722f * colour[2];
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(grey[size_t(c)], luma, 1e-5);
}

TEST(CITools, TheBlurKeepsTheExtentFromTheOriginAndAConstantStaysConstant) {
  const CIImageMBSPtr image = solid(300, 200, QColor(10, 200, 90));
  const CIImageMBSPtr blurred = CITools::GausianBlur(image, 20);
  const coreimage::CGRectMBS e = blurred->Extent();
  EXPECT_EQ(e.Left, 0);
  EXPECT_EQ(e.Top, 0);
  EXPECT_EQ(e.Width, 300);
  EXPECT_EQ(e.Height, 200);
  const std::vector<float> before = renderFloats(image), after = renderFloats(blurred);
  // The step of 4 * 97 floats looks at every 97th pixel, 619 of the 60000, and i + 1 is its green.
  // Pixel 0 is a corner: a blur that took in the clear surroundings instead of the clamped edge
  // would lower the value there.
  for (size_t i = 0; i < after.size(); i += 4 * 97) EXPECT_NEAR(after[i + 1], before[i + 1], 1.0 / 255) << i;

  // An extent (10, 10, 300, 200) still crops at (0, 0, 300, 200).
  coreimage::CIFilterMBSPtr clamp = coreimage::CIFilterMBS::filterWithName("CIAffineClamp");
  // The clamp extends the edge pixels without limit. Cropping the bare 300 by 200 image at (10,
  // 10) would leave 290 by 190, as a crop cannot reach beyond its input.
  clamp->setImage("inputImage", image);
  coreimage::CIFilterMBSPtr crop = coreimage::CIFilterMBS::filterWithName("CICrop");
  crop->setImage("inputImage", clamp->outputImage());
  crop->setVector("inputRectangle", {10, 10, 300, 200});
  ASSERT_EQ(crop->outputImage()->Extent().Left, 10);
  const coreimage::CGRectMBS off = CITools::GausianBlur(crop->outputImage(), 2)->Extent();
  EXPECT_EQ(off.Left, 0);
  EXPECT_EQ(off.Top, 0);
  EXPECT_EQ(off.Width, 300);
  EXPECT_EQ(off.Height, 200);
  EXPECT_THROW(CITools::GausianBlur(nullptr, 2), framework::NilObjectException);
}

TEST(CITools, RendersTheExtentAtEightBitsWithOrWithoutAlpha) {
  const CIImageMBSPtr image = solid(300, 200, QColor(255, 0, 0, 128));
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha);
    CoreGraphics::imagePtr made = CITools::renderCGImage(image, alpha, alpha);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Width(), 300);
    EXPECT_EQ(made->Height(), 200);
    EXPECT_EQ(coregraphics::CGImageGetBitsPerComponent(made->imageRef()), 8u);
    EXPECT_EQ(made->AlphaInfo(),
              alpha ? RAWCoreGraphics::kCGImageAlphaPremultipliedLast : RAWCoreGraphics::kCGImageAlphaNoneSkipLast);
    // The source alpha of 128 comes through when alpha is kept; without it the fourth byte is
    // skipped and the pixel reads as opaque.
    EXPECT_EQ(pixelsOf(made).pixelColor(5, 5).alpha(), alpha ? 128 : 255);
  }
}

TEST(CITools, TheVeilIsWhiteAtTheTopLeftAndClearFromTheCentre) {
  const CIImageMBSPtr image = solid(64, 48, QColor(0, 0, 0));
  // The first gradient of veillingFlare, cropped to the image.
  coreimage::CIFilterMBSPtr gradient = coreimage::CIFilterMBS::filterWithName("CILinearGradient");
  gradient->setColor("inputColor0", 1, 1, 1, 1);
  gradient->setColor("inputColor1", 1, 1, 1, 0);
  // y = 48 is the top edge in Core Image, which is row 0 of the rendered pixels.
  gradient->setVector("inputPoint0", {0, 48});
  gradient->setVector("inputPoint1", {32, 24});
  coreimage::CIFilterMBSPtr crop = coreimage::CIFilterMBS::filterWithName("CICrop");
  crop->setImage("inputImage", gradient->outputImage());
  crop->setVector("inputRectangle", {0, 0, 64, 48});
  const QImage pixels = pixelsOf(CITools::renderCGImage(crop->outputImage(), true, false));
  // The corner pixel is not quite 255, because its centre lies half a pixel in from the corner.
  // Along the gradient that is (0.5 * 32 + 0.5 * 24) / 1600 = 0.0175 of the way, which leaves an
  // alpha of about 250.5.
  EXPECT_GE(pixels.pixelColor(0, 0).alpha(), 250);
  EXPECT_GE(pixels.pixelColor(0, 0).red(), 250);
  // The centre of this pixel is 1.27 of the way along the gradient, past its end, so the alpha is
  // exactly 0.
  EXPECT_EQ(pixels.pixelColor(40, 30).alpha(), 0);
  EXPECT_EQ(pixels.pixelColor(63, 47).alpha(), 0);
}

// The render gives the very bytes and layout of the image drawn into a
// bitmap of its extent: translucent, opaque, odd sizes and an extent that
// is not whole pixels.
TEST(CITools, TheRenderHasThePixelsOfTheImageDrawnIntoABitmap) {
  struct Case {
    const char* name;
    CIImageMBSPtr image;
  };
  const CoreGraphics::imagePtr source = photo(301, 199);
  const Case cases[] = {
      {"translucent", solid(64, 40, QColor(200, 90, 30, 100))},
      {"veil", veil(97, 61)},
      {"photo", CIImageMBS::imageWithCGImage(source->imageRef())},
      {"half pixels", cropped(CIImageMBS::imageWithCGImage(source->imageRef()), {0, 0, 100.5f, 80.25f})},
  };
  for (const Case& c : cases)
    for (bool alpha : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (alpha ? " with alpha" : " opaque"));
      coregraphics::CGImageRef expected = drawnIntoBitmap(c.image, alpha);
      CoreGraphics::imagePtr made = CITools::renderCGImage(c.image, alpha, false);
      ASSERT_TRUE(expected);
      ASSERT_TRUE(made);
      // This reference belongs to made and is not released here, unlike expected, which the helper
      // hands over.
      coregraphics::CGImageRef actual = made->imageRef();
      EXPECT_EQ(coregraphics::CGImageGetWidth(actual), coregraphics::CGImageGetWidth(expected));
      EXPECT_EQ(coregraphics::CGImageGetHeight(actual), coregraphics::CGImageGetHeight(expected));
      EXPECT_EQ(coregraphics::CGImageGetBytesPerRow(actual), coregraphics::CGImageGetBytesPerRow(expected));
      EXPECT_EQ(coregraphics::CGImageGetBitmapInfo(actual), coregraphics::CGImageGetBitmapInfo(expected));
      EXPECT_TRUE(corefoundation::CFEqual(coregraphics::CGImageGetColorSpace(actual),
                                          coregraphics::CGImageGetColorSpace(expected)));
      const QImage want = coregraphics::CGImageGetQImage(expected), got = coregraphics::CGImageGetQImage(actual);
      // Format and size have to agree before the rows are compared, since memcmp reads width * 4
      // bytes from both images. Padding after the last pixel of a row is left out of the
      // comparison.
      ASSERT_EQ(got.format(), want.format());
      ASSERT_EQ(got.size(), want.size());
      // Counts rows, not pixels: a row with one wrong byte adds 1.
      int differing = 0;
      for (int y = 0; y < want.height(); ++y)
        differing += std::memcmp(got.constScanLine(y), want.constScanLine(y), size_t(want.width()) * 4) != 0;
      EXPECT_EQ(differing, 0) << "rows differ";
      coregraphics::CGImageRelease(expected);
    }
}
