/*
 * Draws shadows, layers, masks, tiles and gradients into small contexts and judges them by reading
 * single pixels back. Most tests take a fresh bitmap from rgba and probe it with pixelUp, whose y
 * runs upwards like the drawing coordinates; one renders a canvas into an image instead. A shadow
 * is graphics state, so it is set before the shape that should cast it. Probes sit well inside or
 * outside the expected area, which keeps blended edges from deciding a result.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "graphics/CGColor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/gradient.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Canvas.h"
#include "tests/graphics/ContextTestSupport.h"

using namespace CoreGraphics;
namespace cg = coregraphics;

using contexttest::pixelUp;
using contexttest::rgba;

namespace {

// The top byte of a framework colour is transparency, so 00 here means opaque.
const framework::Color kRed(0x00FF0000);
const framework::Color kBlue(0x000000FF);

// Where the darkest shadow pixel of a 4 × 4 red square at the centre of a
// 60 × 60 bitmap falls, relative to the square, after `turn` changes the
// transform (drawn about the bitmap's centre).
QPoint shadowShift(float angle, const std::function<void(const contextPtr&)>& turn) {
  const contextPtr c = rgba(60, 60);
  // Set before the transform changes. Blur 0 keeps the shadow solid blue, so it can be found by
  // exact colour.
  c->setShadowWithColor(angle, 10, 0, kBlue);
  c->translate(30, 30);
  turn(c);
  c->fillColor(kRed);
  c->fillOval(makeRect(-2, -2, 4, 4));
  // Scans from the bottom row up and takes the first blue pixel whose right and upper neighbours
  // are blue too, which skips blended edge pixels. The match lies near the disc's lower edge, so
  // the result is only approximate; at scale 2 the disc is 8 pixels wide and the error grows. The
  // caller's tolerance of 2 absorbs this.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (pixelUp(c, x, y) == QColor(0, 0, 255) && pixelUp(c, x + 1, y) == QColor(0, 0, 255) &&
          pixelUp(c, x, y + 1) == QColor(0, 0, 255))
        return QPoint(x + 1 - 30, y + 1 - 30);  // the blue disc's centre, roughly
  // Reached when no shadow is found; far enough off to fail the caller's checks instead of looking
  // like a real shift.
  return QPoint(999, 999);
}

class DrawnCanvas : public framework::ui::Canvas {
 public:
  std::function<void(const framework::ui::GraphicsPtr&)> onPaint;

 protected:
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) override { onPaint(g); }
};

// The order of the vector is kept, and it sets the order of the gradient's colours.
CFArrayPtr colourArray(const std::vector<CGColorPtr>& colours) {
  auto array = std::make_shared<CFArray>();
  for (const CGColorPtr& c : colours) array->AddValue(c);
  return array;
}

}  // namespace

TEST(ContextShadow, AnglesFallDownRightUpAndLeftWhateverTheTransform) {
  struct Turn {
    const char* name;
    std::function<void(const contextPtr&)> apply;
  };
  const std::vector<Turn> turns = {
      {"plain", [](const contextPtr&) {}},
      {"rotate 30", [](const contextPtr& c) { c->rotate(30); }},
      {"scale 2", [](const contextPtr& c) { RAWCoreGraphics::CGContextScaleCTM(c->ID(), 2, 2); }}};
  // The angle starts at straight down and turns towards the right, so with y up the shift is (10 ×
  // sin, −10 × cos): 90 gives (10, 0) and 180 gives (0, 10).
  struct Angle {
    float degrees;
    QPoint shift;  // y up
  };
  for (const Turn& t : turns)
    for (const Angle& a : {Angle{0, {0, -10}}, Angle{90, {10, 0}}, Angle{180, {0, 10}}, Angle{270, {-10, 0}}}) {
      SCOPED_TRACE(std::string(t.name) + " angle " + std::to_string(a.degrees));
      // The same shift is expected under each transform. If scale 2 applied to the shadow as well,
      // it would land 20 away and miss the tolerance.
      const QPoint got = shadowShift(a.degrees, t.apply);
      EXPECT_NEAR(got.x(), a.shift.x(), 2);
      EXPECT_NEAR(got.y(), a.shift.y(), 2);
    }
}

TEST(ContextShadow, OnACanvasAtRatioTwoTheShadowFallsTwentyDevicePixels) {
  DrawnCanvas canvas;
  canvas.resize(60, 40);
  canvas.onPaint = [](const framework::ui::GraphicsPtr& g) {
    const contextPtr c = createContextWithGraphics(g);
    // The distance is in canvas units, so 10 becomes 20 device pixels at ratio 2.
    c->setShadowWithColor(90, 10, 0, kBlue);
    c->fillColor(kRed);
    c->fillRect(makeRect(5, 15, 10, 10));
  };
  QImage image(QSize(120, 80), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  image.fill(Qt::transparent);
  canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  // The square spans device pixels 10…30 across; its shadow 30…50.
  EXPECT_EQ(image.pixelColor(20, 40), QColor(255, 0, 0));
  // Tells the two scales apart: a shift of only 10 device pixels would end the shadow at 40 and
  // leave this pixel empty.
  EXPECT_EQ(image.pixelColor(45, 40), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(52, 40).alpha(), 0);
}

TEST(ContextShadow, NonFiniteValuesSetNoShadowAndClearTheOneInForce) {
  for (float bad : {std::nanf(""), INFINITY}) {
    for (int which = 0; which < 3; ++which) {
      SCOPED_TRACE(std::to_string(which));
      const contextPtr c = rgba(40, 40);
      // A valid shadow comes first, so the test can tell clearing it from merely ignoring the bad
      // call. It would cover x 15 to 25 and y 15 to 25, where the probe at (20, 20) sits.
      c->setShadowWithColor(90, 10, 0, kBlue);
      // Only one of the three values is bad in each round, so each is shown to be enough by
      // itself.
      const float angle = which == 0 ? bad : 90, distance = which == 1 ? bad : 10, blur = which == 2 ? bad : 0;
      c->setShadowWithCGColor(angle, distance, blur, CGColor::Black());
      c->fillColor(kRed);
      c->fillRect(makeRect(5, 15, 10, 10));
      EXPECT_EQ(pixelUp(c, 20, 20).alpha(), 0) << "no shadow";
    }
  }
  const contextPtr c = rgba(10, 10);
  EXPECT_THROW(c->setShadowWithCGColor(0, 1, 1, nullptr), framework::NilObjectException);
  EXPECT_THROW(c->drawTiledImage(nullptr, makeRect(0, 0, 1, 1)), framework::NilObjectException);
  c->clipToMask(nullptr, makeRect(0, 0, 1, 1));  // ignored
  // The clip is still the full 10 pixels wide, so the null mask changed nothing.
  EXPECT_EQ(c->getClipBounds().width, 10);
}

TEST(ContextShadow, ClearShadowAndTransparentColoursCastNone) {
  const contextPtr c = rgba(40, 40);
  c->setShadowWithColor(90, 10, 0, kBlue);
  c->clearShadow();
  c->fillColor(kRed);
  c->fillRect(makeRect(5, 15, 10, 10));
  // A fully transparent shadow colour casts nothing. The single probe below covers both fills,
  // since a shadow from either would reach it.
  c->setShadowWithColor(90, 10, 0, framework::Color(0xFF0000FF));  // transparency byte 255
  c->fillRect(makeRect(5, 15, 10, 10));
  EXPECT_EQ(pixelUp(c, 20, 20).alpha(), 0);
}

TEST(ContextLayer, AShadowedLayerCastsOneShadowForEverythingInside) {
  const contextPtr c = rgba(60, 40);
  c->setShadowWithColor(0, 10, 0, kBlue);
  // The layer starts at y = 15, but the shadow falls on y 10 to 20. The probe at y = 14 is outside
  // this rectangle, so it shows that the shadow is cast by the finished layer and is not cut off
  // by the layer's bounds.
  c->beginTransparencyLayerWithRect(makeRect(0, 15, 60, 25));
  c->fillColor(kRed);
  c->fillRect(makeRect(10, 20, 20, 10));
  // Overlaps the first rectangle from x 25 to 30; the probes at x = 27 look at that strip.
  c->fillRect(makeRect(25, 20, 20, 10));
  // The layer is composited, and its shadow cast, when it ends, so pixels may be read only after
  // this.
  c->endTransparencyLayer();
  EXPECT_EQ(pixelUp(c, 27, 14), QColor(0, 0, 255)) << "shadow below the overlap, not doubled";
  EXPECT_EQ(pixelUp(c, 27, 25), QColor(255, 0, 0));
}

TEST(ContextMask, AMaskOfAnRgbaFrameLetsPaintThroughItsWindow) {
  // An opaque black 8 × 8 frame whose top-left quadrant is transparent.
  QImage frame(8, 8, QImage::Format_ARGB32);
  frame.fill(Qt::black);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) frame.setPixelColor(x, y, Qt::transparent);
  cg::CGImageRef source = cg::CGImageCreateWithQImage(frame);
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "upright");
    // The created mask arrives with a reference, and false hands it to the wrapper instead of
    // adding another.
    auto mask = std::make_shared<image>(RAWCoreGraphics::CGImageMaskCreate(source, flip), false);
    ASSERT_TRUE(mask->isMask());
    const QImage samples = cg::CGImageGetQImage(mask->imageRef());
    // The window is 0 (paints), the frame 255 (blocks); flip mirrors rows.
    const int windowRow = flip ? 6 : 1;
    // The window fills sample rows 0 to 3, or 4 to 7 when flipped, so rows 1 and 6 lie inside the
    // two halves. The last check reads the mirrored row and would catch a flip that was ignored.
    EXPECT_EQ(qGray(samples.pixel(1, windowRow)), 0);
    EXPECT_EQ(qGray(samples.pixel(6, windowRow)), 255);
    EXPECT_EQ(qGray(samples.pixel(1, 7 - windowRow)), 255);
  }
  // After flipContextCoords, the flipped mask lets paint through the
  // window's quadrant only: the top left as seen on the page.
  auto mask = std::make_shared<image>(RAWCoreGraphics::CGImageMaskCreate(source, true), false);
  const contextPtr c = rgba(16, 16);
  // The 8 × 8 mask is stretched to 16 × 16; without interpolation the window keeps a hard edge.
  c->setInterpolationQuality(context::kCGInterpolationNone);
  // Has to come before clipToMask, because the mask is placed with the transform in force at that
  // moment. Images come out upside down in the flipped context, and the flipped mask cancels that.
  c->flipContextCoords();
  c->clipToMask(mask, makeRect(0, 0, 16, 16));
  c->fillColor(kRed);
  c->fillRect(makeRect(0, 0, 16, 16));
  // Doubled in size, the window covers x 0 to 7 and, with y up, y 8 to 15. The other three probes
  // take one point in each remaining quadrant.
  EXPECT_EQ(pixelUp(c, 3, 12), QColor(255, 0, 0)) << "top left of the bitmap";
  EXPECT_EQ(pixelUp(c, 12, 12).alpha(), 0);
  EXPECT_EQ(pixelUp(c, 3, 3).alpha(), 0);
  EXPECT_EQ(pixelUp(c, 12, 3).alpha(), 0);
  // Kept until the end because the masks in the loop and the one after it are made from this
  // image.
  cg::CGImageRelease(source);
}

TEST(ContextTiles, TheContextTilesThroughTheDirectCall) {
  QImage tile(2, 2, QImage::Format_ARGB32);
  tile.fill(Qt::red);
  tile.setPixelColor(1, 1, Qt::blue);  // bottom right of each tile
  auto img = std::make_shared<image>(cg::CGImageCreateWithQImage(tile), false);
  const contextPtr c = rgba(8, 8);
  c->setInterpolationQuality(context::kCGInterpolationNone);
  c->clipToRect(0, 0, 6, 6);
  // The first tile covers x and y from 1 to 3, so its bottom right pixel is (2, 1). Steps of 2
  // give (4, 3) and also (0, 5), left of the starting tile; (7, 7) is cut off by the 6 × 6 clip.
  c->drawTiledImage(img, makeRect(1, 1, 2, 2));
  EXPECT_EQ(pixelUp(c, 2, 1), QColor(0, 0, 255));
  EXPECT_EQ(pixelUp(c, 4, 3), QColor(0, 0, 255));
  EXPECT_EQ(pixelUp(c, 0, 5), QColor(0, 0, 255)) << "in phase at (1, 1), also left of it";
  EXPECT_EQ(pixelUp(c, 7, 7).alpha(), 0);
}

TEST(Gradient, TwoColoursRunFromTheFirstAtTheStartToTheLastAtTheEnd) {
  gradient g(colourArray({CGColor::Black(), CGColor::White()}));
  const contextPtr c = rgba(100, 4);
  // The run is as long as the bitmap is wide, so grey rises by about 2.55 per pixel: x = 50 gives
  // about 128 and x = 98 about 251.
  g.drawLinear(c, makePoint(0, 0), makePoint(100, 0), 0);
  EXPECT_LT(pixelUp(c, 1, 1).red(), 5);
  EXPECT_NEAR(pixelUp(c, 50, 1).red(), 128, 3);
  EXPECT_GT(pixelUp(c, 98, 1).red(), 250);
  EXPECT_THROW(g.drawLinear(nullptr, makePoint(0, 0), makePoint(1, 0), 0), framework::NilObjectException);
  EXPECT_THROW(g.drawLinear(c, nullptr, makePoint(1, 0), 0), framework::NilObjectException);
  EXPECT_THROW(gradient{CFArrayPtr()}, framework::NilObjectException);
}

TEST(RAWGradient, MismatchedArraysUseThePairsTheyShare) {
  auto space = cg::CGColorSpaceCreateDeviceRGB();
  cg::CGColorRef black = cg::CGColorCreateGenericRGB(0, 0, 0, 1), white = cg::CGColorCreateGenericRGB(1, 1, 1, 1);
  cg::CGColorRef red = cg::CGColorCreateGenericRGB(1, 0, 0, 1);
  {
    SCOPED_TRACE("more colours than locations: the extra colour is left out");
    // Colours and locations are matched by position, and the longer list is cut to the shorter:
    // red has no location here, and in the next block location 1 has no colour.
    cg::CGGradientRef g = RAWCoreGraphics::CGGradientCreateWithColors(space, {black, white, red}, {0, 1});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->stops().size(), 2u);
    cg::CGGradientRelease(g);
  }
  {
    SCOPED_TRACE("fewer colours: the first locations");
    cg::CGGradientRef g = RAWCoreGraphics::CGGradientCreateWithColors(space, {black, white}, {0, 0.25f, 1});
    ASSERT_EQ(g->stops().size(), 2u);
    // 0.25 is exact in binary, so the float given and the stored location can be compared without
    // a tolerance.
    EXPECT_EQ(g->stops()[1].location, 0.25);
    cg::CGGradientRelease(g);
  }
  for (cg::CGColorRef r : {black, white, red}) cg::CGColorRelease(r);
  cg::CGColorSpaceRelease(space);
}

TEST(RAWShadow, SetShadowIsBlackAtOneThird) {
  const contextPtr c = rgba(40, 20);
  // An offset of 15 to the right puts the shadow at x 17 to 27, clear of the square, which ends at
  // 12. The probe at 22 therefore reads the shadow alone: 255 / 3 = 85.
  RAWCoreGraphics::CGContextSetShadow(c->ID(), 15, 0, 0);
  c->fillColor(kRed);
  c->fillRect(makeRect(2, 5, 10, 10));
  EXPECT_NEAR(pixelUp(c, 22, 10).alpha(), 85, 1);
}
