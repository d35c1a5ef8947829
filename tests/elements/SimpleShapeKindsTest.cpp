// The rectangle, oval, triangle, rounded rectangle and heart: their paths,
// painting, saved shape settings, named values and the factory's kinds.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/elementKinds.h"
#include "elements/heartElement.h"
#include "elements/ovalPiece.h"
#include "elements/roundRectangleElement.h"
#include "elements/squarePiece.h"
#include "elements/trianglePiece.h"
#include "model/elementFactory.h"
#include "platform/framework/Exceptions.h"
#include "tests/elements/ShapeFixtures.h"
#include "tests/support/RecordingContext.h"

using framework::Variant;
using pageLayout::heartElement;
using pageLayout::ovalPiece;
using pageLayout::roundRectangleElement;
using pageLayout::squarePiece;
using pageLayout::trianglePiece;
using shape_fixtures::describe;
using shape_fixtures::elementsOf;
using shape_fixtures::opened;
using shape_fixtures::pathFor;
using shape_fixtures::placed;
using shape_fixtures::pointsOf;

namespace {

// Reads a nested dictionary such as "elementSettings"; a null default is passed for a missing key.
CFDictionaryPtr dictionaryAt(const CFDictionaryPtr& d, const char* key) {
  return CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(d, key, nullptr));
}

}  // namespace

TEST(simpleShapeKinds, TheTriangleHasItsApexAtTheTopMiddle) {
  opened<trianglePiece> triangle;
  // In a box of 80 by 60 the apex is at half the width, (40, 0), and the base runs along y = 60.
  // The fourth point is the closing line back to the start.
  EXPECT_EQ(describe(elementsOf(pathFor(triangle, 0, 0, 80, 60))), "M 0 60, L 40 0, L 80 60, L 0 60");
}

TEST(simpleShapeKinds, TheRectangleAndOvalFillTheirBox) {
  opened<squarePiece> square;
  EXPECT_EQ(describe(elementsOf(pathFor(square, 5, 10, 100, 50))), "M 5 10, L 105 10, L 105 60, L 5 60, L 5 10");
  opened<ovalPiece> oval;
  // The oval is compared by its box and not point by point, so the test does not depend on how the
  // curve is split.
  const CoreGraphics::rect box = pathFor(oval, 5, 10, 100, 50)->boundingBox();
  EXPECT_NEAR(box.x, 5, 1e-3);
  EXPECT_NEAR(box.y, 10, 1e-3);
  EXPECT_NEAR(box.width, 100, 1e-3);
  EXPECT_NEAR(box.height, 50, 1e-3);
}

TEST(simpleShapeKinds, TheHeartRunsFromTheNotchToTheTipInsideTheUpperNineTenths) {
  opened<heartElement> heart;
  const CoreGraphics::pathPtr path = pathFor(heart, 0, 0, 100, 100);
  // The control points are left out, so this lists where each curve ends: the notch, the top of
  // the right lobe, the right side, the tip at 90 % of the height, then the left side mirrored and
  // back to the notch.
  EXPECT_EQ(describe(pointsOf(path, "MC")), "M 50 20, C 75 0, C 100 30, C 50 90, C 0 30, C 25 0, C 50 20");
  const CoreGraphics::rect box = path->boundingBox();
  EXPECT_NEAR(box.x, 0, 1e-3);
  EXPECT_NEAR(box.y, 0, 1e-3);
  EXPECT_NEAR(box.width, 100, 1e-3);
  EXPECT_NEAR(box.height, 90, 1e-3);
  for (float x : {0.f, 100.f}) {
    SCOPED_TRACE(x);
    // The heart is widest at y = 30, so points half a unit inside either edge must be within it. A
    // lobe that bulged less would miss them.
    EXPECT_TRUE(path->containsPoint(CoreGraphics::makePoint(x == 0 ? 0.5f : 99.5f, 30)));
  }

  // The origin of the bounds is not used.
  EXPECT_EQ(describe(elementsOf(pathFor(heart, 10, 10, 100, 100))), describe(elementsOf(path)));
}

