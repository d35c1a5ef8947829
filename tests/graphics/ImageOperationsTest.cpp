// The redrawing operations of the drawing layer's image and its picture
// conversions, on images whose corners tell them apart.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "graphics/context.h"
#include "graphics/image.h"
#include "graphics/imageProperties.h"
#include "platform/framework/Exceptions.h"

using namespace CoreGraphics;
namespace cg = coregraphics;

namespace {

// The values index kCornerColours, so both lists have to keep the same order.
enum Corner { kRed, kGreen, kBlue, kYellow };
const QColor kCornerColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// Red top left, green top right, blue bottom left, yellow bottom right;
// corners of a quarter of each side, grey (transparent with alpha) between.
QImage cornerPixels(int width, int height, bool alpha) {
  // The pixel format decides whether the image made from these pixels has alpha, so the flag picks
  // the format as well as the fill.
  QImage pixels(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
  pixels.fill(alpha ? QColor(128, 128, 128, 0) : QColor(128, 128, 128));
  // Small pictures still get one pixel per corner: 4 by 3 gives w = 4 / 4 = 1 and h = max(1, 3 / 4
  // = 0) = 1, while 40 by 30 gives corners of 10 by 7.
  const int w = std::max(1, width / 4), h = std::max(1, height / 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool left = x < w, right = x >= width - w, top = y < h, bottom = y >= height - h;
      if (top && left) pixels.setPixelColor(x, y, Qt::red);
      if (top && right) pixels.setPixelColor(x, y, Qt::green);
      if (bottom && left) pixels.setPixelColor(x, y, Qt::blue);
      if (bottom && right) pixels.setPixelColor(x, y, Qt::yellow);
    }
  return pixels;
}

// The image starts with no properties; a test that needs them attaches them itself.
imagePtr imageOf(const QImage& pixels) { return std::make_shared<image>(cg::CGImageCreateWithQImage(pixels), false); }

// The orientation is stored twice, at the top level and in the TIFF dictionary, which Tiff(true)
// creates here. ApplyOrientation has to bring both into line, and a test can only see that if both
// were set.
imagePtr orientedImage(int width, int height, int32_t orientation) {
  imagePtr img = imageOf(cornerPixels(width, height, false));
  img->properties = std::make_shared<imageProperties>();
  img->properties->setOrientation(orientation);
  img->properties->Tiff(true)->setOrientation(orientation);
  return img;
}

// Coordinates count from the top left pixel, as QImage does, whatever the direction of the drawing
// calls.
QColor at(const imagePtr& img, int x, int y) { return cg::CGImageGetQImage(img->imageRef()).pixelColor(x, y); }

// Redrawing may blend neighbouring pixels or shift a colour slightly, so each channel may be off
// by up to 39. The corner colours differ from each other by 255 in at least one channel and can't
// be confused. Alpha is not compared.
bool looksLike(const QColor& actual, const QColor& expected) {
  return std::abs(actual.red() - expected.red()) < 40 && std::abs(actual.green() - expected.green()) < 40 &&
         std::abs(actual.blue() - expected.blue()) < 40;
}

// The corner colours top left, top right, bottom left, bottom right.
void expectCorners(const imagePtr& img, Corner topLeft, Corner topRight, Corner bottomLeft, Corner bottomRight,
                   int inset = 0) {
  // The inset moves all four samples towards the centre, away from edges that resampling may have
  // blended. A 40 by 30 image with inset 2 is read at x 2 and 37 and y 2 and 27.
  const int right = img->Width() - 1 - inset, bottom = img->Height() - 1 - inset;
  EXPECT_TRUE(looksLike(at(img, inset, inset), kCornerColours[topLeft])) << "top left";
  EXPECT_TRUE(looksLike(at(img, right, inset), kCornerColours[topRight])) << "top right";
  EXPECT_TRUE(looksLike(at(img, inset, bottom), kCornerColours[bottomLeft])) << "bottom left";
  EXPECT_TRUE(looksLike(at(img, right, bottom), kCornerColours[bottomRight])) << "bottom right";
}

}  // namespace

TEST(ImageRotate, QuarterTurnsExchangeTheSidesInEitherDirection) {
  // The sides differ, so a quarter turn that failed to exchange them would show in the size.
  imagePtr source = imageOf(cornerPixels(40, 30, false));
  struct Case {
    int32_t degrees;
    int32_t width, height;
  } cases[] = {{90, 30, 40},  {-90, 30, 40},  {270, 30, 40}, {-270, 30, 40}, {450, 30, 40},
               {180, 40, 30}, {-180, 40, 30}, {0, 40, 30},   {45, 40, 30},   {360, 40, 30}};
  // Only odd multiples of 90 exchange the sides: 450 is a full turn plus 90 and gives 30 by 40,
  // whereas 45 keeps the canvas at 40 by 30 and does not grow it to hold the tilted picture.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    imagePtr turned = source->rotate(c.degrees);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->Width(), c.width);
    EXPECT_EQ(turned->Height(), c.height);
    EXPECT_FALSE(turned->properties);
  }
  // Counter-clockwise: the top right corner comes to the top left.
  expectCorners(source->rotate(90), kGreen, kYellow, kRed, kBlue, 2);
  // Three quarters of a turn one way is one quarter the other way, so the corners must match those
  // for 90.
  expectCorners(source->rotate(-270), kGreen, kYellow, kRed, kBlue, 2);
  // A half turn swaps the corners diagonally: yellow from the bottom right comes to the top left.
  expectCorners(source->rotate(180), kYellow, kBlue, kGreen, kRed, 2);
}

