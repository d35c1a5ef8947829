// The graph: extents made without pixels, crops, clamps, blurs against an
// exact convolution, and renders that do not depend on the workers.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/CIFilterImages.h"
#include "platform/coreimage/CoreImageRendering.h"
#include "tests/platform/coreimage/CoreImageTestSupport.h"

using namespace coreimage;
using namespace coreimage::testing;

namespace {

// Reads the extent from the node behind the holder without rendering anything, so it also answers
// for an infinite image.
coregraphics::CGRect extentOf(const CIImageMBSPtr& image) { return static_cast<CIImage*>(image->Handle())->extent(); }

// The rectangle is x, y, width, height. The result covers only what the rectangle and the input
// share, which is how the tests turn an infinite image into one that renderFloats can size a
// buffer for.
CIImageMBSPtr cropped(const CIImageMBSPtr& image, std::vector<float> rect) {
  CIFilterMBSPtr crop = filterOn("CICrop", image);
  crop->setVector("inputRectangle", rect);
  return crop->outputImage();
}

}  // namespace

TEST(CoreImageGraph, GeneratorsClampsAndGradientsAreInfiniteAndCropsIntersect) {
  const CIImageMBSPtr image = imageOf(4, 3, {{10, 20, 30, 255}});
  EXPECT_TRUE(isInfinite(extentOf(CIFilterMBS::filterWithName("CIConstantColorGenerator")->outputImage())));
  EXPECT_TRUE(isInfinite(extentOf(CIFilterMBS::filterWithName("CILinearGradient")->outputImage())));
  EXPECT_TRUE(isInfinite(extentOf(filterOn("CIAffineClamp", image)->outputImage())));
  // The image spans 0 to 4 across and 0 to 3 down. The crop asks for 2 to 12 and 1 to 11, so what
  // remains is 2 to 4 by 1 to 3: origin (2, 1), size 2 × 2.
  const coregraphics::CGRect crop = extentOf(cropped(image, {2, 1, 10, 10}));
  EXPECT_EQ(crop.origin.x, 2);
  EXPECT_EQ(crop.origin.y, 1);
  EXPECT_EQ(crop.size.width, 2);
  EXPECT_EQ(crop.size.height, 2);
  CIFilterMBSPtr blur = filterOn("CIGaussianBlur", image);
  blur->setNumber("inputRadius", 2.5);
  const coregraphics::CGRect blurred = extentOf(blur->outputImage());
  // A radius of 2.5 widens the extent by 8 on each side, so the left edge moves from 0 to -8 and
  // the width from 4 to 4 + 2 · 8 = 20.
  EXPECT_EQ(blurred.origin.x, -8);
  EXPECT_EQ(blurred.size.width, 20);
}

TEST(CoreImageGraph, AClampRepeatsTheNearestEdgePixel) {
  CIImageMBSPtr clamp = filterOn("CIAffineClamp", imageOf(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}}))->outputImage();
  // The crop starts two pixels left of and one row outside the 2 × 1 image. Its six columns are x
  // = -2 to 3: red in columns 0 to 2, blue in columns 3 to 5, the same in all three rows.
  const std::vector<float> out = renderFloats(cropped(clamp, {-2, -1, 6, 3}));
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // Four floats make a pixel. Column 0 is read at its red float; column 5, on the next line, at
    // offset 2, its blue float.
    EXPECT_NEAR(out[size_t(row * 6 + 0) * 4], 1, 1e-6);
    EXPECT_NEAR(out[size_t(row * 6 + 5) * 4 + 2], 1, 1e-6);
  }
}

TEST(CoreImageGraph, RenderingAnInfiniteImageRaises) {
  CIImageMBSPtr generator = CIFilterMBS::filterWithName("CIConstantColorGenerator")->outputImage();
  std::vector<float> out(16);
  // The pixel size is given by hand because renderFloats would derive it from the infinite extent.
  // The 16 floats are room for 2 × 2 pixels, so the buffer fits the size asked for.
  EXPECT_ANY_THROW(static_cast<CIImage*>(generator->Handle())->render(extentOf(generator), 2, 2, out.data()));
}

