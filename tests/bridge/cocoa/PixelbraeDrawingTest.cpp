/*
 * Draws Pixelbrae pictures into framework pictures and puts them on controls, then checks the
 * pixels, the rectangles sent to the native image and the images the controls hold. Test pictures
 * start as a QImage, pass through a CGImageRef and become a PBPicture; results are read back from
 * a framework Picture. The current graphics context is state shared by all the tests here: a
 * successful NSGContextSetCurrent or NSGContextSaveState has to be matched by one
 * NSGContextRestoreGraphicsState, and lockFocus by unlockFocus, or the next test starts in the
 * wrong context.
 */
#include "bridge/cocoa/PixelbraeDrawing.h"

#include <gtest/gtest.h>

#include "MessageSpy.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSGraphicsContext.h"

using testing_support::MessageSpy;

namespace {

// A picture of one colour, w × h points, from a framework picture.
Pixelbrae::PBPicturePtr solidPicture(int w, int h, QColor colour) {
  QImage pixels(w, h, QImage::Format_ARGB32);
  pixels.fill(colour);
  coregraphics::CGImageRef image = coregraphics::CGImageCreateWithQImage(pixels);
  Pixelbrae::PBPicturePtr picture = Pixelbrae::initWithCGImageRef(image);
  // The reference from the Create call belongs to this function and is given back here. The
  // picture is used after that, so it must not depend on the caller's reference.
  coregraphics::CGImageRelease(image);
  return picture;
}

// A picture whose top half is red and bottom half blue.
Pixelbrae::PBPicturePtr twoBandPicture(int side) {
  QImage pixels(side, side, QImage::Format_ARGB32);
  pixels.fill(Qt::blue);
  // Row 0 of a QImage is the top one. With side 8, rows 0 to 3 become red and rows 4 to 7 stay
  // blue, which lets a test tell an upright result from a flipped one.
  for (int y = 0; y < side / 2; ++y)
    for (int x = 0; x < side; ++x) pixels.setPixel(x, y, qRgb(255, 0, 0));
  coregraphics::CGImageRef image = coregraphics::CGImageCreateWithQImage(pixels);
  Pixelbrae::PBPicturePtr picture = Pixelbrae::initWithCGImageRef(image);
  coregraphics::CGImageRelease(image);
  return picture;
}

class SegmentedControlUnderTest : public framework::ui::SegmentedControl {};

}  // namespace

TEST(PixelbraeDrawing, PictureValueRendersTheWholeImageAtTheAskedSize) {
  Pixelbrae::PBPicturePtr small = solidPicture(16, 16, Qt::red);
  // A size of -1 by -1 asks for the picture's own size, here 16 by 16. The pixel at (15, 15) is
  // the last one, so the image must fill the whole result.
  framework::ui::PicturePtr own = small->pictureValue(-1, -1);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->width(), 16);
  EXPECT_EQ(own->pixel(15, 15), framework::Color::rgb(255, 0, 0));

  Pixelbrae::PBPicturePtr large = twoBandPicture(512);
  // Scaling 512 to 32 puts the edge between the bands at row 16. Rows 2 and 29 lie far enough from
  // it that smoothing cannot mix the colours.
  framework::ui::PicturePtr scaled = large->pictureValue(32, 32);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->width(), 32);
  EXPECT_EQ(scaled->pixel(16, 2), framework::Color::rgb(255, 0, 0)) << "upright: the top band stays on top";
  EXPECT_EQ(scaled->pixel(16, 29), framework::Color::rgb(0, 0, 255));

  // A picture made without an image answers null here and does not raise.
  Pixelbrae::PBPicture invalid;
  EXPECT_EQ(invalid.pictureValue(-1, -1), nullptr);
}

