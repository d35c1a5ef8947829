// Drawing contexts on the graphics object of a canvas's paint event.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/framework/ui/Canvas.h"

using namespace CoreGraphics;
namespace cg = coregraphics;

namespace {

class DrawnCanvas : public framework::ui::Canvas {
 public:
  std::function<void(const framework::ui::GraphicsPtr&)> onPaint;

 protected:
  // Calls onPaint without a check, so it must be set before the canvas is rendered; an empty
  // std::function would throw.
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) override { onPaint(g); }
};

// A 60 × 40 canvas rendered into a transparent image of the given ratio.
QImage renderCanvas(double ratio, const std::function<void(const framework::ui::GraphicsPtr&)>& paint) {
  DrawnCanvas canvas;
  canvas.resize(60, 40);
  canvas.onPaint = paint;
  // The image is sized in device pixels: 120 × 80 at ratio 2. Setting the ratio on it lets the
  // canvas go on drawing in 60 × 40 units.
  QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, so untouched pixels stay transparent and
  // the alpha checks mean something.
  canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace

TEST(CanvasContext, StartsYUpAtTheDevicePixelRatio) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    // These are filled inside the paint callback and checked after it, because the context is used
    // only while painting. The zero matrix cannot pass as a real transform.
    RAWCoreGraphics::TQAffineTransform64 ctm(0, 0, 0, 0, 0, 0);
    rect clip{};
    int64_t retainsBefore = 0, retainsAfter = 0;
    const QImage image = renderCanvas(ratio, [&](const framework::ui::GraphicsPtr& g) {
      cg::CGContextRef native = RAWCoreGraphics::CGContextRef(g);
      // An ASSERT in the lambda leaves only the lambda; the checks below then fail on the initial
      // values.
      ASSERT_NE(native, nullptr);
      retainsBefore = native->retainCount();
      {
        // The inner scope ends the wrapper before the second count is read, so the two counts
        // match only if it gave back what it took.
        const contextPtr c = createContextWithGraphics(g);
        ctm = RAWCoreGraphics::CGContextGetCTM(c->ID());
        clip = c->getClipBounds();
        c->fillColor(framework::Color(0x00FF0000));
        c->fillRect(makeRect(0, 0, 10, 10));
        c->saveState();
        // Moves the origin to the top left with y downwards, so the same rectangle lands in the
        // opposite corner. The save and restore around it keep the flip from outliving the blue
        // square.
        c->flipContextCoords();
        c->fillColor(framework::Color(0x000000FF));
        c->fillRect(makeRect(0, 0, 10, 10));
        c->restoreState();
      }
      retainsAfter = native->retainCount();
    });
    EXPECT_EQ(ctm.a, ratio);
    EXPECT_EQ(ctm.d, ratio);
    EXPECT_EQ(clip.width, 60);
    EXPECT_EQ(clip.height, 40) << "the whole canvas";
    EXPECT_EQ(retainsAfter, retainsBefore);
    const int r = int(ratio);
    // The red square covers y 0 to 10 from the bottom, which is image rows 30 to 39, so row 35 is
    // inside it. At ratio 2 the probe is (10, 70).
    EXPECT_EQ(image.pixelColor(5 * r, 35 * r), QColor(255, 0, 0)) << "bottom left";
    EXPECT_EQ(image.pixelColor(5 * r, 5 * r), QColor(0, 0, 255)) << "top left after flipContextCoords";
    EXPECT_EQ(image.pixelColor(5 * r, 20 * r).alpha(), 0);
    EXPECT_EQ(image.pixelColor(15 * r, 35 * r).alpha(), 0);
  }
}