TEST(ImageRotate, UncoveredCornersAreClearedByAlpha) {
  // The canvas stays 40 by 30, so the tilted picture misses its corners. Pixel (0, 0) lies 20 left
  // of and 15 above the centre, which is 35 / 1.414 = 24.7 along one of the turned axes, beyond
  // the picture's half width of 20.
  imagePtr opaque = imageOf(cornerPixels(40, 30, false))->rotate(45);
  ASSERT_TRUE(opaque);
  EXPECT_FALSE(opaque->hasAlpha());
  // Without alpha there is no transparent value to clear to, so the uncovered part reads as black.
  EXPECT_EQ(at(opaque, 0, 0).rgb(), QColor(0, 0, 0).rgb());
  imagePtr clear = imageOf(cornerPixels(40, 30, true))->rotate(45);
  ASSERT_TRUE(clear);
  EXPECT_TRUE(clear->hasAlpha());
  // With alpha the same pixel has to stay fully transparent.
  EXPECT_EQ(at(clear, 0, 0).alpha(), 0);
}

TEST(ImageApplyOrientation, EveryOrientationDrawsThePictureUpright) {
  struct Case {
    int32_t orientation;
    int32_t width, height;
    Corner topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {2, 4, 3, kGreen, kRed, kYellow, kBlue},  {3, 4, 3, kYellow, kBlue, kGreen, kRed},
      {4, 4, 3, kBlue, kYellow, kRed, kGreen},  {5, 3, 4, kRed, kBlue, kGreen, kYellow},
      {6, 3, 4, kBlue, kRed, kYellow, kGreen},  {7, 3, 4, kYellow, kGreen, kBlue, kRed},
      {8, 3, 4, kGreen, kYellow, kRed, kBlue},  {9, 4, 3, kRed, kGreen, kBlue, kYellow},
      {12, 4, 3, kRed, kGreen, kBlue, kYellow},
  };
  // Orientations 5 to 8 exchange the sides, 2 to 4 keep them. For 6 the stored picture needs a
  // quarter turn clockwise, so blue from the bottom left arrives at the top left and red moves to
  // the top right. Values above 8 leave the corners where they are, but the result is still marked
  // upright.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    // At 4 by 3 each corner is a single pixel, so being off by one row or column in the mapping
    // shows at once; that is why no inset is used.
    imagePtr source = orientedImage(4, 3, c.orientation);
    imagePtr upright = source->ApplyOrientation();
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->Width(), c.width);
    EXPECT_EQ(upright->Height(), c.height);
    expectCorners(upright, c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
    ASSERT_TRUE(upright->properties);
    // The result must be marked 1 in both places, or a reader that honours the mark would turn the
    // picture a second time.
    EXPECT_EQ(upright->properties->Orientation(), 1);
    EXPECT_EQ(upright->properties->Tiff(false)->Orientation(), 1);
    // The source keeps its own marks, which shows that the result works on a copy of the
    // properties.
    EXPECT_EQ(source->properties->Orientation(), c.orientation);
    EXPECT_EQ(source->properties->Tiff(false)->Orientation(), c.orientation);
  }
}

