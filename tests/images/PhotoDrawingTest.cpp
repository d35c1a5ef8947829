/*
 * Draws photo elements into small canvases and reads single pixels back to check clipping,
 * placeholders, overlays, borders and failing effects. Most tests take an element with a red photo
 * from holder, change a few of its fields, draw it in one mode and probe points where red, white
 * and transparent tell the outcomes apart. The effect processor, the drop and mask-debugging
 * switches and the leaving out of photos are static and so reach every element; a test that
 * changes one depends on its being reset afterwards. Failures are read from the message list, the
 * system log and the recorder of drawing calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/printErrorMessages.h"
#include "images/imageKinds.h"
#include "images/photoElement.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/images/ImageElementFixtures.h"

namespace {

using image_element_fixtures::describe;
using image_element_fixtures::drawing;
using image_element_fixtures::near;
using image_element_fixtures::solid;
using pageLayout::drawMode;
using pageLayout::photoElement;

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

class PhotoDrawing : public image_element_fixtures::imageElementTest {
 protected:
  void SetUp() override {
    imageElementTest::SetUp();
    pageLayout::registerImageKinds();
    printErrorMessages::clearMessages();
  }
  // Puts the static state back before the base class cleans up. The sample photo is released as
  // well, so that the next test makes its own under its own effect processor.
  void TearDown() override {
    photoElement::setEffectProcessor(nullptr);
    photoElement::showDropImage = false;
    pageLayout::imageCoreElement::ignorePhotos(false);
    photoElement::releaseStyleSampleImage();
    printErrorMessages::clearMessages();
    imageElementTest::TearDown();
  }
  // A photo element of the size at (x, y) holding a red photo of w × h.
  std::shared_ptr<photoElement> holder(float x, float y, float size, int w, int h) {
    auto e = std::make_shared<photoElement>();
    e->setSizeFromRect(CoreGraphics::makeRect(x, y, size, size));
    auto ref = reference("PHOTO", file("photo.png", solid(w, h, kRed)));
    // Two counts are taken before the element gets the reference, so a single release cannot bring
    // it to zero.
    ref->retain();
    ref->retain();
    e->setPhoto(ref);
    return e;
  }
};

// On a side of 40 a full bevel gives a radius of 20 around (20, 20). The point (2, 2) is about 25
// away and stays clear, while (20, 4) is 16 away and shows the photo.
TEST_F(PhotoDrawing, FullBevelOnASquareOpeningIsACircle) {
  auto e = holder(0, 0, 40, 40, 40);
  e->bevel = 100;
  drawing d(40, 40);
  d.draw(e, 1);
  EXPECT_EQ(d.at(2, 2).alpha(), 0) << describe(d.at(2, 2));
  EXPECT_TRUE(near(d.at(20, 20), kRed));
  EXPECT_TRUE(near(d.at(20, 4), kRed));
}

// The opening is given in fractions of the frame, so a height of 0.5 covers rows 0 to 32 of 64. In
// a mask, black is where the photo shows. Row 14 therefore has to be red and row 50 not, whichever
// way the area is given.
TEST_F(PhotoDrawing, TheOpeningOrMaskInTheFramesTopHalfShowsThePhotoThere) {
  QImage clear(64, 64, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const struct {
    std::string name;
    QImage picture;
    CoreGraphics::rect opening;
    int32_t maskUsage;
    QImage mask;
  } cases[] = {
      {"an opening in the top half", clear, CoreGraphics::makeRect(0, 0, 1, 0.5f), 0, QImage()},
      {"a separate mask black in its top half", clear, CoreGraphics::makeRect(0, 0, 1, 1), 2,
       image_element_fixtures::bandMask(0, 32)},
      {"the frame as its own mask", image_element_fixtures::bandMask(0, 32), CoreGraphics::makeRect(0, 0, 1, 1), 1,
       QImage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = holder(0, 0, 64, 64, 64);
    // The usage number is added to the name so that each case has a frame of its own.
    e->frame = frame("FRAME" + std::to_string(c.maskUsage), c.picture, c.opening, c.maskUsage, c.mask);
    drawing d(64, 64);
    d.draw(e, 1);
    EXPECT_TRUE(near(d.at(32, 14), kRed)) << describe(d.at(32, 14));
    EXPECT_FALSE(near(d.at(32, 50), kRed)) << describe(d.at(32, 50));
  }
}

// Having no photo is not an error: both output modes leave a white opening and post nothing. Only
// the editing mode draws the placeholder, which is light and opaque but not white.
TEST_F(PhotoDrawing, AnEmptyHolderIsWhiteInOutputAndThePlaceholderOnScreen) {
  auto e = std::make_shared<photoElement>();
  e->setSizeFromRect(CoreGraphics::makeRect(0, 0, 40, 40));
  drawing output(40, 40);
  output.draw(e, 1, drawMode::preview);
  EXPECT_TRUE(near(output.at(20, 20), kWhite, 1));
  EXPECT_TRUE(printErrorMessages::messages().empty());

  drawing printed(40, 40);
  printed.draw(e, 1, drawMode::fullResolution);
  EXPECT_TRUE(near(printed.at(20, 20), kWhite, 1));
  EXPECT_TRUE(printErrorMessages::messages().empty());

  drawing screen(40, 40);
  screen.draw(e, 1, drawMode::editing);
  const QColor placeholder = screen.at(20, 20);
  EXPECT_EQ(placeholder.alpha(), 255);
  EXPECT_GT(placeholder.red(), 180);
  EXPECT_FALSE(near(placeholder, kWhite, 3)) << describe(placeholder);
  EXPECT_LT(screen.at(0, 20).red(), 200) << "the border runs along the element";
}

TEST_F(PhotoDrawing, WhilePhotosAreLeftOutTheTurnedSamplePhotoShows) {
  auto e = holder(0, 0, 40, 40, 40);
  pageLayout::imageCoreElement::ignorePhotos(true);
  drawing upright(40, 40);
  upright.draw(e, 1, drawMode::preview);
  // The sample is a landscape with the sky up: blue above, green below.
  EXPECT_GT(upright.at(20, 3).blue(), upright.at(20, 3).green());
  EXPECT_GT(upright.at(20, 37).green(), upright.at(20, 37).blue());
  // Rotation counts quarter turns, so 2 turns the sample upside down and brings the green to the
  // top.
  e->photoRotation = 2;
  drawing turned(40, 40);
  turned.draw(e, 1, drawMode::preview);
  EXPECT_GT(turned.at(20, 3).green(), turned.at(20, 3).blue());
  EXPECT_FALSE(near(turned.at(20, 20), kRed));
}

// The sample photo passes through the effect processor, so one that returns nil leaves no picture
// to draw. The shadow and the border are then left out too, and the early end still has to close
// every saved graphics state.
TEST_F(PhotoDrawing, WithoutASamplePhotoNothingOfTheElementIsDrawn) {
  auto e = holder(0, 0, 40, 40, 40);
  e->photoEffect = 4;
  e->shadowDistance = 3;
  pageLayout::imageCoreElement::ignorePhotos(true);
  photoElement::setEffectProcessor([](const CoreGraphics::imagePtr&, int32_t, bool) { return nullptr; });
  framework::SystemLog::Capture log;
  drawing d(40, 40);
  d.draw(e, 1, drawMode::preview);
  EXPECT_EQ(log.count("pageLayout.photoElement.Paint picture object is nil"), 1);
  EXPECT_TRUE(d.recorder.log("strokePath").empty());
  EXPECT_EQ(d.at(0, 20).alpha(), 0);
  EXPECT_EQ(d.recorder.openSaves(), 0);
}

TEST_F(PhotoDrawing, DroppingFilesLaysThePlaceholderHalfOverThePhotoAndHidesTheOverlay) {
  auto e = holder(0, 0, 40, 40, 40);
  photoElement::showDropImage = true;
  drawing d(40, 40);
  // The last argument is what brings in the overlay of the whole photo in the editing test below;
  // here the drop placeholder has to win over it.
  d.draw(e, 1, drawMode::editing, true);
  const QColor mixed = d.at(20, 20);
  EXPECT_GT(mixed.red(), 200);
  // The photo alone has no green, so a middling value shows the placeholder mixed with it, neither
  // absent nor covering it.
  EXPECT_GT(mixed.green(), 60);
  EXPECT_LT(mixed.green(), 180);
  EXPECT_FALSE(e->contentEditingPath);
}

// The element covers y 60 to 100 and the photo y 20 to 100. At y 80 the photo is opaque although
// Alpha is 0.5, at y 40 only the half-strength overlay shows, and y 110 lies below both.
TEST_F(PhotoDrawing, EditingShowsTheOpaquePhotoAndTheWholePhotoAtHalf) {
  // A 40 x 80 photo in a 40 x 40 opening sticks out 40 up and down; offset
  // (0.5, 0) puts its bottom edge on the opening's, so it reaches 40 above
  // the element.
  auto e = holder(20, 60, 40, 40, 80);
  e->Alpha = 0.5f;
  e->offset = CoreGraphics::makePoint(0.5f, 0);
  drawing d(80, 120);
  d.draw(e, 1, drawMode::editing, true);
  EXPECT_EQ(d.at(40, 80).alpha(), 255);
  EXPECT_NEAR(d.at(40, 40).alpha(), 128, 4) << "the overlay above the element";
  EXPECT_EQ(d.at(40, 110).alpha(), 0);
  ASSERT_TRUE(e->contentEditingPath);
  // Asked after drawing, because drawing is what sets the path of the overlay. A point outside the
  // element but within the overlay counts as content.
  EXPECT_EQ(e->hitPoint(CoreGraphics::makePoint(40, 40), true), pageLayout::element::kHitContent);
  EXPECT_EQ(e->hitPoint(CoreGraphics::makePoint(30, 115), true), pageLayout::element::kHitNothing);
}

// The border of 4 is centred on the element's edge at x = 10 and reaches from 8 to 12. Column 8 is
// its outermost part, which would be lost if the border were clipped to the opening along with the
// photo.
TEST_F(PhotoDrawing, AShadowedPhotoKeepsItsWholeBorder) {
  auto e = holder(10, 10, 40, 40, 40);
  e->border->width = 4;
  e->shadowDistance = 3;
  e->shadowBlur = 1;
  drawing d(60, 60);
  d.draw(e, 1);
  EXPECT_GT(d.at(8, 30).alpha(), 200) << describe(d.at(8, 30));
  EXPECT_LT(d.at(8, 30).red(), 60);
}

// Without a file the image cannot load, which gives the first message; the effect step then has
// nothing to work on and gives the second. Drawing goes on to the white opening and the border.
TEST_F(PhotoDrawing, AMissingFullImageIsReportedTwiceAndPrintsAWhiteOpening) {
  auto e = holder(0, 0, 40, 40, 40);
  e->image->file = nullptr;
  e->photoEffect = 3;
  e->photoRotation = 1;
  drawing d(40, 40);
  d.draw(e, 1, drawMode::fullResolution);
  EXPECT_EQ(printErrorMessages::messages(),
            (std::vector<framework::String>{
                "pageLayout.photoElement.Paint:image ID: PHOTO, failed to return the high resolution image.",
                "pageLayout.photoElement.Paint:Something went wrong with processing the photo effect: \"3\" "
                "rotation: \"1\""}));
  EXPECT_TRUE(near(d.at(20, 20), kWhite, 1));
  EXPECT_LT(d.at(0, 20).red(), 200) << "the border";
}

// The exception must not leave draw. The photo itself loads, so only the effect's message is
// posted, with rotation 0 as none was set.
TEST_F(PhotoDrawing, AnEffectThatRaisesIsAMessageAndAWhiteOpening) {
  auto e = holder(0, 0, 40, 40, 40);
  e->photoEffect = 5;
  // The return type is written out because a body that only throws would be deduced as void, which
  // cannot serve as a processor.
  photoElement::setEffectProcessor([](const CoreGraphics::imagePtr&, int32_t, bool) -> CoreGraphics::imagePtr {
    throw framework::RuntimeException("the effect failed");
  });
  drawing d(40, 40);
  d.draw(e, 1, drawMode::fullResolution);
  EXPECT_EQ(printErrorMessages::messages(),
            (std::vector<framework::String>{"pageLayout.photoElement.Paint:Something went wrong with processing the "
                                            "photo effect: \"5\" rotation: \"0\""}));
  EXPECT_TRUE(near(d.at(20, 20), kWhite, 1));
}

}  // namespace

namespace {

// With the same mask, row 50 is hidden in normal drawing. Here the photo shows there, no mask clip
// is recorded, and outlines are stroked instead.
TEST_F(PhotoDrawing, DebugMasksShowTheMaskAndTheOpeningInsteadOfClipping) {
  QImage clear(64, 64, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  auto e = holder(0, 0, 64, 64, 64);
  e->frame = frame("FRAME", clear, CoreGraphics::makeRect(0, 0, 1, 1), 2, image_element_fixtures::bandMask(0, 32));
  photoElement::debugMask = true;
  drawing d(64, 64);
  d.draw(e, 1);
  // Switched off right after drawing and before the checks, since TearDown leaves this switch
  // alone and other tests need clipping.
  photoElement::debugMask = false;
  EXPECT_TRUE(near(d.at(32, 50), kRed)) << describe(d.at(32, 50));
  EXPECT_TRUE(d.recorder.log("clipToMask").empty());
  EXPECT_FALSE(d.recorder.log("strokePath").empty());
}

}  // namespace
