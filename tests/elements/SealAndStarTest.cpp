// The seal and the star: their teeth and points on the circle of the
// shorter side, and their saved and named bevel.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/elementKinds.h"
#include "elements/flexibleStar.h"
#include "elements/sealPiece.h"
#include "model/elementFactory.h"
#include "tests/elements/ShapeFixtures.h"
#include "tests/support/RecordingContext.h"

using framework::Variant;
using pageLayout::flexibleStar;
using pageLayout::sealPiece;
using shape_fixtures::elementsOf;
using shape_fixtures::opened;
using shape_fixtures::pathElement;
using shape_fixtures::pathFor;
using shape_fixtures::placed;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The outline's points without the line that closes it.
std::vector<pathElement> outline(const CoreGraphics::pathPtr& path) {
  // A seal with one tooth arrives as tip, notch, tip and leaves with two points. The size test
  // stops a path of two points from losing one.
  std::vector<pathElement> points = elementsOf(path);
  if (points.size() > 2 && std::fabs(points.back().x - points.front().x) < 1e-3 &&
      std::fabs(points.back().y - points.front().y) < 1e-3)
    points.pop_back();
  return points;
}

// Expects the point at the distance from (cx, cy) in the direction
// (degrees from +y towards +x).
void expectAt(const pathElement& p, double cx, double cy, double distance, double degrees) {
  // Sine goes with x and cosine with y because the angle starts at +y: 0 degrees is (cx, cy +
  // distance), straight down, and 90 degrees is (cx + distance, cy). A negative distance gives the
  // point on the opposite side of the centre.
  EXPECT_NEAR(p.x, cx + distance * std::sin(degrees * kRadiansPerDegree), 1e-3);
  EXPECT_NEAR(p.y, cy + distance * std::cos(degrees * kRadiansPerDegree), 1e-3);
}

// Goes down through "elementSettings" to "shapeSettings", where the bevel is saved.
CFDictionaryPtr shapeSettingsOf(const CFDictionaryPtr& saved) {
  const auto own =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(saved, "elementSettings", nullptr));
  return CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(own, "shapeSettings", nullptr));
}

}  // namespace

TEST(sealPiece, TheBevelSetsTheNumberOfTeeth) {
  const struct {
    int32_t bevel;
    int32_t teeth;
  } cases[] = {{-5, 50}, {0, 50}, {20, 25}, {30, 16}, {60, 8}, {90, 5}, {100, 5}, {251, 1}, {500, 1}};
  // The positive rows agree with 500 / bevel cut to a whole number: 30 gives 16.67 and so 16
  // teeth, 251 gives 1.99 and so 1. Zero and below give 50 teeth, which also keeps a zero out of
  // the division.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bevel);
    EXPECT_EQ(sealPiece::toothCount(c.bevel), c.teeth);
    opened<sealPiece> seal;
    seal.bevel = c.bevel;
    const auto points = outline(pathFor(seal, 0, 0, 100, 100));
    // Each tooth gives a tip and a notch. This assertion is fatal because the loop below indexes
    // up to 2 * teeth - 1.
    ASSERT_EQ(points.size(), size_t(2 * c.teeth));
    EXPECT_EQ(points.front().kind, 'M');
    // With 25 teeth the step is 14.4 degrees, so the tips lie at 0, 14.4, 28.8 and the notches
    // halfway between, from 7.2 on. Tips are at the full radius 50, notches at nine tenths of it,
    // 45.
    const double step = 360.0 / c.teeth;
    for (int32_t i = 0; i < c.teeth; ++i) {
      SCOPED_TRACE(i);
      expectAt(points[2 * i], 50, 50, 50, step * i);
      expectAt(points[2 * i + 1], 50, 50, 45, step * i + step / 2);
    }
  }
  // One tooth: the tip straight down, the notch straight up.
  opened<sealPiece> one;
  one.bevel = 300;
  const auto points = outline(pathFor(one, 0, 0, 100, 100));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].y, 100, 1e-3);
  EXPECT_NEAR(points[1].y, 5, 1e-3);
}

TEST(sealPiece, AboveFiveHundredThereAreNoTeethAndNothingIsPainted) {
  // 501 is the first bevel for which 500 / bevel is 0; the other value is the largest an int32_t
  // holds.
  for (int32_t bevel : {501, 2147483647}) {
    SCOPED_TRACE(bevel);
    opened<sealPiece> seal;
    seal.bevel = bevel;
    // The shape answers with a null path, not an empty one, so callers must test it before use.
    // elementsOf would dereference it.
    EXPECT_EQ(pathFor(seal, 0, 0, 100, 100), nullptr);
    auto drawn = placed<sealPiece>(0, 0, 100, 100);
    drawn->bevel = bevel;
    testing_support::RecordingContext recorder;
    pageLayout::paintAttributes a;
    a.scale = 1;
    EXPECT_NO_THROW(drawn->Draw(recorder.context(), a));
    EXPECT_EQ(recorder.count(testing_support::RecordingContext::Kind::FillPath), 0u);
    // With nothing to paint, the seal can still be grabbed by the corner of its box, and it still
    // saves its bevel.
    EXPECT_EQ(drawn->hitPoint(CoreGraphics::makePoint(0, 0), false), pageLayout::element::kHitTopLeft);
    EXPECT_EQ(shapeSettingsOf(drawn->settings())->Count(), 1);
  }
}

