/*
 * Draws graphicElement objects into small bitmaps and checks the pixels, the recorded drawing
 * calls, the cached tile and the undo items. The fixture writes a generated picture to a file,
 * wraps it in an image reference and places an element that shows it in a given scale mode. A
 * drawing then renders the element at a zoom, so a canvas for zoom 2 is twice as large as the one
 * for zoom 1. Its pixels are read from the top left, and its recorder tells which calls were made
 * even where no pixel changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "images/graphicElement.h"
#include "images/imageKinds.h"
#include "model/undoControl.h"
#include "model/undoItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/images/ImageElementFixtures.h"

namespace {

using image_element_fixtures::describe;
using image_element_fixtures::drawing;
using image_element_fixtures::near;
using image_element_fixtures::placed;
using pageLayout::graphicElement;

class GraphicElement : public image_element_fixtures::imageElementTest {
 protected:
  void SetUp() override {
    imageElementTest::SetUp();
    pageLayout::registerImageKinds();
  }
  std::shared_ptr<graphicElement> graphic(float w, float h, const QImage& pixels, int32_t mode) {
    auto e = placed<graphicElement>(w, h);
    e->image = reference("ART", file("art.png", pixels));
    // Assigning image changes no count, yet the element's destructor releases the reference once,
    // so the fixture takes that hold by hand.
    e->image->retain();
    e->scaleMode = mode;
    return e;
  }
};

TEST_F(GraphicElement, FlipsMirrorTheFourPixelPicture) {
  const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);
  const struct {
    int32_t flip;
    // Flip 1 swaps the rows, 2 swaps the columns and 3 does both. 7 draws as 0 does: the value is
    // not read bit by bit, although bits 1 and 2 are set in it.
    QColor topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {0, red, green, blue, yellow}, {1, blue, yellow, red, green}, {2, green, red, yellow, blue},
      {3, yellow, blue, green, red}, {7, red, green, blue, yellow},
  };
  auto e = graphic(20, 20, testing_support::cornerPattern(2, 2, false), graphicElement::scaleStretch);
  for (const auto& c : cases) {
    SCOPED_TRACE("flip " + std::to_string(c.flip));
    e->flip = c.flip;
    drawing d(20, 20);
    d.draw(e, 1);
    // The four points lie well inside the quadrants of the 20 by 20 box. The wide tolerance allows
    // for the smoothing when two pixels are stretched to twenty.
    EXPECT_TRUE(near(d.at(2, 2), c.topLeft, 40)) << describe(d.at(2, 2));
    EXPECT_TRUE(near(d.at(17, 2), c.topRight, 40)) << describe(d.at(17, 2));
    EXPECT_TRUE(near(d.at(2, 17), c.bottomLeft, 40)) << describe(d.at(2, 17));
    EXPECT_TRUE(near(d.at(17, 17), c.bottomRight, 40)) << describe(d.at(17, 17));
  }
}

TEST_F(GraphicElement, FlipsToggleTheirBitAndRecordTheValueBefore) {
  const struct {
    bool vertical;
    // A flip of 7 is left as it is, but an undo item with the value 7 is still recorded.
    int32_t before, after;
  } cases[] = {
      {true, 0, 1},  {true, 1, 0},  {true, 2, 3},  {true, 3, 2},  {true, 7, 7},
      {false, 0, 2}, {false, 2, 0}, {false, 1, 3}, {false, 3, 1}, {false, 7, 7},
  };
  for (const auto& c : cases) {
    const std::string caption = c.vertical ? "Flip Vertically" : "Flip Horizontally";
    SCOPED_TRACE(caption + " from " + std::to_string(c.before));
    auto engine = std::make_shared<undoControl>();
    auto e = placed<graphicElement>(10, 10);
    e->undoEngine(engine);
    e->flip = c.before;
    c.vertical ? e->flipVertically() : e->flipHorizontally();
    EXPECT_EQ(e->flip, c.after);
    ASSERT_EQ(engine->undoStack.size(), 1u);
    EXPECT_EQ(engine->undoStack[0]->caption.toUTF8(), caption);
    EXPECT_EQ(engine->undoStack[0]->propertyName.toUTF8(), "flip");
    EXPECT_EQ(engine->undoStack[0]->Value.int32Value(), c.before);
  }
}

TEST_F(GraphicElement, FlippingWithoutAnUndoEngineChangesNothing) {
  auto e = placed<graphicElement>(10, 10);
  e->flip = 1;
  EXPECT_THROW(e->flipVertically(), framework::NilObjectException);
  EXPECT_THROW(e->flipHorizontally(), framework::NilObjectException);
  // The undo item comes before the change, so a missing engine leaves the value untouched.
  EXPECT_EQ(e->flip, 1);
}

TEST_F(GraphicElement, SettingsAndNamedValues) {
  auto e = placed<graphicElement>(10, 10);
  // Names are matched without regard to case, and a mode that does not exist, such as 9, is stored
  // unchanged.
  e->valueSet("SCALEMODE", framework::Variant(int32_t(9)));
  // A fraction is cut off, not rounded: 2.9 becomes 2.
  e->valueSet("flip", framework::Variant(2.9));
  EXPECT_EQ(e->valueGet("scaleMode").int32Value(), 9);
  EXPECT_EQ(e->flip, 2);
  auto copy = placed<graphicElement>(10, 10);
  copy->settings(e->settings());
  EXPECT_EQ(copy->scaleMode, 9);
  EXPECT_EQ(copy->flip, 2);
}

TEST_F(GraphicElement, UnknownModesDrawNothingButSetAndClearTheShadow) {
  for (int32_t mode : {4, -1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    auto e = graphic(20, 20, image_element_fixtures::solid(4, 4, Qt::red), mode);
    // Gives the element a shadow. It has to be cleared again even though no picture follows, or it
    // would stay set for whatever is drawn next.
    e->shadowDistance = 3;
    drawing d(20, 20);
    d.draw(e, 1);
    EXPECT_EQ(d.recorder.log("shadow").size(), 1u);
    EXPECT_EQ(d.recorder.log("clearShadow").size(), 1u);
    EXPECT_TRUE(d.recorder.log("drawImage").empty());
    EXPECT_TRUE(d.recorder.log("drawTiledImage").empty());
    EXPECT_EQ(d.at(10, 10).alpha(), 0);
  }
}

TEST_F(GraphicElement, FillIsCutAtTheBoxAndTileRepeatsOverThePage) {
  // To cover the 20 by 10 box the square picture grows to 20 by 20, twice the height of the box.
  // Row 15 lies below the box and has to stay clear.
  auto fill = graphic(20, 10, image_element_fixtures::solid(4, 4, Qt::red), graphicElement::scaleFill);
  drawing filled(40, 40);
  filled.draw(fill, 1);
  EXPECT_TRUE(near(filled.at(10, 5), QColor(255, 0, 0)));
  EXPECT_EQ(filled.at(10, 15).alpha(), 0);

  auto tile = graphic(20, 10, image_element_fixtures::solid(4, 4, Qt::red), graphicElement::scaleTile);
  drawing tiled(40, 40);
  tiled.draw(tile, 1);
  // This point is outside the 20 by 10 box: the tiles cover the page and are not cut at the
  // element.
  EXPECT_TRUE(near(tiled.at(35, 35), QColor(255, 0, 0))) << describe(tiled.at(35, 35));
}

TEST_F(GraphicElement, TheTileIsKeptAtOneZoomAndRebuiltAtAnother) {
  auto e = graphic(20, 10, image_element_fixtures::solid(4, 4, Qt::red), graphicElement::scaleTile);
  drawing first(40, 40);
  first.draw(e, 1);
  // Holding the old tile also keeps its address in use, so the comparison after the zoom cannot
  // meet a new tile at the same place.
  const CoreGraphics::imagePtr tile = e->cachedTile;
  ASSERT_TRUE(tile);
  // The 4 by 4 picture is fitted into the 20 by 10 box, which gives a tile of 10 by 10. At zoom 2
  // the same tile has 20 by 20 pixels.
  EXPECT_EQ(tile->Width(), 10);
  drawing second(40, 40);
  second.draw(e, 1);
  EXPECT_EQ(e->cachedTile, tile);
  drawing zoomed(80, 80);
  zoomed.draw(e, 2);
  ASSERT_TRUE(e->cachedTile);
  EXPECT_NE(e->cachedTile, tile);
  EXPECT_EQ(e->cachedTile->Width(), 20);
  EXPECT_EQ(e->cachedTile->Height(), 20);
}

TEST_F(GraphicElement, ATileOfNoPixelsIsLoggedDrawsNothingAndIsTriedAgain) {
  // A width of 0 makes a tile without pixels, for which no bitmap context can be created.
  auto e = graphic(0, 10, image_element_fixtures::solid(4, 4, Qt::red), graphicElement::scaleTile);
  {
    framework::SystemLog::Capture log;
    drawing d(20, 20);
    d.draw(e, 1);
    EXPECT_TRUE(log.contains("RAWCoreGraphics.CGBitmapContextMakeFailed to create the context"));
    EXPECT_FALSE(e->cachedTile);
    EXPECT_TRUE(d.recorder.log("drawTiledImage").empty());
  }
  // Nothing was cached by the failed attempt, so a usable size is enough for the next drawing to
  // build the tile.
  e->setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
  drawing again(20, 20);
  again.draw(e, 1);
  EXPECT_TRUE(e->cachedTile);
}

TEST_F(GraphicElement, HalfOpacityDrawsAtHalfInFitAndTileMode) {
  for (int32_t mode : {int32_t(graphicElement::scaleFit), int32_t(graphicElement::scaleTile)}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    auto e = graphic(20, 20, image_element_fixtures::solid(4, 4, Qt::red), mode);
    e->Alpha = 0.5f;
    drawing d(20, 20);
    d.draw(e, 1);
    // Half of 255 is about 128. If tile mode applied the opacity both to the tile and to its
    // drawing, about 64 would come out.
    EXPECT_NEAR(d.at(10, 10).alpha(), 128, 3);
  }
}

// The rows and columns of the ink of a drawing.
CoreGraphics::rect inkBox(const drawing& d, int width, int height) {
  // The bounds start inside out, so a drawing without ink gives a negative width: for 200 columns
  // -1 - 200 + 1 = -200. Callers check for a width above 0 before they use the box.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (d.at(x, y).alpha() > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return CoreGraphics::makeRect(float(left), float(top), float(right - left + 1), float(bottom - top + 1));
}

TEST_F(GraphicElement, WithoutAPictureImageIsMissingIsCentredAndScaledWithoutShadow) {
  auto e = placed<graphicElement>(200, 100);
  e->shadowDistance = 4;
  e->shadowBlur = 2;
  drawing once(200, 100);
  once.draw(e, 1);
  // The shadow settings above apply to a picture, not to the text that stands in for it.
  EXPECT_TRUE(once.recorder.log("shadow").empty());
  const CoreGraphics::rect ink = inkBox(once, 200, 100);
  ASSERT_GT(ink.width, 0);
  EXPECT_NEAR(ink.x + ink.width / 2, 100, 3);
  EXPECT_NEAR(ink.y + ink.height / 2, 50, 4);

  drawing twice(400, 200);
  twice.draw(e, 2);
  const CoreGraphics::rect large = inkBox(twice, 400, 200);
  EXPECT_NEAR(large.width / ink.width, 2, 0.2);
  EXPECT_NEAR(large.x + large.width / 2, 200, 4);

  e->image = reference("LOST", nullptr, "Missing", false);
  drawing missing(200, 100);
  missing.draw(e, 1);
  // A reference whose file is missing draws the same text as no reference at all, so the ink is
  // equally wide.
  EXPECT_NEAR(inkBox(missing, 200, 100).width, ink.width, 1);
  // This reference was not retained, so it is taken out before the element's destructor would
  // count it down.
  e->image = nullptr;
}

}  // namespace