TEST(ImageApplyOrientation, UprightOrUnmarkedImagesAreCloned) {
  // Values below 2 need no redrawing. The mark is then carried over as it is, so even -3 is not
  // corrected to 1.
  for (int32_t orientation : {1, 0, -3}) {
    SCOPED_TRACE(orientation);
    imagePtr source = orientedImage(4, 3, orientation);
    imagePtr same = source->ApplyOrientation();
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Width(), 4);
    expectCorners(same, kRed, kGreen, kBlue, kYellow);
    EXPECT_EQ(same->properties->Orientation(), orientation);
  }
  // Without properties there is no orientation to apply; the caller still gets a new image with a
  // handle of its own, not the same one back.
  imagePtr bare = imageOf(cornerPixels(4, 3, false));
  imagePtr copy = bare->ApplyOrientation();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->properties);
  EXPECT_NE(copy->Handle(), bare->Handle());
}

TEST(ImageApplyOrientation, ABitmapPastTheLimitGivesNil) {
  // At 4 bytes a pixel the bitmap would take 30000 * 20000 * 4 = 2,400,000,000 bytes, more than a
  // signed 32-bit integer can hold.
  cg::ImageLayout layout;
  layout.width = 30000;
  layout.height = 20000;
  layout.bitsPerComponent = 8;
  layout.bitsPerPixel = 32;
  layout.bytesPerRow = 30000 * 4;
  layout.bitmapInfo = cg::kCGImageAlphaNoneSkipLast;
  cg::CGColorSpaceRef space = cg::CGColorSpaceCreateDeviceRGB();
  // Only the layout claims the large size; the pixels behind it are 1 by 1, so the test itself
  // needs hardly any memory.
  auto huge = std::make_shared<image>(new cg::ImageObject(QImage(1, 1, QImage::Format_RGBX8888), layout, space), false);
  cg::CGColorSpaceRelease(space);
  huge->properties = std::make_shared<imageProperties>();
  // Orientation 6 forces a redraw. With 1 the image would merely be cloned and no large bitmap
  // would be asked for.
  huge->properties->setOrientation(6);
  EXPECT_EQ(huge->ApplyOrientation(), nullptr);
}

TEST(ImageRedrawing, SetSizeGreyCopyCropAndFlip) {
  imagePtr source = imageOf(cornerPixels(64, 48, false));
  source->properties = std::make_shared<imageProperties>();
  source->properties->setOrientation(1);
  {
    SCOPED_TRACE("setSize squeezes the whole picture and keeps a copy of the properties");
    // From 64 by 48 to 32 by 32 the two sides shrink by different factors, so the corners of 16 by
    // 12 become 8 by 8. All four must remain, which rules out cropping or letterboxing.
    imagePtr squeezed = source->setSize(32, 32, 16);
    ASSERT_TRUE(squeezed);
    EXPECT_EQ(squeezed->Width(), 32);
    EXPECT_EQ(squeezed->Height(), 32);
    EXPECT_EQ(cg::CGImageGetBitsPerComponent(squeezed->imageRef()), 16u);
    expectCorners(squeezed, kRed, kGreen, kBlue, kYellow, 1);
    ASSERT_TRUE(squeezed->properties);
    // A different handle proves a copy, so later changes to one image's properties don't reach the
    // other.
    EXPECT_NE(squeezed->properties->Handle(), source->properties->Handle());
    // An empty target size gives a null pointer, not an image without pixels.
    EXPECT_EQ(source->setSize(0, 32, 16), nullptr);
  }
  {
    SCOPED_TRACE("grey copies are opaque over white");
    // The middle of this picture is fully transparent grey, so over white it has to come out as
    // 255, while the opaque red corner stays clearly darker.
    imagePtr grey = imageOf(cornerPixels(16, 16, true))->createGrayScaleCopy();
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->AlphaInfo(), RAWCoreGraphics::kCGImageAlphaNone);
    EXPECT_EQ(at(grey, 8, 8).red(), 255);
    EXPECT_LT(at(grey, 0, 0).red(), 200);
    // Here the image object exists but its handle is null, and the grey copy raises instead of
    // returning null.
    auto empty = std::make_shared<image>(nullptr, false);
    EXPECT_THROW(empty->createGrayScaleCopy(), framework::NilObjectException);
  }
  {
    SCOPED_TRACE("crops");
    // The cut of 10 by 8 lies inside the red corner of 16 by 12, which also shows that the
    // rectangle is measured from the top left.
    imagePtr part = source->createWithImageInRect(makeRect(0, 0, 10, 8));
    EXPECT_EQ(part->Width(), 10);
    EXPECT_EQ(part->Height(), 8);
    EXPECT_TRUE(looksLike(at(part, 1, 1), Qt::red));
    ASSERT_TRUE(part->properties);
    // A rectangle wholly outside the 64 by 48 picture still gives an image object, but one with a
    // null handle and no size. Callers have to test the handle, not the pointer.
    imagePtr outside = source->createWithImageInRect(makeRect(100, 100, 10, 10));
    EXPECT_EQ(outside->Handle(), nullptr);
    EXPECT_EQ(outside->Width(), 0);
    EXPECT_EQ(outside->Height(), 0);
  }
  {
    SCOPED_TRACE("flips");
    imagePtr flipped = source->flipVertically();
    ASSERT_TRUE(flipped);
    expectCorners(flipped, kBlue, kYellow, kRed, kGreen, 1);
    // The source does have properties here, so flipping drops them, unlike setSize and cropping.
    EXPECT_FALSE(flipped->properties);
  }
}

