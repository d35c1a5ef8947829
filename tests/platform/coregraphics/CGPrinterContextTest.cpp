// Contexts on a printer's painter: y-up from the paper's lower left,
// whatever the printer's margins, at the printer's resolution, one sheet
// at a time.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <string>

#include "platform/coregraphics/CGContext.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/TestSupport.h"

using namespace coregraphics;

namespace {

// The thresholds are loose so that small colour shifts from PDF rendering don't matter.
bool isRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
bool isWhite(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

// Makes a fresh context for each sheet on the same painter, which must again start at the lower
// left. The square is 72 points, one inch, wide. A failed assertion here only leaves this helper,
// not the calling test.
void fillSquareAtOrigin(QPainter& painter) {
  CGContextRef c = CGContextCreateWithPainter(&painter);
  ASSERT_NE(c, nullptr);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 72, 72));
  CGContextRelease(c);
}

}  // namespace

TEST(CGPrinterContext, CountsPointsFromThePapersLowerLeftOnEverySheet) {
  for (bool fullPage : {true, false}) {
    SCOPED_TRACE(fullPage ? "full page" : "with the printer's margins");
    testing_support::TempDir folder;
    const std::string path = folder.file("sheets.pdf");
    {
      // Painter and printer live in an inner block because the PDF is complete only once they are
      // destroyed. The painter is declared last and so ends first, before its device.
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(path));
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setFullPage(fullPage);
      if (!fullPage) printer.setPageMargins(QMarginsF(12, 18, 12, 18), QPageLayout::Millimeter);
      QPainter painter(&printer);
      CGContextRef c = CGContextCreateWithPainter(&painter);
      ASSERT_NE(c, nullptr);
      // One unit is a point, 1/72 inch, so a printer at 600 dpi would need a scale of 600 / 72 ≈
      // 8.33.
      EXPECT_DOUBLE_EQ(CGContextGetCTM(c).a, printer.resolution() / 72.0);
      EXPECT_DOUBLE_EQ(CGContextGetCTM(c).d, printer.resolution() / 72.0);
      const CGRect clip = CGContextGetClipBoundingBox(c);
      EXPECT_NEAR(clip.origin.x, 0, 1e-6);
      EXPECT_NEAR(clip.origin.y, 0, 1e-6);
      // Letter is 8.5 × 11 inches, which is 612 × 792 points. The full sheet is expected in both
      // rounds, so margins may neither shift the origin nor shrink the clip.
      EXPECT_NEAR(clip.size.width, 612, 1e-6);
      EXPECT_NEAR(clip.size.height, 792, 1e-6);
      // y-up: a point above the origin lies nearer the paper's top
      const CGPoint up = CGContextConvertPointToDeviceSpace(c, CGPointMake(0, 100));
      EXPECT_GT(up.y, CGContextConvertPointToDeviceSpace(c, CGPointMake(0, 0)).y);
      CGContextRelease(c);
      fillSquareAtOrigin(painter);
      ASSERT_TRUE(printer.newPage());
      fillSquareAtOrigin(painter);
    }
    const std::string pdf = testing_support::readFile(path);
    ASSERT_EQ(pdf_raster::pageCount(pdf), 2);
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      // At 72 dpi one pixel is one point, so the positions below can be read as points.
      const pdf_raster::Page sheet = pdf_raster::render(pdf, 72, page);
      ASSERT_EQ(sheet.width, 612);
      ASSERT_EQ(sheet.height, 792);
      // Rows of the rendered page count from the top, hence 792 − 36 for a point 36 above the
      // lower edge.
      EXPECT_TRUE(isRed(sheet.at(36, 792 - 36)));     // inside the square at the lower left
      EXPECT_TRUE(isWhite(sheet.at(100, 792 - 36)));  // right of it
      EXPECT_TRUE(isWhite(sheet.at(36, 792 - 100)));  // above it
    }
  }
}