namespace {

// Exact separable Gaussian convolution with the edge pixels repeated.
std::vector<double> exactBlur(const std::vector<double>& in, int width, int height, double sigma) {
  // At six sigma the weight has fallen to e^-18, about 1.5e-8 of the peak, so cutting the kernel
  // there does not show in the comparison. Sigma 100 gives a reach of 600 and 1201 weights.
  const int reach = int(std::ceil(6 * sigma));
  std::vector<double> kernel(size_t(2 * reach + 1));
  double sum = 0;
  // The index is shifted by reach, so kernel[0] belongs to offset -reach and the peak stands in
  // the middle. The sum is gathered in the same statement.
  for (int i = -reach; i <= reach; ++i) sum += kernel[size_t(i + reach)] = std::exp(-i * i / (2 * sigma * sigma));
  // With weights that add up to 1, a flat area keeps its value.
  for (double& k : kernel) k /= sum;
  // A two-dimensional Gaussian is the product of two one-dimensional ones, so a horizontal pass
  // into rows and a vertical pass from rows into out give the full result. Neither pass may write
  // over its own input, as later pixels still read it.
  std::vector<double> rows(in.size()), out(in.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double v = 0;
      // Positions beyond the row are clamped to its first or last pixel, which matches the
      // CIAffineClamp put before the blur under test.
      for (int i = -reach; i <= reach; ++i)
        v += kernel[size_t(i + reach)] * in[size_t(y * width + std::clamp(x + i, 0, width - 1))];
      rows[size_t(y * width + x)] = v;
    }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double v = 0;
      // This pass must read rows and not in, or the horizontal blur would be lost.
      for (int i = -reach; i <= reach; ++i)
        v += kernel[size_t(i + reach)] * rows[size_t(std::clamp(y + i, 0, height - 1) * width + x)];
      out[size_t(y * width + x)] = v;
    }
  return out;
}

}  // namespace

TEST(CoreImageGraph, TheClampedBlurMatchesAnExactConvolution) {
  const int width = 64, height = 48;
  // The fixed seed gives the same noise in every run, so a failure can be repeated.
  std::mt19937 random(7);
  struct Pattern {
    const char* name;
    // A std::function holds both the lambda without captures and the one that refers to random.
    std::function<int(int, int)> grey;
  };
  const Pattern patterns[] = {{"step edge", [](int x, int) { return x < 32 ? 0 : 255; }},
                              {"noise", [&random](int, int) { return int(random() % 256); }}};
  for (const Pattern& pattern : patterns) {
    std::vector<std::array<int, 4>> colours;
    std::vector<double> grey;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Called once for each pixel and kept: the noise pattern draws a new number at every call,
        // so a second call would give the image and the reference different greys.
        const int g = pattern.grey(x, y);
        colours.push_back({g, g, g, 255});
        // The reference is blurred in linear light because renderFloats gives linear floats;
        // blurring the sRGB samples would give other values near an edge.
        grey.push_back(linear(g));
      }
    const CIImageMBSPtr image = imageOf(width, height, colours);
    // At 60 and 100 the kernel reaches far past the 64 × 48 image, so most of the weight can fall
    // on repeated edge pixels.
    for (double sigma : {7.0, 60.0, 100.0}) {
      SCOPED_TRACE(std::string(pattern.name) + " sigma " + std::to_string(sigma));
      // Clamping comes before the blur, so that the blur finds edge colours instead of
      // transparency outside the image. The crop below then brings the infinite result back to the
      // image's own pixels.
      CIFilterMBSPtr blur = filterOn("CIGaussianBlur", filterOn("CIAffineClamp", image)->outputImage());
      blur->setNumber("inputRadius", sigma);
      const std::vector<float> out = renderFloats(cropped(blur->outputImage(), {0, 0, float(width), float(height)}));
      const std::vector<double> exact = exactBlur(grey, width, height, sigma);
      double worst = 0;
      // Only the red float is compared, since the image is grey and opaque. The factor 255 turns
      // the difference into 8-bit steps, so the limit of 2.0 allows about 0.0078 in linear value.
      for (size_t i = 0; i < exact.size(); ++i) worst = std::max(worst, std::abs(out[i * 4] - exact[i]) * 255);
      EXPECT_LE(worst, 2.0);
    }
  }
}

TEST(CoreImageGraph, RendersGiveTheSameBytesWithOneOrManyWorkers) {
  std::vector<std::array<int, 4>> colours;
  for (int i = 0; i < 64 * 48; ++i) colours.push_back({i % 256, (i * 7) % 256, (i * 13) % 256, 255});
  const CIImageMBSPtr image = imageOf(64, 48, colours);
  CIFilterMBSPtr blur = filterOn("CIGaussianBlur", image);
  blur->setNumber("inputRadius", 3);
  CIFilterMBSPtr screen = filterOn("CIScreenBlendMode", blur->outputImage());
  screen->setImage("inputBackgroundImage", image);
  // The worker count is not part of the graph, so the same screen node is rendered under both
  // settings. It is put back to 0 before the comparison.
  setRenderWorkers(1);
  const std::vector<float> one = renderFloats(screen->outputImage());
  setRenderWorkers(7);
  const std::vector<float> many = renderFloats(screen->outputImage());
  setRenderWorkers(0);
  // The floats are compared without a tolerance: splitting the rows differently must not change
  // even the last bit.
  EXPECT_EQ(one, many);
}