TEST(PixelbraeDrawing, DrawPictureFlipsTheDestinationAndSwitchesOnlyWhenNeeded) {
  Pixelbrae::PBPicturePtr picture = solidPicture(10, 10, Qt::green);
  auto target = std::make_shared<framework::ui::Picture>(100, 100);
  // The spy lets the message run on, as the pixel checks below show. It lives until the end of the
  // test and its calls add up, so the second drawing is found at index 1.
  MessageSpy draw("NSImage", "drawInRect:fromRect:operation:fraction:");
  Pixelbrae::drawPicture(target->graphics(), picture, 10, 20, 30, 40, 0, 0, -1, -1);
  ASSERT_EQ(draw.calls.size(), 1u);
  // Framework y runs down from the top and native y runs up from the bottom, so y becomes 100 -
  // (20 + 40) = 40. The source size of -1 by -1 becomes the whole 10 by 10 picture.
  EXPECT_EQ(MessageSpy::floats(draw.calls[0][0]), (std::vector<float>{10, 40, 30, 40}));
  EXPECT_EQ(MessageSpy::floats(draw.calls[0][1]), (std::vector<float>{0, 0, 10, 10}));
  EXPECT_EQ(draw.calls[0][2].int32Value(), 2);
  EXPECT_EQ(tarnwell::NSGContextCurrent(), nullptr) << "the switch was undone";
  // In framework coordinates the picture covers x 10 to 39 and y 20 to 59. The point (20, 50) lies
  // inside, while (5, 50) lies to the left and must stay fully transparent.
  EXPECT_EQ(target->pixel(20, 50), framework::Color::rgb(0, 255, 0));
  EXPECT_EQ(target->pixel(5, 50).transparency(), 255);

  // The two source sizes are resolved separately: the width of -1 becomes 10 while the height of 3
  // is kept. The source y is flipped within the picture, not within the target.
  Pixelbrae::drawPicture(target->graphics(), picture, 0, 0, 10, 10, 0, 2, -1, 3);
  EXPECT_EQ(MessageSpy::floats(draw.calls[1][1]), (std::vector<float>{0, 5, 10, 3})) << "10 - (2 + 3)";

  class PaintingCanvas : public framework::ui::Canvas {
   public:
    Pixelbrae::PBPicturePtr picture;
    // Starts at a value the check would reject, so a result of 0 also proves that Paint ran.
    size_t saves = 99;

   protected:
    void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) override {
      // The count is compared before and after the call: drawing from within Paint must leave no
      // saved graphics state behind.
      const size_t before = native::NSGraphicsContext::savedStateCount();
      Pixelbrae::drawPicture(g, picture, 0, 0, 10, 10, 0, 0, -1, -1);
      saves = native::NSGraphicsContext::savedStateCount() - before;
    }
  } canvas;
  canvas.picture = picture;
  canvas.resize(10, 10);
  // Grabbing renders the widget at once without showing it, so Paint has run by the time the next
  // line reads the count.
  canvas.grab();
  EXPECT_EQ(canvas.saves, 0u);

  // A null picture and one without an image are both passed over silently. The test would fail if
  // either call raised; drawInRect, by contrast, raises on null.
  Pixelbrae::drawPicture(target->graphics(), nullptr, 0, 0, 1, 1, 0, 0, -1, -1);
  Pixelbrae::drawPicture(target->graphics(), std::make_shared<Pixelbrae::PBPicture>(), 0, 0, 1, 1, 0, 0, -1, -1);
}

TEST(PixelbraeDrawing, DrawInRectResolvesOnlyMinusOneAndCompositesTheFraction) {
  Pixelbrae::PBPicturePtr picture = solidPicture(12, 12, Qt::black);
  auto target = std::make_shared<framework::ui::Picture>(20, 20);
  // Unlike drawPicture, drawInRect takes no graphics argument and draws into the current context,
  // so one has to be set first.
  ASSERT_TRUE(tarnwell::NSGContextSetCurrent(target->graphics()));
  {
    MessageSpy draw("NSImage", "drawInRect:fromRect:operation:fraction:");
    Pixelbrae::drawInRect(picture, 0, 0, 10, 10, 0, 0, -1, 8, 2, 1.0);
    // Exactly -1 stands for the picture's extent, so the first call sends a width of 12. The -2
    // here reaches the native message unchanged.
    Pixelbrae::drawInRect(picture, 0, 0, 10, 10, 0, 0, -2, 8, 2, 1.0);
    ASSERT_EQ(draw.calls.size(), 2u);
    EXPECT_EQ(MessageSpy::floats(draw.calls[0][1]), (std::vector<float>{0, 0, 12, 8}));
    EXPECT_EQ(MessageSpy::floats(draw.calls[1][1]), (std::vector<float>{0, 0, -2, 8}));
  }
  Pixelbrae::drawInRect(picture, 0, 0, 20, 20, 0, 0, -1, -1, 2, 0.5);
  tarnwell::NSGContextRestoreGraphicsState();
  const int alpha = 255 - target->pixel(10, 10).transparency();
  // Half of 255 is 127.5, so the tolerance of 1 accepts either rounding. Transparency is the
  // inverse of alpha, hence the subtraction above.
  EXPECT_NEAR(alpha, 128, 1);
  EXPECT_THROW(Pixelbrae::drawInRect(nullptr, 0, 0, 1, 1, 0, 0, -1, -1, 2, 1), framework::NilObjectException);
}

