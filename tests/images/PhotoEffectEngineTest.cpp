// The photo effect engine: chains built without pixels, identities of the
// chains, grey stays grey, pattern widths scaled by the width, the oil
// paint's sizes, re-renders, determinism and the previews.
#include <gtest/gtest.h>

#include "images/CITools.h"
#include "images/photoEffectEngine.h"
#include "platform/coreimage/CIFilterImages.h"
#include "platform/coreimage/CoreImageRendering.h"
#include "platform/framework/Exceptions.h"
#include "tests/images/EffectTestSupport.h"

using namespace effects::testing;
using coreimage::CIImageMBS;
using coreimage::CIImageMBSPtr;
namespace pe = photoEffectEngine;

namespace {

CIImageMBSPtr ciImage(const CoreGraphics::imagePtr& image) { return CIImageMBS::imageWithCGImage(image->imageRef()); }

// A pixel passes as grey when red and green, and green and blue, differ by at most 1, which leaves
// room for rounding: (100, 101, 102) passes, (100, 102, 102) does not.
bool isGrey(const QImage& pixels) {
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) {
      const QColor c = pixels.pixelColor(x, y);
      if (std::abs(c.red() - c.green()) > 1 || std::abs(c.green() - c.blue()) > 1) return false;
    }
  return true;
}

// The pattern width of the first screen filter found under the image.
double screenWidth(const coreimage::CIImage* image) {
  if (auto* screen = dynamic_cast<const coreimage::ScreenImage*>(image)) return screen->settings().width;
  for (const coreimage::CIImage* input : image->inputs()) {
    // Depth first: an input's whole subtree is searched before the next input. A width of 0 means
    // that nothing was found, so the search goes on.
    const double width = screenWidth(input);
    if (width > 0) return width;
  }
  return 0;
}

}  // namespace

TEST(PhotoEffectEngine, BuildingChainsOnALargePhotoComputesNoPixels) {
  QImage pixels(4000, 3000, QImage::Format_RGBA8888);
  pixels.fill(QColor(120, 80, 40));
  auto large = std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(pixels), false);
  for (int32_t effect : {pe::kGlow, pe::kRetroPopArt}) {
    SCOPED_TRACE(effect);
    // The counters are shared by the whole program and earlier tests may have moved them, so the
    // checks compare with the values read here and not with 0.
    const long long before = coreimage::FilterImage::computed();
    const long long made = coreimage::FilterImage::made();
    CIImageMBSPtr graph = pe::effectGraph(large, effect);
    EXPECT_EQ(coreimage::FilterImage::computed(), before);
    // Guards against an empty success: a graph without filters would leave the computed count
    // alone as well. The extent below must be known without rendering the 12 million pixels.
    EXPECT_GT(coreimage::FilterImage::made(), made);
    EXPECT_EQ(graph->Extent().Width, 4000);
    EXPECT_EQ(graph->Extent().Height, 3000);
  }
}

TEST(PhotoEffectEngine, CombinedEffectsEqualTheirStages) {
  const CoreGraphics::imagePtr image = photo(40, 30);
  const CIImageMBSPtr source = ciImage(image);
  struct Case {
    int32_t effect;
    CIImageMBSPtr stages;
  };
  // The stages run from the inside out, so bleaching comes before the grey or sepia step. Both
  // sides start from the same photo, and the results are compared without tolerance.
  const Case cases[] = {
      {pe::kBleachedBlackAndWhite, pe::grayScale(pe::bleachPhoto(source))},
      {pe::kBleachedSepia, pe::sepia(pe::bleachPhoto(source))},
      {pe::kContrastBlackAndWhite, pe::grayScale(pe::highContrast(source))},
      {pe::kSummerGlow, pe::veillingFlare(pe::softFocusv5(source))},
      {pe::kBrighten, pe::brightenEffectv5(source)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    EXPECT_EQ(renderFloats(pe::effectGraph(image, c.effect)), renderFloats(c.stages));
  }
}

TEST(PhotoEffectEngine, GreyPhotosStayGreyAndLineArtIsAlwaysGrey) {
  const CoreGraphics::imagePtr grey = photo(32, 24, true), colour = photo(32, 24);
  EXPECT_TRUE(isGrey(pixelsOf(pe::processImage(grey, pe::kBleachedColor, false))));
  EXPECT_TRUE(isGrey(pixelsOf(pe::processImage(grey, pe::kHighContrast, false))));
  EXPECT_TRUE(isGrey(pixelsOf(pe::processImage(colour, pe::kLineArt, false))));
  // The counter-example: without it, an isGrey that accepted whatever it was given would pass the
  // checks above.
  EXPECT_FALSE(isGrey(pixelsOf(pe::processImage(colour, pe::kBleachedColor, false))));
}

TEST(PhotoEffectEngine, PatternWidthsScaleWithThePhotosWidth) {
  struct Case {
    int width;
    double halftone, dots;
  };
  // The widths grow in proportion to the photo's: 1280 / 640 = 2 turns dots of 5 into 10, and 320
  // gives 2.5, which is not rounded. The height stays 8, so the width alone decides.
  for (const Case& c : {Case{640, 3, 5}, Case{1280, 6, 10}, Case{320, 1.5, 2.5}}) {
    SCOPED_TRACE(c.width);
    const CoreGraphics::imagePtr image = photo(c.width, 8);
    // The graph is a temporary that lives to the end of the full expression, so the raw handle
    // must be used up inside it and not kept in a variable.
    EXPECT_DOUBLE_EQ(screenWidth(static_cast<coreimage::CIImage*>(pe::effectGraph(image, pe::kPoints)->Handle())),
                     c.dots);
    EXPECT_DOUBLE_EQ(screenWidth(static_cast<coreimage::CIImage*>(pe::effectGraph(image, pe::kRetroPopArt)->Handle())),
                     c.halftone);
  }
}

TEST(PhotoEffectEngine, OilPaintKeepsThePixelSize) {
  for (auto size : {std::pair<int, int>{1280, 960}, {320, 200}, {640, 640}}) {
    SCOPED_TRACE(size.first);
    CoreGraphics::imagePtr painted = pe::oilPaintFilter(photo(size.first, size.second));
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->Width(), size.first);
    EXPECT_EQ(painted->Height(), size.second);
  }
  EXPECT_THROW(pe::oilPaintFilter(nullptr), framework::NilObjectException);
}

