// The canvas's background: transparent by default, filled with the window
// background when opaque and erasing, left as it was when an invalidation
// asks for no erasing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include "platform/framework/ui/Canvas.h"

using framework::ui::Canvas;

namespace {

// Paints nothing at all: what the canvas shows is its background alone.
class BlankCanvas : public Canvas {};

QImage renderedOver(Canvas& canvas, QColor under) {
  QImage image(canvas.QWidget::width(), canvas.QWidget::height(), QImage::Format_ARGB32);
  image.fill(under);
  canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace

TEST(CanvasBackground, ATransparentCanvasShowsWhatLiesBehindIt) {
  BlankCanvas canvas;
  canvas.resize(20, 10);
  EXPECT_TRUE(canvas.transparent());
  EXPECT_TRUE(canvas.eraseBackground());
  EXPECT_EQ(renderedOver(canvas, Qt::green).pixelColor(5, 5), QColor(Qt::green));
}

TEST(CanvasBackground, AnOpaqueCanvasErasesUnlessTheInvalidationSaysNot) {
  BlankCanvas canvas;
  canvas.resize(20, 10);
  canvas.setTransparent(false);
  const QColor background = canvas.palette().window().color();
  ASSERT_NE(background, QColor(Qt::green));
  const struct {
    const char* name;
    bool eraseOnCanvas;
    std::vector<bool> invalidations;
    bool erased;
  } cases[] = {
      {"a plain repaint erases", true, {}, true},
      {"an erasing invalidation", true, {true}, true},
      {"an invalidation without erasing", true, {false}, false},
      {"one erasing among several", true, {false, true, false}, true},
      {"a canvas that never erases", false, {true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.setEraseBackground(c.eraseOnCanvas);
    for (bool erase : c.invalidations) canvas.invalidate(erase);
    const QColor shown = renderedOver(canvas, Qt::green).pixelColor(5, 5);
    EXPECT_EQ(shown, c.erased ? background : QColor(Qt::green));
  }
}