TEST(PixelbraeDrawing, TilesStartAtThePatternPhaseAndAnInvalidPictureFillsNothing) {
  Pixelbrae::PBPicturePtr tile = twoBandPicture(8);
  auto target = std::make_shared<framework::ui::Picture>(16, 12);
  ASSERT_TRUE(tarnwell::NSGContextSetCurrent(target->graphics()));
  native::Object* context = tarnwell::NSGContextCurrent();
  // The pattern phase is part of the graphics state. The first restore below takes back the phase
  // and the second one undoes the switch of context.
  tarnwell::NSGContextSaveState();
  // Native y counts from the bottom, so a phase of 12, the target's height, lines the tiles up
  // with the top edge. The target holds one and a half tiles: with the phase at 0 a tile would
  // span native rows 8 to 15, and its blue lower half would show at the top where red is expected.
  tarnwell::NSGContextSetPatternPhase(context, 0, 12);
  Pixelbrae::drawTiled(tile, 0, 0, 16, 12);
  tarnwell::NSGContextRestoreGraphicsState();
  EXPECT_EQ(target->pixel(0, 0), framework::Color::rgb(255, 0, 0)) << "a tile's top row at the top left";
  EXPECT_EQ(target->pixel(0, 5), framework::Color::rgb(0, 0, 255));
  const auto* cg = static_cast<coregraphics::CGContextRef>(
      target->graphics()->handle(framework::ui::Graphics::HandleTypeCGContextRef));
  EXPECT_EQ(coregraphics::CGContextGetPatternPhase(const_cast<coregraphics::CGContextRef>(cg)).height, 0.0)
      << "the restore brings the old phase back";
  tarnwell::NSGContextRestoreGraphicsState();

  auto blank = std::make_shared<framework::ui::Picture>(4, 4);
  ASSERT_TRUE(tarnwell::NSGContextSetCurrent(blank->graphics()));
  // Filling with a real tile first leaves a pattern colour behind, which the invalid and null
  // pictures below must not pick up.
  Pixelbrae::drawTiled(tile, 0, 0, 4, 4);
  tarnwell::NSGContextRestoreGraphicsState();
  auto fresh = std::make_shared<framework::ui::Picture>(4, 4);
  ASSERT_TRUE(tarnwell::NSGContextSetCurrent(fresh->graphics()));
  Pixelbrae::drawTiled(std::make_shared<Pixelbrae::PBPicture>(), 0, 0, 4, 4);
  Pixelbrae::drawTiled(nullptr, 0, 0, 4, 4);
  tarnwell::NSGContextRestoreGraphicsState();
  EXPECT_EQ(fresh->pixel(1, 1).transparency(), 255) << "not even the previous colour";
  EXPECT_EQ(tarnwell::NSGContextCurrent(), nullptr);
}

TEST(PixelbraeDrawing, LockFocusDrawsANewRepresentation) {
  // The new picture has a size but no representation yet. Locking focus makes a context current
  // whose drawing ends up in the picture, and unlocking makes that content available to
  // pictureValue.
  Pixelbrae::PBPicturePtr picture = Pixelbrae::initWithSize(6, 4);
  Pixelbrae::lockFocus(picture);
  native::Object* context = tarnwell::NSGContextCurrent();
  ASSERT_NE(context, nullptr);
  auto* cg = reinterpret_cast<coregraphics::CGContextRef>(tarnwell::NSGContextGetCGContext(context));
  coregraphics::CGContextSetRGBFillColor(cg, 1, 0, 0, 1);
  coregraphics::CGContextFillRect(cg, coregraphics::CGRectMake(0, 0, 6, 4));
  Pixelbrae::unlockFocus(picture);
  EXPECT_EQ(tarnwell::NSGContextCurrent(), nullptr);
  framework::ui::PicturePtr rendered = picture->pictureValue(-1, -1);
  ASSERT_TRUE(rendered);
  EXPECT_EQ(rendered->pixel(3, 2), framework::Color::rgb(255, 0, 0));
}

