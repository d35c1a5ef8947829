/*
 * Checks how a fill and a border paint a path by drawing into small bitmap contexts and reading
 * back what they leave behind. The fill tests judge pixels, since a fill puts the context's state
 * back, while the border tests read line width, dash and cap from the state that drawing leaves
 * set. Both setters are also saved to a dictionary and loaded again, with keys left out to show
 * which ones are required and which keep their old value. The helpers build the contexts, paths
 * and gradients, so each test varies only the fields it is about.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "bridge/cf/CoreFoundation.h"
#include "graphics/CGColor.h"
#include "graphics/context.h"
#include "graphics/path.h"
#include "model/CGColorValue.h"
#include "model/borderSetter.h"
#include "model/fillSetter.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/framework/Exceptions.h"
#include "tests/graphics/ContextTestSupport.h"

using namespace CoreGraphics;
using pageLayout::borderSetter;
using pageLayout::fillSetter;
namespace cg = coregraphics;

using contexttest::pixelUp;
using contexttest::rgba;

namespace {

// The red channel stands for the grey level, which holds only because these tests paint black,
// white and mixtures of the two. The row y is counted from the bottom.
int greyUp(const contextPtr& c, int x, int y) { return pixelUp(c, x, y).red(); }

pathPtr rectPath(float w, float h) {
  pathPtr p = createPath();
  p->addRect(makeRect(0, 0, w, h));
  return p;
}

// Black as the second colour (at the start), white as the fill colour.
std::shared_ptr<fillSetter> blackToWhite(int32_t direction) {
  // The colours are not set here, so the tests using this helper also depend on the defaults of a
  // new fill.
  auto fill = std::make_shared<fillSetter>();
  fill->style = 1;
  fill->gradientDirection = direction;
  return fill;
}

// The reference points into the context's own state, so the context must outlive it.
const cg::GState& stateOf(const contextPtr& c) { return c->ID()->state(); }

}  // namespace

TEST(FillSetter, GradientsRunFromTheSecondColourAcrossThePathsBox) {
  struct Case {
    int32_t direction;
    QPoint start, end;  // pixels near the Part's end points, counted up
  };
  // A 100 × 50 box: 0 from (50, 50) to (50, 0), 90 from (100, 25) to
  // (0, 25), 45 from (89.53, 50) to (10.47, 0), 180 and 270 the reverse.
  for (const Case& k : {Case{0, {50, 49}, {50, 0}}, Case{90, {99, 25}, {0, 25}}, Case{45, {89, 49}, {10, 0}},
                        Case{180, {50, 0}, {50, 49}}, Case{270, {0, 25}, {99, 25}}}) {
    SCOPED_TRACE(k.direction);
    // A new context for each direction keeps pixels of the previous gradient from satisfying the
    // checks.
    const contextPtr c = rgba(100, 50);
    blackToWhite(k.direction)->Draw(c, rectPath(100, 50), 1);
    // The limit leaves room for sampling at pixel centres. For direction 0 the centre of row 49 is
    // 49.5, which is 0.5 of 50 units along the gradient, or 1 %, a grey of about 3.
    EXPECT_LT(greyUp(c, k.start.x(), k.start.y()), 12) << "the second colour at the start";
    EXPECT_GT(greyUp(c, k.end.x(), k.end.y()), 243) << "the fill colour at the end";
    // Pixel (50, 25) has its centre half a unit off the middle of the box. Direction 0 gives 24.5
    // / 50 = 0.49, a grey of about 125, and 180 gives 0.51, about 130, hence the tolerance of 4.
    EXPECT_NEAR(greyUp(c, 50, 25), 128, 4);
    EXPECT_EQ(c->getClipBounds().width, 100) << "the state is restored";
  }
}

TEST(FillSetter, OnASquareFortyFiveDegreesRunsCornerToCorner) {
  const contextPtr c = rgba(100, 100);
  blackToWhite(45)->Draw(c, rectPath(100, 100), 1);
  EXPECT_LT(greyUp(c, 99, 99), 6);
  EXPECT_GT(greyUp(c, 0, 0), 249);
  // The centres (20.5, 79.5) and (79.5, 20.5) both add up to 100, so they lie equally far along
  // the diagonal and must have the same grey.
  EXPECT_NEAR(greyUp(c, 20, 79), greyUp(c, 79, 20), 1) << "constant across the diagonal";
}

TEST(FillSetter, TheGradientIsRebuiltOnlyAfterAColourChanges) {
  auto fill = blackToWhite(0);
  const contextPtr c = rgba(20, 20);
  fill->Draw(c, rectPath(20, 20), 1);
  // Holding the first gradient keeps its address in use, so a rebuilt one cannot pass the pointer
  // comparison below by landing at the same place.
  const gradientPtr first = fill->cachedGradient();
  ASSERT_NE(first, nullptr);
  fill->gradientDirection = 90;
  fill->style = 0;
  fill->style = 1;
  fill->Draw(c, rectPath(20, 20), 1);
  EXPECT_EQ(fill->cachedGradient(), first) << "direction and style keep it";
  // Assigning a colour drops the cached gradient at once; the next Draw builds the new one. The
  // second colour is black as well, so the whole square turns dark.
  fill->fillColor(CGColor::Black());
  EXPECT_EQ(fill->cachedGradient(), nullptr);
  fill->Draw(c, rectPath(20, 20), 1);
  EXPECT_LT(greyUp(c, 1, 10), 5) << "drawn with the new colour";
  const gradientPtr second = fill->cachedGradient();
  // The dictionary holds the same colours, yet loading it still empties the cache, because
  // assigning is enough and the values are not compared.
  fill->settings(fill->settings());
  EXPECT_EQ(fill->cachedGradient(), nullptr) << "loading assigns the colours too";
  EXPECT_NE(second, nullptr);
}

TEST(FillSetter, SolidFillsAndOtherStylesPaintNothing) {
  auto fill = std::make_shared<fillSetter>();
  const contextPtr c = rgba(10, 10);
  // A new fill has style 0, the solid one, and paints with the fill colour alone.
  fill->Draw(c, rectPath(10, 10), 1);
  EXPECT_EQ(greyUp(c, 5, 5), 255) << "white";
  EXPECT_THROW(fill->Draw(nullptr, rectPath(1, 1), 1), framework::NilObjectException);
  EXPECT_THROW(fill->Draw(c, nullptr, 1), framework::NilObjectException);
  // Style 2 is neither solid nor gradient. Draw returns before it looks at its arguments, which is
  // why the null context and path further down raise nothing, while styles 0 and 1 reject them.
  fill->style = 2;
  const contextPtr untouched = rgba(10, 10);
  fill->Draw(untouched, rectPath(10, 10), 1);
  fill->Draw(nullptr, nullptr, 1);  // nothing to paint, nothing to fail
  // Alpha is checked because a colour channel alone could not tell an unpainted pixel from a black
  // one.
  EXPECT_EQ(cg::CGBitmapContextGetQImage(untouched->ID()).pixelColor(5, 5).alpha(), 0);
  fill->style = 1;
  EXPECT_THROW(fill->Draw(c, nullptr, 1), framework::NilObjectException);
}

TEST(FillSetter, SettingsRoundTripAndMissingColoursRaiseAfterEarlierKeys) {
  fillSetter saved;
  saved.style = 1;
  saved.gradientDirection = 135;
  saved.fillColor(CGColor::Black());
  saved.secondFillColor(CGColor::White());
  const CFDictionaryPtr d = saved.settings();
  fillSetter loaded;
  loaded.settings(d);
  EXPECT_EQ(loaded.style, 1);
  EXPECT_EQ(loaded.gradientDirection, 135);
  EXPECT_EQ(loaded.fillColor()->Alpha(), 1);
  EXPECT_EQ(loaded.objectID, saved.objectID);

  // The second colour is left out. Loading reads gradientDirection before that colour and style
  // after it, so the failure leaves the object partly loaded: 77 has arrived, and style 1 has not
  // replaced the initial 0.
  auto partial = std::make_shared<CFDictionary>();
  pageLayout::CGColorValue(partial, "fillColor", CGColor::Black());
  CoreFoundation::Value(partial, "gradientDirection") = framework::Variant(int32_t(77));
  CoreFoundation::Value(partial, "style") = framework::Variant(int32_t(1));
  fillSetter target;
  EXPECT_ANY_THROW(target.settings(partial));
  EXPECT_EQ(target.gradientDirection, 77) << "read before the missing colour";
  EXPECT_EQ(target.style, 0) << "read after it";
  EXPECT_NE(target.fillColor(), CGColor::White());

  auto colours = std::make_shared<CFDictionary>();
  pageLayout::CGColorValue(colours, "fillColor", CGColor::Black());
  pageLayout::CGColorValue(colours, "secondFillColor", CGColor::Black());
  // With both colours present the numbers are optional, and absent ones leave the fields at 1 and
  // 30.
  fillSetter kept;
  kept.style = 1;
  kept.gradientDirection = 30;
  kept.settings(colours);
  EXPECT_EQ(kept.style, 1);
  EXPECT_EQ(kept.gradientDirection, 30);
  EXPECT_TRUE(kept.Clone().isNull());
}

TEST(BorderSetter, WidthsCapsAndDashesFollowTheType) {
  struct Case {
    int32_t type;
    double width;
    std::vector<double> dash;  // empty: whatever was in force (none here)
    bool round;
  };
  // Width 2 drawn at scale 1.5 gives a line width of 3. The dashes are multiples of that: 0.05 × 3
  // = 0.15 and 1.5 × 3 = 4.5 for type 1, 3 × 3 = 9 for type 2. With width 0 no dash is set, though
  // type 1 still gets its round cap. Type 7 behaves like type 0.
  const Case cases[] = {
      {1, 2, {0.15, 4.5}, true}, {2, 2, {9, 9}, false}, {0, 2, {}, false},
      {7, 2, {}, false},         {1, 0, {}, true},      {2, 0, {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("type " + std::to_string(k.type) + " width " + std::to_string(k.width));
    borderSetter border;
    border.borderType = k.type;
    border.width = k.width;
    const contextPtr c = rgba(20, 20);
    border.Draw(c, rectPath(10, 10), 1.5);
    EXPECT_EQ(stateOf(c).lineWidth, float(k.width * 1.5));
    // Stops the test on a different count, as the loop below indexes the lengths by the expected
    // size.
    ASSERT_EQ(stateOf(c).dash.lengths.size(), k.dash.size());
    for (size_t i = 0; i < k.dash.size(); ++i) EXPECT_NEAR(stateOf(c).dash.lengths[i], k.dash[i], 1e-6);
    EXPECT_EQ(stateOf(c).lineCap == cg::kCGLineCapRound, k.round);
  }
}

TEST(BorderSetter, ASolidBorderKeepsTheDashInForce) {
  for (int32_t type : {0, 7}) {
    SCOPED_TRACE(type);
    borderSetter border;
    border.borderType = type;
    const contextPtr c = rgba(20, 20);
    // The dash is set before drawing. Types 0 and 7 leave it alone, so a caller that wants an
    // unbroken line must clear an earlier dash itself.
    c->setLineDash(4, 2);
    border.Draw(c, rectPath(10, 10), 1);
    ASSERT_EQ(stateOf(c).dash.lengths.size(), 2u);
    EXPECT_EQ(stateOf(c).dash.lengths[0], 4);
  }
  borderSetter border;
  EXPECT_THROW(border.Draw(rgba(4, 4), nullptr, 1), framework::NilObjectException);
  EXPECT_THROW(border.Draw(nullptr, rectPath(1, 1), 1), framework::NilObjectException);
}

TEST(BorderSetter, SettingsRoundTripAndKeepAbsentNumbers) {
  borderSetter saved;
  saved.width = 2.5;
  saved.borderType = 2;
  borderSetter loaded;
  loaded.settings(saved.settings());
  EXPECT_EQ(loaded.width, 2.5);
  EXPECT_EQ(loaded.borderType, 2);
  // Only the colour is required. Width and type keep the 2.5 and 2 of the previous load, whereas
  // the empty dictionary at the end raises.
  auto colourOnly = std::make_shared<CFDictionary>();
  pageLayout::CGColorValue(colourOnly, "borderColor", CGColor::White());
  loaded.settings(colourOnly);
  EXPECT_EQ(loaded.width, 2.5);
  EXPECT_EQ(loaded.borderType, 2);
  EXPECT_ANY_THROW(loaded.settings(std::make_shared<CFDictionary>())) << "the colour is required";
}