TEST(simpleShapeKinds, TheCornerRadiusIsArcPercentOfHalfTheShorterSide) {
  const struct {
    int32_t arc;
    double radius;
  } cases[] = {{50, 25}, {100, 50}, {0, 0}, {-20, -10}, {150, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arc);
    opened<roundRectangleElement> rounded;
    rounded.Arc = c.arc;
    const CoreGraphics::pathPtr path = pathFor(rounded, 0, 0, 200, 100);
    const auto all = elementsOf(path);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().kind, 'M');
    // The outline starts on the top edge, one radius in from the left. A negative radius moves
    // that start outside the box, to x = -10 for an arc of -20.
    EXPECT_NEAR(all.front().x, c.radius, 1e-4);
    EXPECT_NEAR(all.front().y, 0, 1e-4);
    for (const auto& e : all) EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
    // Each rounded corner is one curve. For a radius of zero or less there must be none, although
    // the start point still moves with a negative radius.
    const size_t curves = pointsOf(path, "C").size();
    if (c.radius > 0)
      EXPECT_EQ(curves, 4u);
    else
      EXPECT_EQ(curves, 0u) << "square corners";
  }
  // At 50 the top right corner's arc ends a quarter of the height down.
  opened<roundRectangleElement> rounded;
  const auto corners = pointsOf(pathFor(rounded, 0, 0, 200, 100), "C");
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_NEAR(corners[0].x, 200, 1e-4);
  EXPECT_NEAR(corners[0].y, 25, 1e-4);

  // Drawing as computed, without an error.
  for (int32_t arc : {-20, 150}) {
    // -20 and 150 lie on either side of the usual 0 to 100. Neither is corrected, and each must
    // still give one stroke.
    SCOPED_TRACE(arc);
    testing_support::RecordingContext recorder;
    auto drawn = placed<roundRectangleElement>(0, 0, 200, 100);
    drawn->Arc = arc;
    pageLayout::paintAttributes a;
    a.scale = 1;
    EXPECT_NO_THROW(drawn->Draw(recorder.context(), a));
    EXPECT_EQ(recorder.count(testing_support::RecordingContext::Kind::StrokePath), 1u);
  }
}

TEST(simpleShapeKinds, ARectangleFillsAndStrokesItsBoxAndOnlyFillsAtWidthZero) {
  for (double width : {1.0, 0.0}) {
    SCOPED_TRACE(width);
    testing_support::RecordingContext recorder;
    auto square = placed<squarePiece>(30, 40, 100, 50);
    square->border->width = width;
    pageLayout::paintAttributes a;
    a.scale = 1;
    square->Draw(recorder.context(), a);
    // The box starts at 0 0 although the square stands at (30, 40), so the path is built in the
    // shape's own coordinates. The colours are the defaults, white for the fill and black for the
    // border, written alpha first.
    std::vector<std::string> expected = {"fillPath 0 0 100 50 #ffffffff"};
    if (width > 0) expected.push_back("strokePath 0 0 100 50 width 1 #ff000000");
    // The two logs are joined with the fills first, so one comparison covers the content and the
    // number of both kinds of call.
    std::vector<std::string> painted = recorder.log("fillPath");
    for (const std::string& line : recorder.log("strokePath")) painted.push_back(line);
    EXPECT_EQ(painted, expected);
  }
}

TEST(simpleShapeKinds, ThePlainShapesSaveEmptyElementSettingsAndTheRoundedRectangleItsArc) {
  const std::vector<std::shared_ptr<pageLayout::simpleShape>> plain = {
      placed<squarePiece>(0, 0, 10, 10), placed<ovalPiece>(0, 0, 10, 10), placed<trianglePiece>(0, 0, 10, 10),
      placed<heartElement>(0, 0, 10, 10)};
  for (const auto& shape : plain) {
    SCOPED_TRACE(shape->className());
    // The dictionary itself must be there even when the shape has nothing to put in it.
    EXPECT_EQ(dictionaryAt(shape->settings(), "elementSettings")->Count(), 0);
  }

  auto rounded = placed<roundRectangleElement>(0, 0, 10, 10);
  const CFDictionaryPtr own = dictionaryAt(rounded->settings(), "elementSettings");
  // The rounded rectangle adds one level, "shapeSettings", and in it the single key "arc" with its
  // default of 50.
  EXPECT_EQ(own->Count(), 1);
  const CFDictionaryPtr shape = dictionaryAt(own, "shapeSettings");
  EXPECT_EQ(shape->Count(), 1);
  EXPECT_EQ(CoreFoundation::Value(shape, "arc", Variant()).int32Value(), 50);

  // A missing "arc" keeps Arc; a present one is read.
  auto settings = std::make_shared<CFDictionary>();
  CoreFoundation::Value(settings, "shapeSettings") = Variant(std::make_shared<CFDictionary>());
  // 70 differs from the default, so the check shows that the value was kept and not reset to 50.
  rounded->Arc = 70;
  rounded->setElementSettings(settings);
  EXPECT_EQ(rounded->Arc, 70);
  // Here shape is the dictionary saved above, still holding 50, so loading it must replace the 70.
  CoreFoundation::Value(settings, "shapeSettings") = Variant(shape);
  rounded->setElementSettings(settings);
  EXPECT_EQ(rounded->Arc, 50);
}