TEST(PhotoEffectEngine, NumbersWithoutAnEffectReRenderThePhoto) {
  CoreGraphics::imagePtr image = photo(30, 20);
  // Set so that the null check below shows that the properties were dropped and not merely absent
  // from the start.
  image->properties = std::make_shared<CoreGraphics::imageProperties>();
  const QImage original = pixelsOf(image);
  for (int32_t effect : {0, -1, 19}) {
    SCOPED_TRACE(effect);
    CoreGraphics::imagePtr made = pe::processImage(image, effect, true);
    EXPECT_EQ(made->Width(), 30);
    EXPECT_EQ(made->Height(), 20);
    EXPECT_FALSE(made->hasAlpha());
    EXPECT_EQ(made->properties, nullptr);
    const QImage pixels = pixelsOf(made);
    for (int y = 0; y < 20; y += 7)
      for (int x = 0; x < 30; x += 7) EXPECT_EQ(pixels.pixelColor(x, y), original.pixelColor(x, y));
  }
}

TEST(PhotoEffectEngine, EveryEffectRendersTheSameBytesWhateverTheFlagAndWorkers) {
  const CoreGraphics::imagePtr image = photo(48, 36);
  for (int32_t effect = 1; effect <= 18; ++effect) {
    SCOPED_TRACE(effect);
    coreimage::setRenderWorkers(1);
    const QImage one = pixelsOf(pe::processImage(image, effect, true));
    // The flag changes together with the worker count, so a difference between the two pictures
    // does not tell which of them caused it. The worker count is global; 0 is set before the next
    // effect.
    coreimage::setRenderWorkers(6);
    const QImage many = pixelsOf(pe::processImage(image, effect, false));
    coreimage::setRenderWorkers(0);
    EXPECT_EQ(one, many);
    EXPECT_EQ(one.size(), QSize(48, 36));
  }
}

TEST(PhotoEffectEngine, PreviewsHoldTwicePixelsAsPointsAndNilGivesNil) {
  Pixelbrae::PBPicturePtr preview = pe::processPreview(photo(200, 120), pe::kSepia, false);
  ASSERT_TRUE(preview);
  EXPECT_FLOAT_EQ(preview->width(), 100);
  EXPECT_FLOAT_EQ(preview->height(), 60);
  const long long before = coreimage::FilterImage::made();
  // A null photo gives a null preview before a filter is made, while processImage throws for the
  // same input.
  EXPECT_EQ(pe::processPreview(nullptr, pe::kSepia, false), nullptr);
  EXPECT_EQ(coreimage::FilterImage::made(), before);
  EXPECT_THROW(pe::processImage(nullptr, pe::kSepia, false), framework::NilObjectException);
}

TEST(PhotoEffectEngine, CaptionsOfThePalette) {
  EXPECT_STREQ(pe::caption(0), "none");
  EXPECT_STREQ(pe::caption(4), "Bleached B&W");
  // 15 has an empty caption, though the loop over 1 to 18 above renders it like the others.
  EXPECT_STREQ(pe::caption(15), "");
  EXPECT_STREQ(pe::caption(18), "Points");
}
