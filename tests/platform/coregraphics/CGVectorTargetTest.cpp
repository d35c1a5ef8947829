/*
 * Draws on a small PDF sheet through a context, then checks both the PDF's bytes and its rendered
 * pixels. The bytes tell whether the drawing stayed vector or was placed as an image; the pixels
 * tell whether it looks right. Each test passes its drawing as a function to one helper, which
 * finishes the document before handing back its bytes. Drawing and sampling both count y upwards
 * from the lower left, at one pixel per point.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/coregraphics/CGContext.h"
#include "tests/support/PdfRaster.h"

using namespace coregraphics;

namespace {

// A 100 × 100 point sheet drawn through a context on a PDF writer; the
// PDF's bytes.
std::string pdfOf(const std::function<void(CGContextRef)>& draw) {
  // Declared outside the inner block so that it outlives the writer. The document's last parts are
  // written when painter and writer are destroyed, so reading the bytes earlier would give an
  // incomplete PDF.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Point));
    // Without margins the sheet's lower-left corner is also the drawing's origin.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    CGContextRef c = CGContextCreateWithPainter(&painter);
    draw(c);
    CGContextRelease(c);
  }
  return buffer.data().toStdString();
}

void fill(CGContextRef c, float r, float g, float b, CGRect rect) {
  CGContextSetRGBFillColor(c, r, g, b, 1);
  CGContextFillRect(c, rect);
}

// Looks for the literal text of an image dictionary, which works because the PDF keeps its
// dictionaries readable even where stream data is compressed.
bool holdsImage(const std::string& pdf) { return pdf.find("/Subtype /Image") != std::string::npos; }

// The pixel at (x, y) points from the sheet's lower left, at 72 dpi.
std::array<int, 3> rgbUp(const pdf_raster::Page& page, int x, int y) {
  const uint8_t* p = page.at(x, page.height - 1 - y);
  return {p[0], p[1], p[2]};
}

// Each component within 3 of the wanted one (placed images are compressed).
::testing::AssertionResult near(const std::array<int, 3>& got, const std::array<int, 3>& want) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(got[i] - want[i]) > 3)
      return ::testing::AssertionFailure() << got[0] << "," << got[1] << "," << got[2];
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(CGVectorTarget, NormalDrawingStaysVector) {
  const std::string pdf = pdfOf([](CGContextRef c) {
    fill(c, 1, 0, 0, CGRectMake(10, 10, 40, 40));
    CGContextSetAlpha(c, 0.5);
    fill(c, 0, 0, 1, CGRectMake(30, 30, 40, 40));
  });
  // Transparency alone must not force a raster: the second fill has alpha 0.5 and overlaps the
  // first, yet the page stays vector.
  EXPECT_FALSE(holdsImage(pdf)) << "a sheet of normal drawing holds no page image";
  const pdf_raster::Page page = pdf_raster::render(pdf, 72);
  ASSERT_EQ(page.width, 100);
  // (20, 20) is covered by the red square only; the blue one starts at 30.
  EXPECT_EQ(rgbUp(page, 20, 20), (std::array<int, 3>{255, 0, 0}));
}

TEST(CGVectorTarget, ABlendModeTheEngineLacksMovesTheSheetToARasterBacking) {
  const std::string pdf = pdfOf([](CGContextRef c) {
    fill(c, 1, 0, 0, CGRectMake(10, 10, 40, 40));
    CGContextSetBlendMode(c, kCGBlendModeMultiply);
    // Overlaps the red square from 30 to 50. Multiplying there gives red 1 × 0.5 ≈ 128 and green 0
    // × 0.5 = 0; over white paper each component is 128.
    fill(c, 0.5f, 0.5f, 0.5f, CGRectMake(30, 30, 40, 40));
    CGContextSetBlendMode(c, kCGBlendModeNormal);
    fill(c, 0, 0, 1, CGRectMake(80, 80, 10, 10));  // after the move: on the backing too
  });
  EXPECT_TRUE(holdsImage(pdf));
  const pdf_raster::Page page = pdf_raster::render(pdf, 72);
  ASSERT_EQ(page.width, 100);
  const std::array<int, 3> overlap = rgbUp(page, 40, 40), paper = rgbUp(page, 60, 60);
  EXPECT_NEAR(overlap[0], 128, 6) << "red multiplied by grey";
  EXPECT_LT(overlap[1], 8);
  EXPECT_NEAR(paper[0], 128, 6) << "grey over the white paper";
  EXPECT_NEAR(paper[1], 128, 6);
  // Content drawn before the switch has to survive it, and blue drawn afterwards in normal mode
  // must land on top of the same sheet.
  EXPECT_TRUE(near(rgbUp(page, 20, 20), {255, 0, 0})) << "drawing before the move shows";
  EXPECT_TRUE(near(rgbUp(page, 85, 85), {0, 0, 255}));
}

TEST(CGVectorTarget, ShadowsAreComposedAsImages) {
  const std::string pdf = pdfOf([](CGContextRef c) {
    CGColorRef blue = CGColorCreateGenericRGB(0, 0, 1, 1);
    CGContextSetShadowWithColor(c, CGSizeMake(20, 0), 0, blue);
    // Released right after being set, so the context has to hold on to the colour until the fill
    // uses it.
    CGColorRelease(blue);
    fill(c, 1, 0, 0, CGRectMake(10, 40, 20, 20));
  });
  const pdf_raster::Page page = pdf_raster::render(pdf, 72);
  ASSERT_EQ(page.width, 100);
  EXPECT_TRUE(near(rgbUp(page, 20, 50), {255, 0, 0}));
  // The square spans x from 10 to 30, and its shadow, moved by 20 with no blur, spans 30 to 50. At
  // x = 45 only the shadow is visible.
  const std::array<int, 3> shadow = rgbUp(page, 45, 50);
  EXPECT_LT(shadow[0], 20);
  EXPECT_GT(shadow[2], 235) << "20 points to the right";
}

TEST(CGVectorTarget, QtPaintingOfOtherStandInsReachesTheSheetAndTheBacking) {
  const std::string pdf = pdfOf([](CGContextRef c) {
    // Lends out the painter in user space. Begin and end must enclose the Qt drawing before the
    // context is used for its own calls again.
    QPainter* p = CGContextBeginQtPainting(c);
    ASSERT_NE(p, nullptr);
    p->fillRect(QRectF(10, 10, 20, 20), Qt::green);  // user space, y up
    CGContextEndQtPainting(c);
    CGContextSetBlendMode(c, kCGBlendModeLuminosity);
    // Luminosity keeps the backdrop's hue and takes the source's brightness. White paper has no
    // hue and turns plain grey, 128, while the green square stays greenish.
    fill(c, 0.5f, 0.5f, 0.5f, CGRectMake(0, 0, 100, 100));
  });
  const pdf_raster::Page page = pdf_raster::render(pdf, 72);
  ASSERT_EQ(page.width, 100);
  const std::array<int, 3> green = rgbUp(page, 20, 20), paper = rgbUp(page, 60, 60);
  EXPECT_GT(green[1], green[0] + 40) << "still green, at the grey's luminosity";
  EXPECT_TRUE(near(paper, {128, 128, 128}));
}