TEST(simpleShapeKinds, AShapeSettingsTextFailsOnTheRoundedRectangleAndIsIgnoredByTheRectangle) {
  auto wrong = std::make_shared<CFDictionary>();
  // A text stands where a dictionary is expected. The rounded rectangle reads the key, so it
  // throws and keeps its Arc; the rectangle has no shape settings to read and does not notice.
  CoreFoundation::Value(wrong, "shapeSettings") = Variant("arc");
  auto rounded = placed<roundRectangleElement>(0, 0, 10, 10);
  EXPECT_THROW(rounded->setElementSettings(wrong), framework::TypeMismatchException);
  EXPECT_EQ(rounded->Arc, 50);
  auto square = placed<squarePiece>(0, 0, 10, 10);
  EXPECT_NO_THROW(square->setElementSettings(wrong));
}

TEST(simpleShapeKinds, BevelIsTheRoundedRectanglesOnlyNamedValue) {
  auto rounded = placed<roundRectangleElement>(0, 0, 10, 10);
  // The named value is "bevel", while the field is Arc and the saved key is "arc". A script and a
  // saved file therefore use different words for one number.
  EXPECT_TRUE(rounded->setValue("Bevel", Variant(37.9)));
  EXPECT_EQ(rounded->Arc, 37);
  EXPECT_EQ(rounded->valueGet("BEVEL").int32Value(), 37);
  // 1e12 does not fit into an int32_t, so it is held at the largest value instead of wrapping
  // round.
  EXPECT_TRUE(rounded->setValue("bevel", Variant(1e12)));
  EXPECT_EQ(rounded->Arc, 2147483647) << "saturated";

  // The field's own name is not a named value: reading it gives a Boolean false, and writing it is
  // refused.
  const Variant unknown = rounded->getValue("arc");
  EXPECT_EQ(unknown.kind(), Variant::Kind::Boolean);
  EXPECT_FALSE(unknown.booleanValue());
  EXPECT_FALSE(rounded->setValue("arc", Variant(3)));

  // The other shapes answer nothing.
  auto square = placed<squarePiece>(0, 0, 10, 10);
  // The rectangle has no named values of its own, so it reads null where the rounded rectangle
  // reads false.
  EXPECT_TRUE(square->getValue("bevel").isNull());
  EXPECT_FALSE(square->setValue("bevel", Variant(3)));
  // The element base's names still answer.
  EXPECT_FLOAT_EQ(rounded->valueGet("alpha").singleValue(), 1);
}

TEST(simpleShapeKinds, TheFactoryMakesEachShapeByItsIdentifierAndReloadsIt) {
  pageLayout::registerElementKinds();
  const struct {
    const char* typeID;
    const char* className;
  } kinds[] = {{"pageLayout.squarePiece", "pageLayout.squarePiece"},
               {"pageLayout.ovalPiece", "pageLayout.ovalPiece"},
               {"pageLayout.trianglePiece", "pageLayout.trianglePiece"},
               {"pageLayout.roundRectangleElement", "pageLayout.roundRectangleElement"},
               {"PAGELAYOUT.HEARTELEMENT", "pageLayout.heartElement"}};
  // The last row asks for the heart in capitals and expects its usual class name, so identifiers
  // must be looked up without regard to case.
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.typeID);
    const pageLayout::elementPtr made = pageLayout::createElementWithTypeID(kind.typeID);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className(), kind.className);
    made->setSizeFromRect(CoreGraphics::makeRect(1, 2, 30, 40));
    const CFDictionaryPtr saved = made->settings();
    const pageLayout::elementPtr loaded = pageLayout::createElementWithCFDictionary(saved);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->className(), kind.className);
    // The type must be stable over a save, a load and a second save, or files would drift each
    // time they are opened.
    EXPECT_EQ(CoreFoundation::Value(loaded->settings(), "type", Variant()).utf8(),
              CoreFoundation::Value(saved, "type", Variant()).utf8());
    EXPECT_NE(loaded->fill, nullptr);
    EXPECT_NE(loaded->border, nullptr);
  }
  auto heart = placed<heartElement>(0, 0, 10, 10);
  // The heart is saved with a capital H, unlike its class name. Loading it back depends on the
  // lookup that ignores case.
  EXPECT_EQ(CoreFoundation::Value(heart->settings(), "type", Variant()).utf8(), "pageLayout.HeartElement");

  auto rounded = placed<roundRectangleElement>(0, 0, 10, 10);
  // A negative arc is saved and loaded as it is, in keeping with the drawing, which does not clamp
  // it either.
  rounded->Arc = -7;
  const auto reloaded =
      std::dynamic_pointer_cast<roundRectangleElement>(pageLayout::createElementWithCFDictionary(rounded->settings()));
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->Arc, -7);
}