TEST(CoreImageGraph, AnImageMadeBandByBandHasTheBytesOfTheWholeRenderConverted) {
  std::vector<std::array<int, 4>> colours;
  // Alpha varies too, so the conversion to premultiplied sRGB meets opaque, partly transparent and
  // fully transparent pixels.
  for (int i = 0; i < 90 * 70; ++i) colours.push_back({i % 256, (i * 7) % 256, (i * 13) % 256, (i * 5) % 256});
  const CIImageMBSPtr image = imageOf(90, 70, colours);
  CIFilterMBSPtr blur = filterOn("CIGaussianBlur", image);
  blur->setNumber("inputRadius", 4);
  // The foreground is cropped smaller than the blurred background, so the blend also covers places
  // where only the background has pixels.
  CIFilterMBSPtr screen = filterOn("CIScreenBlendMode", cropped(image, {10, 5, 60, 50}));
  screen->setImage("inputBackgroundImage", blur->outputImage());
  CIFilterMBSPtr mono = filterOn("CIColorMonochrome", screen->outputImage());
  const std::pair<const char*, CIImageMBSPtr> graphs[] = {{"a blur last", blur->outputImage()},
                                                          {"point filters and blends last", mono->outputImage()}};
  for (const auto& [name, graph] : graphs) {
    SCOPED_TRACE(name);
    const CIImage& node = *static_cast<CIImage*>(graph->Handle());
    const coregraphics::CGRect extent = node.extent();
    const int width = int(std::ceil(extent.size.width)), height = int(std::ceil(extent.size.height));
    // The reference takes the other route: all floats are rendered at once and converted
    // afterwards, with the same rounded-up size that renderFloats uses.
    const QImage whole = toPremultipliedSRGB(renderFloats(graph), width, height);
    CIContext context(nullptr);
    for (int pass = 0; pass < 2; ++pass) {  // the second reuses the workers' buffers
      coregraphics::CGImageRef made = context.createCGImage(node, extent);
      ASSERT_TRUE(made);
      // Two QImages of different formats never compare equal, so the made image is first brought
      // to the format of the reference.
      EXPECT_EQ(coregraphics::CGImageGetQImage(made).convertToFormat(whole.format()), whole);
      coregraphics::CGImageRelease(made);
    }
  }
}

TEST(CoreImageGraph, AFailingBandIsRaisedOnTheCallingThread) {
  setRenderWorkers(4);
  // Bands can run on several threads at once, so the counter has to be atomic.
  std::atomic<int> ran{0};
  EXPECT_THROW(parallelRows(1000,
                            [&](int first, int) {
                              ++ran;
                              // Only a band that begins exactly at row 16 throws, so the test
                              // depends on 16 being a band boundary within the 1000 rows.
                              if (first == 16) throw std::runtime_error("band failed");
                            }),
               std::runtime_error);
  setRenderWorkers(0);
  // How many bands run before the failure stops the work depends on timing, so just one is
  // required.
  EXPECT_GT(ran.load(), 0);
}

// A source's pixels read in its own format give the floats of its bytes
// converted to RGBA8888; RGBX8888 keeps its fourth byte as that conversion
// keeps it.
TEST(CoreImageGraph, SourcesOfEveryFormatReadAsTheirRGBA8888Conversion) {
  const int width = 23, height = 19;  // two bands of rows
  QImage base(width, height, QImage::Format_RGBA8888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      base.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y * 11) % 256, (x * 29 + y) % 256));
  QImage oddFourthBytes(width, height, QImage::Format_RGBX8888);
  // Raw bytes are copied, so the fourth byte of each pixel keeps the alpha of base;
  // convertToFormat, used for the case before it, would fill it with 255. Going row by row leaves
  // any row padding alone.
  for (int y = 0; y < height; ++y) std::copy_n(base.constScanLine(y), width * 4, oddFourthBytes.scanLine(y));
  const std::pair<const char*, QImage> cases[] = {
      {"RGBA8888", base},
      {"RGBX8888", base.convertToFormat(QImage::Format_RGBX8888)},
      {"RGBX8888 with bytes other than 255", oddFourthBytes},
      {"ARGB32", base.convertToFormat(QImage::Format_ARGB32)},
      {"RGB32", base.convertToFormat(QImage::Format_RGB32)},
      {"ARGB32 premultiplied", base.convertToFormat(QImage::Format_ARGB32_Premultiplied)},
      {"RGB888", base.convertToFormat(QImage::Format_RGB888)},
  };
  // The CGImage reference is dropped before rendering, so held must keep whatever the render
  // reads.
  auto rendered = [](const QImage& pixels) {
    coregraphics::CGImageRef image = coregraphics::CGImageCreateWithQImage(pixels);
    const CIImageMBSPtr held = CIImageMBS::imageWithCGImage(image);
    coregraphics::CGImageRelease(image);
    return renderFloats(held);
  };
  for (const auto& [name, pixels] : cases) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(pixels.isNull());
    coregraphics::CGImageRef stored = coregraphics::CGImageCreateWithQImage(pixels);
    // The expected side starts from the pixels as stored, so a change of format made on storing
    // affects both sides alike and only the reading is compared.
    const QImage kept = coregraphics::CGImageGetQImage(stored);  // in the format the image keeps
    coregraphics::CGImageRelease(stored);
    EXPECT_EQ(rendered(pixels), rendered(kept.convertToFormat(QImage::Format_RGBA8888)));
  }
}