TEST(ImageMasks, MasksComeFromGreyPixelsAndShowAsOpaqueGrey) {
  // A mask can only be taken from a grey image, so the coloured one goes through the grey copy
  // first.
  imagePtr grey = imageOf(cornerPixels(8, 6, true))->createGrayScaleCopy();
  imagePtr mask = grey->copyAsCGImageMask(false);
  ASSERT_TRUE(mask && mask->Handle());
  EXPECT_TRUE(mask->isMask());
  EXPECT_EQ(mask->Width(), 8);
  EXPECT_FALSE(mask->properties);
  imagePtr same = grey->copyAsCGImageMask(true);
  // The flag makes no difference to the pixels of the mask.
  EXPECT_EQ(cg::CGImageGetQImage(same->imageRef()), cg::CGImageGetQImage(mask->imageRef()));
  framework::ui::PicturePtr shown = mask->pictureValue();
  ASSERT_TRUE(shown);
  // The fourth value is transparency, the reverse of alpha: 0 is opaque. The middle pixel was
  // transparent, became white in the grey copy and shows as opaque white.
  EXPECT_EQ(shown->pixel(4, 3), framework::Color::rgb(255, 255, 255, 0));
  EXPECT_EQ(shown->pixel(0, 0).transparency(), 0);
  // Coloured pixels are refused with an image object whose handle is null, not with a null
  // pointer.
  imagePtr none = imageOf(cornerPixels(8, 6, true))->copyAsCGImageMask(false);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Handle(), nullptr);
  EXPECT_EQ(none->Width(), 0);
}

TEST(ImagePictures, PixelsRoundTripThroughFrameworkPictures) {
  imagePtr source = imageOf(cornerPixels(12, 8, true));
  framework::ui::PicturePtr picture = source->pictureValue();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 12);
  EXPECT_EQ(picture->pixel(0, 0), framework::Color::rgb(255, 0, 0, 0));
  // Transparency runs against alpha, so the clear middle of the picture reads 255 here and the
  // opaque corner above reads 0.
  EXPECT_EQ(picture->pixel(6, 4).transparency(), 255);
  imagePtr back = createCGImageFromVelaPicture(picture);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 12);
  EXPECT_FALSE(back->properties);
  // The comparison is exact, because nothing is resampled on the way there and back. (11, 7) is
  // the last pixel of a 12 by 8 picture, so a shift by a row or column would miss it.
  EXPECT_EQ(at(back, 11, 7), QColor(Qt::yellow));
  // Null passes through both conversions as null and raises nothing.
  EXPECT_EQ(createCGImageFromVelaPicture(nullptr), nullptr);
  EXPECT_EQ(std::make_shared<image>(nullptr, false)->pictureValue(), nullptr);
  EXPECT_EQ(picture->CopyOSHandle(5), nullptr);
}
