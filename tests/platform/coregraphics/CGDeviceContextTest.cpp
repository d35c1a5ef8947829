/*
 * Tests contexts that draw through a Qt painter or paint device: a widget, a PDF writer and an
 * image. They check that user space starts at the lower left with y up, whatever the device's
 * resolution. They also check the lifetime rules: a repeated create for the same painter or device
 * returns the same context with another reference, which needs its own release. The last release
 * restores the painter's state, or ends the painting the context itself began.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <functional>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGContext.h"
#include "tests/platform/coregraphics/CGTestSupport.h"

using namespace coregraphics;

namespace {

// A widget whose paint event hands its painter to a drawing function.
class PaintedWidget : public QWidget {
 public:
  std::function<void(QPainter&)> onPaint;

 protected:
  // The painter lives only for the length of this event, so the context made on it must be
  // released before `onPaint` returns.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (onPaint) onPaint(painter);
  }
};

// Holds the parts of the painter's state that the tests compare before and after a context has
// used it.
struct PainterSnapshot {
  QTransform transform;
  QColor pen;
  bool clipping;
  bool antialiasing;
  qreal opacity;
  explicit PainterSnapshot(const QPainter& p)
      : transform(p.worldTransform()),
        pen(p.pen().color()),
        clipping(p.hasClipping()),
        antialiasing(p.testRenderHint(QPainter::Antialiasing)),
        opacity(p.opacity()) {}
  bool operator==(const PainterSnapshot& o) const {
    return transform == o.transform && pen == o.pen && clipping == o.clipping && antialiasing == o.antialiasing &&
           opacity == o.opacity;
  }
};

// Renders a 60 × 40 widget into an image of the given pixel ratio while
// `draw` paints through a context on the widget's painter.
QImage renderWidget(double ratio, const std::function<void(CGContextRef)>& draw, bool* restored = nullptr) {
  PaintedWidget widget;
  widget.resize(60, 40);
  widget.onPaint = [&](QPainter& painter) {
    // Taken before the context exists, since creating it may already change the painter.
    const PainterSnapshot before(painter);
    CGContextRef c = CGContextCreateWithPainter(&painter);
    ASSERT_NE(c, nullptr);
    CGContextRef again = CGContextCreateWithPainter(&painter);
    EXPECT_EQ(again, c) << "one context per painter";
    // Gives back only the second reference; `c` stays usable for `draw`.
    CGContextRelease(again);
    draw(c);
    CGContextRelease(c);
    // Read after the last release, which is when the state has to be back.
    if (restored) *restored = PainterSnapshot(painter) == before;
  };
  QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  // Rendering runs the paint event before it returns, so the local variables captured by reference
  // are still alive and the image is complete.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // no window background
  return image;
}

}  // namespace

TEST(CGDeviceContext, WidgetsAreYUpInDevicePixels) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    CGAffineTransform ctm{};
    CGRect clip{};
    bool restored = false;
    const QImage image = renderWidget(
        ratio,
        [&](CGContextRef c) {
          ctm = CGContextGetCTM(c);
          clip = CGContextGetClipBoundingBox(c);
          CGContextSetRGBFillColor(c, 1, 0, 0, 1);
          CGContextSetLineWidth(c, 5);
          // These changes are left in place without a save and restore, so that the final release
          // has something to undo. Alpha goes back to 1 before the fill to make the red opaque.
          CGContextSetAlpha(c, 0.5);
          CGContextClipToRect(c, CGRectMake(0, 0, 30, 30));
          CGContextSetAlpha(c, 1);
          CGContextFillRect(c, CGRectMake(0, 0, 10, 10));
        },
        &restored);
    EXPECT_EQ(ctm.a, ratio);
    EXPECT_EQ(ctm.d, ratio);
    EXPECT_TRUE(CGRectEqualToRect(clip, CGRectMake(0, 0, 60, 40))) << "the whole widget";
    const int r = int(ratio);
    // Image rows count down: logical row 35 of 40 is about 5 above the bottom, inside the 10 × 10
    // fill, while row 5 is far above it.
    EXPECT_EQ(image.pixelColor(5 * r, 35 * r), QColor(255, 0, 0)) << "bottom left";
    EXPECT_EQ(image.pixelColor(5 * r, 5 * r).alpha(), 0);
    EXPECT_TRUE(restored) << "the painter's state is restored at the last release";
  }
}

TEST(CGDeviceContext, PdfWriterCountsPointsFromThePapersLowerLeft) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  // The left and top margins differ, so mixing up the two would fail the checks below.
  writer.setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter);
  QPainter painter(&writer);
  CGContextRef c = CGContextCreateWithPainter(&painter);
  ASSERT_NE(c, nullptr);
  // One point is 1/72 inch, so at 1200 dots per inch it is 1200 / 72 device dots. A Letter page of
  // 8.5 × 11 inches is then 612 × 792 points, and the clip covers it with the margins included.
  EXPECT_DOUBLE_EQ(CGContextGetCTM(c).a, 1200.0 / 72);
  const CGRect clip = CGContextGetClipBoundingBox(c);
  EXPECT_NEAR(clip.origin.x, 0, 1e-9);
  EXPECT_NEAR(clip.origin.y, 0, 1e-9);
  EXPECT_NEAR(clip.size.width, 612, 1e-9);
  EXPECT_NEAR(clip.size.height, 792, 1e-9);
  // The painter's coordinates start at the margins' top left.
  const QRect paint = writer.pageLayout().paintRectPixels(1200);
  const QTransform toPainter = CGContextBeginQtPainting(c)->worldTransform();
  CGContextEndQtPainting(c);
  const QPointF lowerLeft = toPainter.map(QPointF(0, 0));
  EXPECT_NEAR(lowerLeft.x(), -paint.left(), 1e-6);
  // The paper is 11 × 1200 = 13200 dots high. Its lower left corner lies that far below the
  // paper's top, less the top margin where the painter's own origin sits.
  EXPECT_NEAR(lowerLeft.y(), 13200 - paint.top(), 1e-6);
  // A context on a painter has no bitmap to make an image from, so the result is null.
  EXPECT_EQ(CGBitmapContextCreateImage(c), nullptr);
  // The context is released while the painter is still active, before the painter ends.
  CGContextRelease(c);
  painter.end();
}

TEST(CGDeviceContext, ADeviceWithoutPainterGetsOneUntilTheLastRelease) {
  QImage device(QSize(40, 20), QImage::Format_ARGB32_Premultiplied);
  device.setDevicePixelRatio(2);
  device.fill(Qt::transparent);
  CGContextRef c = CGContextCreateWithPaintDevice(&device);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(device.paintingActive());
  // Takes a second reference, which the next line gives back. The context must still work after
  // that and go on painting until the other release.
  EXPECT_EQ(CGContextCreateWithPaintDevice(&device), c);
  CGContextRelease(c);
  EXPECT_EQ(CGContextGetCTM(c).a, 2);
  CGContextFillRect(c, CGRectMake(0, 0, 5, 5));
  CGContextRelease(c);
  EXPECT_FALSE(device.paintingActive());
  // At ratio 2 the 5 × 5 fill covers 10 × 10 device pixels, which are rows 10 to 19 of the 20
  // counted from the top.
  EXPECT_EQ(device.pixelColor(2, 18).alpha(), 255) << "bottom left, in device pixels";
  EXPECT_EQ(device.pixelColor(2, 2).alpha(), 0);
  EXPECT_EQ(CGContextCreateWithPainter(nullptr), nullptr);
  EXPECT_EQ(CGContextCreateWithPaintDevice(nullptr), nullptr);
}