TEST(sealPiece, ANonSquareBoxGivesASealOfTheShorterSideCentred) {
  opened<sealPiece> seal;
  // A new seal has bevel 0 and so 50 teeth with a step of 7.2 degrees, which puts the first notch
  // at 3.6. The radius is half the shorter side, 50, about the box's centre (100, 50).
  const auto points = outline(pathFor(seal, 0, 0, 200, 100));
  expectAt(points[0], 100, 50, 50, 0);
  expectAt(points[1], 100, 50, 45, 3.6);
}

TEST(flexibleStar, TipsLieOnTheOuterCircleAndInnerPointsAtBevelPercent) {
  const struct {
    int32_t bevel;
    double inner;  // radius of the inner points when R = 50
  } cases[] = {{38, 19}, {100, 50}, {0, 0}, {150, 75}, {-20, -10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bevel);
    opened<flexibleStar> star;
    star.bevel = c.bevel;
    // 200 × 100: R = 50 about (100, 50).
    const auto points = outline(pathFor(star, 0, 0, 200, 100));
    ASSERT_EQ(points.size(), 10u);
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(k);
      // The third tip, k = 2, is at 36 + 144 = 180 degrees, straight up at (100, 0). An inner
      // point follows each tip by 36 degrees.
      expectAt(points[2 * k], 100, 50, 50, 36 + 72 * k);
      expectAt(points[2 * k + 1], 100, 50, c.inner, 72 + 72 * k);
    }
  }
  EXPECT_EQ(flexibleStar().bevel, 38);
}

TEST(sealAndStar, BevelRoundTripsAndAMissingOneKeepsTheCurrentValue) {
  pageLayout::registerElementKinds();
  // The range goes past what the shapes can draw sensibly: a seal has no teeth at the last value,
  // yet the number must come back unchanged.
  for (int32_t bevel : {-3, 0, 37, 250, 2147483647}) {
    SCOPED_TRACE(bevel);
    auto seal = placed<sealPiece>(0, 0, 50, 50);
    seal->bevel = bevel;
    auto star = placed<flexibleStar>(0, 0, 50, 50);
    star->bevel = bevel;
    const auto sealBack =
        std::dynamic_pointer_cast<sealPiece>(pageLayout::createElementWithCFDictionary(seal->settings()));
    const auto starBack =
        std::dynamic_pointer_cast<flexibleStar>(pageLayout::createElementWithCFDictionary(star->settings()));
    ASSERT_NE(sealBack, nullptr);
    ASSERT_NE(starBack, nullptr);
    EXPECT_EQ(sealBack->bevel, bevel);
    EXPECT_EQ(starBack->bevel, bevel);
  }

  auto emptyShape = std::make_shared<CFDictionary>();
  CoreFoundation::Value(emptyShape, "shapeSettings") = Variant(std::make_shared<CFDictionary>());
  opened<sealPiece> seal;
  // The dictionary has "shapeSettings" but no "bevel", so each shape keeps what it was built with:
  // 0 for the seal and 38 for the star.
  seal.setElementSettings(emptyShape);
  EXPECT_EQ(seal.bevel, 0);
  opened<flexibleStar> star;
  star.setElementSettings(emptyShape);
  EXPECT_EQ(star.bevel, 38);

  auto fraction = std::make_shared<CFDictionary>();
  auto shape = std::make_shared<CFDictionary>();
  CoreFoundation::Value(shape, "bevel") = Variant(37.9);
  CoreFoundation::Value(fraction, "shapeSettings") = Variant(shape);
  star.setElementSettings(fraction);
  EXPECT_EQ(star.bevel, 37);
}

TEST(sealAndStar, AnOldStarLoadsAsAFlexibleStarAndSavesUnderTheNewIdentifier) {
  pageLayout::registerElementKinds();
  auto star = placed<flexibleStar>(0, 0, 50, 50);
  star->bevel = 60;
  CFDictionaryPtr saved = star->settings();
  // Only the identifier is replaced; the rest of the dictionary is what a flexibleStar saves, so
  // its bevel of 60 must survive the load.
  CoreFoundation::Value(saved, "type") = Variant("pageLayout.starElement");
  const auto loaded = std::dynamic_pointer_cast<flexibleStar>(pageLayout::createElementWithCFDictionary(saved));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->bevel, 60);
  EXPECT_EQ(CoreFoundation::Value(loaded->settings(), "type", Variant()).utf8(), "pageLayout.flexibleStar");
  EXPECT_NE(std::dynamic_pointer_cast<sealPiece>(pageLayout::createElementWithTypeID("pageLayout.sealPiece")), nullptr);
}

TEST(sealAndStar, BevelIsTheNamedValueAndOtherNamesReadFalse) {
  opened<sealPiece> seal;
  opened<flexibleStar> star;
  EXPECT_TRUE(seal.setValue("BEVEL", Variant(37.9)));
  // -4.5 becomes -4, so fractions are cut towards zero and not rounded down to -5.
  EXPECT_TRUE(star.setValue("bevel", Variant(-4.5)));
  EXPECT_EQ(seal.bevel, 37);
  EXPECT_EQ(star.bevel, -4);
  EXPECT_EQ(seal.valueGet("Bevel").int32Value(), 37);
  // Unlike a line, which reads null for an unknown name, these two kinds answer with a Boolean
  // false, so both the kind and the value are checked.
  for (const Variant& unknown : {seal.getValue("teeth"), star.getValue("teeth")}) {
    EXPECT_EQ(unknown.kind(), Variant::Kind::Boolean);
    EXPECT_FALSE(unknown.booleanValue());
  }
  EXPECT_FALSE(seal.setValue("teeth", Variant(3)));
  EXPECT_FALSE(star.setValue("teeth", Variant(3)));
}