TEST(PixelbraeIcons, ControlsTakeTheirIconsAsTheirKindAsks) {
  Pixelbrae::PBPicturePtr folder = Pixelbrae::imageNamed("NSImageNameFolder");
  Pixelbrae::PBPicturePtr add = Pixelbrae::imageNamed("NSImageNameAddTemplate");
  Pixelbrae::PBPicturePtr invalid = std::make_shared<Pixelbrae::PBPicture>();

  framework::ui::MenuItem item("Item");
  Pixelbrae::setIcon(&item, folder);
  // Neither null nor an invalid picture clears a menu item: the folder image set before must still
  // be there. An image well differs, as null empties it.
  Pixelbrae::setIcon(&item, nullptr);
  Pixelbrae::setIcon(&item, invalid);
  ASSERT_TRUE(Pixelbrae::PBPictureOf(&item));
  EXPECT_EQ(Pixelbrae::PBPictureOf(&item)->NSImageRef(), folder->NSImageRef()) << "the item keeps its image";
  EXPECT_FALSE(item.icon().isNull());

  framework::ui::ImageWell well;
  Pixelbrae::setImage(&well, folder);
  EXPECT_EQ(static_cast<native::NSImageView*>(well.handle())->image(), folder->NSImageRef());
  Pixelbrae::setImage(&well, nullptr);
  EXPECT_EQ(static_cast<native::NSImageView*>(well.handle())->image(), nullptr) << "the well empties";

  SegmentedControlUnderTest segments;
  segments.addSegment("One");
  segments.addSegment("Two");
  segments.addSegment("Three");
  Pixelbrae::setIcon(&segments, 1, add);
  // Segments without an icon answer null, so the neighbours on both sides show that the icon went
  // to index 1 alone.
  EXPECT_EQ(Pixelbrae::segmentIcon(&segments, 0), nullptr);
  ASSERT_TRUE(Pixelbrae::segmentIcon(&segments, 1));
  EXPECT_EQ(Pixelbrae::segmentIcon(&segments, 1)->width(), 16);
  EXPECT_EQ(Pixelbrae::segmentIcon(&segments, 2), nullptr);
  // There are three segments, so index 7 is out of range. The native exception reaches the caller
  // as ObjCException, whereas a popup menu ignores a row it does not have.
  EXPECT_THROW(Pixelbrae::setIcon(&segments, 7, add), framework::ObjCException);

  framework::ui::PushButton button("Go");
  Pixelbrae::setIcon(&button, add);
  // As with the menu item, an invalid picture leaves the button's earlier image in place.
  Pixelbrae::setIcon(&button, invalid);
  EXPECT_EQ(static_cast<native::NSButton*>(button.handle())->image(), add->NSImageRef());
  EXPECT_FALSE(button.icon().isNull());

  framework::ui::PopupMenu menu;
  menu.addRow("a");
  menu.addRow("b");
  Pixelbrae::setIcon(&menu, 1, folder);
  Pixelbrae::setIcon(&menu, 5, folder);  // no such row: nothing more
  EXPECT_TRUE(menu.itemIcon(0).isNull());
  EXPECT_FALSE(menu.itemIcon(1).isNull());
  // A row image shows at its own size, in the list and on the button.
  Pixelbrae::PBPicturePtr line = Pixelbrae::initWithSize(48, 16);
  // The lock and unlock without drawing give the picture a blank representation, since
  // initWithSize alone makes none.
  Pixelbrae::lockFocus(line);
  Pixelbrae::unlockFocus(line);
  Pixelbrae::setIcon(&menu, 0, line);
  // The icon size belongs to the menu as a whole, so it has to be at least as large as this 48 by
  // 16 image. Another row may ask for more, hence the lower bounds.
  EXPECT_GE(menu.iconSize().width(), 48);
  EXPECT_GE(menu.iconSize().height(), 16);

  // The cast selects the menu item overload, which a bare nullptr would not do. A null control
  // raises, even though a null picture is accepted.
  EXPECT_THROW(Pixelbrae::setIcon(static_cast<framework::ui::MenuItem*>(nullptr), folder),
               framework::NilObjectException);
}
