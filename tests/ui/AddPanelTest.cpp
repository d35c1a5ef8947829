// The Add panel: its sixteen items, the sample pictures (size, gradient,
// photo outline, the resolution of the screen), the balloon's geometry,
// and a sample drawing that fails.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "elements/elementKinds.h"
#include "images/imageCoreElement.h"
#include "images/imageElementKinds.h"
#include "images/photoElement.h"
#include "model/elementFactory.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSImage.h"
#include "tests/ui/GridFixtures.h"
#include "ui/AddListControl.h"

namespace {

// Answers the pixels of the picture's last representation, or a shared null image when there is
// none, so callers can test isNull(). It is a reference, so the picture must stay alive while the
// pixels are read.
const QImage& pixelsOf(const Pixelbrae::PBPicturePtr& picture) {
  auto* image = dynamic_cast<native::NSImage*>(picture->NSImageRef());
  static const QImage none;
  if (!image || image->representations().empty()) return none;
  return image->representations().back()->pixels();
}

class AddPanel : public ::testing::Test {
 protected:
  // The element kinds are registered before any test generates icons, because the samples are made
  // through the element factory by kind name.
  void SetUp() override {
    pageLayout::registerElementKinds();
    pageLayout::registerImageElementKinds();
    panel = new AddListControl(window.centralWidget());
    panel->setGeometry(0, 0, 300, 100);
  }
  framework::ui::Window window;
  AddListControl* panel = nullptr;
};

// Generating must replace the items: if the second call appended, the count would be 32.
TEST_F(AddPanel, GeneratingTwiceGivesTheSameSixteenItems) {
  panel->iconSize = 86;
  panel->buffer = 4;
  panel->generateIcons();
  panel->generateIcons();
  // An ASSERT, because the loop below uses the panel's count to index the sixteen expected
  // entries.
  ASSERT_EQ(panel->count(), 16);
  EXPECT_EQ(panel->topBuffer, 20);
  // A header is written as "header " and its caption, any other item as its tag. The positions
  // matter to the other tests, which use 1 for the rectangle, 10 for the text and 15 for the photo
  // frame.
  const std::vector<std::string> expected = {"header Basic Shapes",
                                             "pageLayout.squarePiece",
                                             "pageLayout.roundRectangleElement",
                                             "pageLayout.ovalPiece",
                                             "pageLayout.sealPiece",
                                             "pageLayout.trianglePiece",
                                             "pageLayout.flexibleStar",
                                             "pageLayout.HeartElement",
                                             "pageLayout.lineElement",
                                             "header Text",
                                             "pageLayout.textElement",
                                             "pageLayout.ovalCaption",
                                             "pageLayout.rectangleCaption",
                                             "pageLayout.thoughtCaption",
                                             "header Photo",
                                             "pageLayout.photoFrameElement"};
  for (int32_t i = 0; i < panel->count(); ++i) {
    SCOPED_TRACE(expected[size_t(i)]);
    if (panel->isHeader(i)) {
      EXPECT_EQ("header " + panel->itemCaption(i).toUTF8(), expected[size_t(i)]);
      // Headers carry a caption and no tag; elements carry a tag, an empty caption and a picture.
      EXPECT_TRUE(panel->itemTag(i).isNull());
    } else {
      EXPECT_EQ(panel->itemTag(i).utf8(), expected[size_t(i)]);
      EXPECT_EQ(panel->itemCaption(i).toUTF8(), "");
      ASSERT_NE(panel->itemIcon(i), nullptr);
      EXPECT_EQ(panel->itemIcon(i)->width(), 86);
      EXPECT_EQ(panel->itemIcon(i)->height(), 86);
    }
  }
  // The first cell starts right below the top buffer, which generateIcons has set to 20.
  EXPECT_EQ(panel->cellOf(0)->Top, 20);
}

// iconSize is left alone here, unlike in the other tests, so the pictures show the default. One
// item from each of the three sections is checked.
TEST_F(AddPanel, PicturesAreSixtyPointsAtTheGridsDefault) {
  panel->generateIcons();
  for (int32_t i : {1, 10, 15}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(panel->itemIcon(i)->width(), 60);
    EXPECT_EQ(panel->itemIcon(i)->height(), 60);
  }
}

TEST_F(AddPanel, TheBalloonKeepsTheTopOfItsRectangleWithATailToTheLowerRight) {
  // In an icon of 86 the balloon starts at 4 and is 86 - 2 * 4 = 78 wide. Its height is 0.66 of
  // that, 51.48, so the body ends at y 55.48 and the tail's point at y 59.8 lies below it, still
  // inside the icon.
  const pageLayout::elementPtr balloon = AddListControl::sampleElement("pageLayout.ovalCaption", 86, 1.0);
  EXPECT_FLOAT_EQ(balloon->topLeft->X, 4);
  EXPECT_FLOAT_EQ(balloon->topLeft->Y, 4);
  EXPECT_FLOAT_EQ(balloon->Width(), 78);
  EXPECT_NEAR(balloon->Height(), 51.48, 1e-4);
  // Exactly one additional point, the tail's tip; the lines below index it.
  ASSERT_EQ(balloon->additionalPoints.size(), 1u);
  EXPECT_NEAR(balloon->additionalPoints[0]->X, 78.8, 0.1);
  EXPECT_NEAR(balloon->additionalPoints[0]->Y, 59.8, 0.1);
}

TEST_F(AddPanel, ShapesShowTheirGradientAndThePhotoAWhiteOutline) {
  panel->iconSize = 86;
  panel->generateIcons();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Saved in the working directory; no check here reads the file.
  panel->grab().save("add-panel.png");

  const QImage square = pixelsOf(panel->itemIcon(1)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(square.isNull());
  // Pixels per point, so that the checks can use points at any screen scale: with 172 pixels for
  // 86 points the ratio is 2, and point 43 is pixel 86.
  const double ratio = square.width() / 86.0;
  const auto at = [&](const QImage& image, double x, double y) {
    return image.pixelColor(int(x * ratio), int(y * ratio));
  };
  EXPECT_GT(at(square, 43, 43).alpha(), 200) << "the rectangle icon is drawn";
  // Both samples are in the middle column, near the top and near the bottom, so only a vertical
  // change of colour can make them differ.
  EXPECT_NE(at(square, 43, 8).rgb(), at(square, 43, 78).rgb()) << "top and bottom rows differ (gradient)";

  const QImage photo = pixelsOf(panel->itemIcon(15)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(photo.isNull());
  bool whiteOutline = false;
  // The outline straddles the left edge at x 4: a bright neutral pixel
  // there, where the sample photo inside is blue sky.
  for (double x = 2; x <= 6 && !whiteOutline; x += 0.5) {
    const QColor c = at(photo, x, 43);
    // Bright in all three channels, and red within 16 of blue: the second condition rules out a
    // light blue that would pass on brightness alone.
    whiteOutline =
        c.alpha() > 100 && c.red() > 200 && c.green() > 200 && c.blue() > 200 && std::abs(c.red() - c.blue()) < 16;
  }
  EXPECT_TRUE(whiteOutline) << "the photo frame's left edge";
}

// Run with QT_SCALE_FACTOR=2 (a test entry of its own): pictures hold
// twice as many pixels as points.
TEST_F(AddPanel, PicturesFollowTheScreensResolution) {
  // The ratio is fixed when the application starts, so the test cannot set it itself and skips at
  // other scales.
  if (qGuiApp->devicePixelRatio() != 2) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
  panel->iconSize = 86;
  panel->generateIcons();
  const QImage& pixels = pixelsOf(panel->itemIcon(1));
  EXPECT_EQ(pixels.width(), 172);
  EXPECT_EQ(pixels.height(), 172);
  // The size in points stays 86 while the pixels double to 2 * 86 = 172.
  EXPECT_EQ(panel->itemIcon(1)->width(), 86);
}

// A photo frame whose drawing fails.
class FailingPhoto : public pageLayout::photoElement {
 public:
  void Draw(const CoreGraphics::contextPtr&, pageLayout::paintAttributes&) override {
    // Read before the throw, because the flag is expected to be off again once the exception has
    // left generateIcons.
    seenIgnoringPhotos = pageLayout::imageCoreElement::ignorePhotos();
    throw std::runtime_error("the sample failed");
  }
  // Static, because the factory makes the object and the test never holds the instance.
  static inline bool seenIgnoringPhotos = false;
};

TEST_F(AddPanel, ASampleThatFailsLeavesNoDrawingBehind) {
  // Replaces the maker of the real photo frame, so generateIcons runs into the failing drawing.
  pageLayout::registerElementMaker("pageLayout.photoFrameElement", [] { return std::make_shared<FailingPhoto>(); });
  EXPECT_THROW(panel->generateIcons(), std::runtime_error);
  // Makers are kept outside the panel and would outlast this test, so the real one is put back for
  // whatever generates icons next.
  pageLayout::registerElementMaker("pageLayout.photoFrameElement",
                                   [] { return std::make_shared<pageLayout::photoElement>(); });
  // The pair shows that the flag was on during the drawing and that the exception did not leave it
  // on.
  EXPECT_TRUE(FailingPhoto::seenIgnoringPhotos);
  EXPECT_FALSE(pageLayout::imageCoreElement::ignorePhotos());
  EXPECT_EQ(tarnwell::NSGContextCurrent(), nullptr) << "the picture's focus is unlocked";

  // Drawing that follows reaches its own canvas, not the failed picture.
  auto* canvas = new grid_fixtures::RecordingGrid(window.centralWidget());
  // Placed at y 120, clear of the panel, which ends at y 100.
  canvas->setGeometry(0, 120, 100, 100);
  canvas->addIcon(grid_fixtures::solidPicture(10, 10, Qt::red), "", {});
  canvas->updateIconLayout();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The grid is rendered alone onto white, so the pixel below is red only if the icon's drawing
  // really reached this canvas.
  const QImage drawn = grid_fixtures::onWhite(canvas);
  EXPECT_EQ(drawn.pixelColor(38, 38), QColor(Qt::red));
}

}  // namespace
