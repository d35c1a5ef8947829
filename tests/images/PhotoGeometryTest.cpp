/*
 * Checks the arithmetic that places a frame, its opening and a photo inside an element, and the
 * rectangles a graphic gets in each scale mode. Plain numbers go in and rectangles come out, so
 * nothing is drawn and no picture is loaded. The expected values are worked out by hand for a box
 * of 200 x 100. Two small builders fill the inputs, with defaults for a centred photo without
 * zoom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/graphicElement.h"
#include "images/photoGeometry.h"

namespace {

using CoreGraphics::makeRect;
using CoreGraphics::rect;
namespace geometry = pageLayout::photoGeometry;

void expectRect(const rect& actual, const rect& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

geometry::frameInput frameOf(float w, float h, int32_t maskUsage, rect drawRect, bool stretch = false) {
  geometry::frameInput f;
  f.present = true;
  f.width = w;
  f.height = h;
  f.maskUsage = maskUsage;
  // The opening is given in fractions of the frame with y counted from the frame's top, while the
  // results are y-up. For a frame 100 high, y 0 and height 0.25 become y 75 and height 25.
  f.drawRect = drawRect;
  f.stretchToFit = stretch;
  return f;
}

geometry::photoInput photoOf(float w, float h, float userScale = 1, float ox = 0.5f, float oy = 0.5f) {
  geometry::photoInput p;
  p.present = true;
  p.width = w;
  p.height = h;
  p.userScale = userScale;
  p.offsetX = ox;
  p.offsetY = oy;
  return p;
}

struct layoutCase {
  std::string name;
  geometry::frameInput frame;
  geometry::photoInput photo;
  rect frameRect;
  rect window;
  rect photoRect;
  // The excess is the photo's size less the window's, so it is negative when the photo is smaller:
  // 100 - 200 = -100 at zoom 0.5. The photo's near edge lies at the window's edge less excess
  // times offset: 0 - 200 * 0.5 = -100 in the first case.
  float fatWidth;
  float fatHeight;
};

// The rectangles of a 200 x 100 element in its y-up drawing coordinates.
TEST(PhotoGeometry, FrameWindowAndPhotoRectangles) {
  const rect bounds = makeRect(0, 0, 200, 100);
  const rect none;
  const rect quarterInside = makeRect(0.25f, 0.25f, 0.5f, 0.5f);
  // The cover-fit case in steps: a 100 x 100 frame needs the larger ratio, 200 / 100 = 2, and
  // becomes 200 x 200, centred at y -50. The middle half of it is 100 x 100 at (50, 0), and the
  // photo then covers that opening, not the element.
  const std::vector<layoutCase> cases = {
      {"no frame: the photo covers the element",
       {},
       photoOf(400, 100),
       none,
       bounds,
       makeRect(-100, 0, 400, 100),
       200,
       0},
      {"stretched frame: the opening follows the element", frameOf(100, 100, 0, quarterInside, true), photoOf(100, 50),
       bounds, makeRect(50, 25, 100, 50), makeRect(50, 25, 100, 50), 0, 0},
      {"cover-fit frame keeps its proportions, cut to the element", frameOf(100, 100, 0, quarterInside),
       photoOf(100, 100), makeRect(0, -50, 200, 200), makeRect(50, 0, 100, 100), makeRect(50, 0, 100, 100), 0, 0},
      {"mask usage 1: frame and opening are the element", frameOf(100, 100, 1, quarterInside), photoOf(200, 100),
       bounds, bounds, bounds, 0, 0},
      {"mask usage 2 places the opening like no mask", frameOf(100, 100, 2, quarterInside), photoOf(100, 100),
       makeRect(0, -50, 200, 200), makeRect(50, 0, 100, 100), makeRect(50, 0, 100, 100), 0, 0},
      {"an opening beyond the frame is cut at the element", frameOf(200, 100, 0, makeRect(0.5f, 0.5f, 1, 1)),
       photoOf(100, 50), bounds, makeRect(100, 0, 100, 50), makeRect(100, 0, 100, 50), 0, 0},
      {"an opening in the frame's top lies at the top in y-up space", frameOf(200, 100, 0, makeRect(0, 0, 0.5f, 0.25f)),
       photoOf(400, 100), bounds, makeRect(0, 75, 100, 25), makeRect(0, 75, 100, 25), 0, 0},
      {"zoom 0.5 leaves the photo smaller than its opening",
       {},
       photoOf(200, 100, 0.5f),
       none,
       bounds,
       makeRect(50, 25, 100, 50),
       -100,
       -50},
      {"offset 0 puts the near edges together",
       {},
       photoOf(400, 100, 1, 0, 0),
       none,
       bounds,
       makeRect(0, 0, 400, 100),
       200,
       0},
      {"offset 1 puts the far edges together",
       {},
       photoOf(100, 200, 1, 1, 1),
       none,
       bounds,
       makeRect(0, -300, 200, 400),
       0,
       300},
  };
  for (const layoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The zoom multiplies the covering scale, not the photo's own size: 100 x 200 covers 200 x 100
    // at scale 2 and becomes 200 x 400, which leaves 300 up and down.
    const geometry::layout result = geometry::compute(bounds, c.frame, c.photo);
    expectRect(result.frameRect, c.frameRect, "frame rectangle");
    expectRect(result.window, c.window, "photo window");
    expectRect(result.photoRect, c.photoRect, "photo rectangle");
    EXPECT_FLOAT_EQ(result.fatWidth, c.fatWidth);
    EXPECT_FLOAT_EQ(result.fatHeight, c.fatHeight);
  }
}

TEST(PhotoGeometry, WithoutAPhotoOnlyTheOpeningIsPlaced) {
  // With neither frame nor photo the window is still the whole element, so an empty holder has an
  // area to show.
  const geometry::layout result = geometry::compute(makeRect(0, 0, 80, 60), {}, {});
  expectRect(result.window, makeRect(0, 0, 80, 60), "photo window");
  expectRect(result.photoRect, rect(), "photo rectangle");
}

struct pictureCase {
  std::string name;
  int32_t mode;
  float pw;
  float ph;
  rect expected;
};

TEST(GraphicScaleModes, PictureRectanglesInA200By100Box) {
  // Fit takes the smaller ratio and fill the larger. For the square picture these are 100 / 100 =
  // 1 and 200 / 100 = 2, giving 100 x 100 at x 50 or 200 x 200 at y -50. Stretch drops the
  // proportions, and a number outside the modes gives an empty rectangle instead of an error.
  const std::vector<pictureCase> cases = {
      {"fit, square picture", pageLayout::graphicElement::scaleFit, 100, 100, makeRect(50, 0, 100, 100)},
      {"fit, wide picture", pageLayout::graphicElement::scaleFit, 400, 100, makeRect(0, 25, 200, 50)},
      {"fill, square picture", pageLayout::graphicElement::scaleFill, 100, 100, makeRect(0, -50, 200, 200)},
      {"fill, wide picture", pageLayout::graphicElement::scaleFill, 400, 100, makeRect(-100, 0, 400, 100)},
      {"stretch", pageLayout::graphicElement::scaleStretch, 400, 100, makeRect(0, 0, 200, 100)},
      {"mode 4 places nothing", 4, 100, 100, rect()},
      {"mode -1 places nothing", -1, 100, 100, rect()},
  };
  for (const pictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectRect(pageLayout::graphicElement::pictureRect(c.mode, 200, 100, c.pw, c.ph), c.expected, "picture");
  }
}

}  // namespace
