// The element's shared named values.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/cf/CFArray.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/framework/Exceptions.h"
#include "tests/model/ElementFixtures.h"

using element_fixtures::bareElement;
using element_fixtures::placed;
using framework::Variant;

namespace {

// The number in the name is the hit code, 20 plus the index, so this names additionalPoints[0].
const std::string kPoint20 = std::string(pageLayout::element::kAdditionalPointPrefix) + "20";

// An element with a border, a fill and an additional point, its every
// shared value set away from the defaults.
std::shared_ptr<bareElement> dressed(float x, float angle, float level) {
  // Different x and level give two elements that differ in place and in the values worked out from
  // level. level also serves as alpha and as a colour component, so it should stay between 0 and
  // 1.
  auto e = placed(x, 10, 100, 50);
  // The border and the fill must exist before their values are set further down.
  e->border = std::make_shared<pageLayout::borderSetter>();
  e->fill = std::make_shared<pageLayout::fillSetter>();
  e->additionalPoints.push_back(CoreGraphics::makePoint(x + 5, 70));
  e->rotation(angle);
  e->Alpha = level;
  e->shadowAngle = 40 * level;
  e->shadowBlur = 3 * level;
  e->shadowDistance = 5 * level;
  e->shadowColor = CGColor::RGB(level, 0, 0, level);
  e->border->width = 2 * level;
  // The cast drops the fraction, so levels must be far enough apart to give different types: 0.5
  // gives 2 and 0.75 gives 3. The gradient direction is cut the same way, 67.5 to 67.
  e->border->borderType = int32_t(level * 4);
  e->border->borderColor = CGColor::RGB(0, level, 0, 1);
  e->fill->style = 1;
  e->fill->gradientDirection = int32_t(90 * level);
  e->fill->fillColor(CGColor::RGB(0, 0, level, 1));
  e->fill->secondFillColor(CGColor::RGB(level, level, 0, 1));
  return e;
}

// The value in a comparable text: numbers, point coordinates, colour
// components and array items.
std::string shown(const Variant& v) {
  // The object kinds are tried in turn, and whatever is none of them, such as a number, falls
  // through to its plain text.
  if (auto p = v.objectAs<CoreGraphics::point>()) return element_fixtures::text(p);
  if (auto c = v.objectAs<CGColor>())
    return "rgba " + framework::formatDouble(c->Red()) + " " + framework::formatDouble(c->Green()) + " " +
           framework::formatDouble(c->Blue()) + " " + framework::formatDouble(c->Alpha());
  if (auto a = v.objectAs<CFArray>()) {
    // An array is taken to be a rectangle of origin and size, which is what "rect" gives.
    const CoreGraphics::rect r = CoreGraphics::rectFromCFArray(a);
    return "[" + framework::formatDouble(r.x) + " " + framework::formatDouble(r.y) + " " +
           framework::formatDouble(r.width) + " " + framework::formatDouble(r.height) + "]";
  }
  return v.utf8();
}

// Equal values; points and rectangles within single-precision rounding,
// since the geometry derives them again.
::testing::AssertionResult sameValue(const Variant& a, const Variant& b) {
  // Holds the coordinates of both values when they are two points or two rectangles. Both branches
  // below fill the vectors to the same length, which the loop at the end relies on.
  std::vector<float> x, y;
  // The branch needs both sides to be points. A point against another kind of value goes on to the
  // text comparison and fails there, with both texts in the message.
  if (auto p = a.objectAs<CoreGraphics::point>(), q = b.objectAs<CoreGraphics::point>(); p && q) {
    x = {p->X, p->Y};
    y = {q->X, q->Y};
  } else if (auto r = a.objectAs<CFArray>(), t = b.objectAs<CFArray>(); r && t) {
    const CoreGraphics::rect u = CoreGraphics::rectFromCFArray(r), v = CoreGraphics::rectFromCFArray(t);
    x = {u.x, u.y, u.width, u.height};
    y = {v.x, v.y, v.width, v.height};
  } else if (shown(a) == shown(b)) {
    return ::testing::AssertionSuccess();
  } else {
    return ::testing::AssertionFailure() << shown(a) << " is not " << shown(b);
  }
  for (size_t i = 0; i < x.size(); ++i)
    if (std::fabs(x[i] - y[i]) > 1e-3f) return ::testing::AssertionFailure() << shown(a) << " is not " << shown(b);
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(elementValues, EverySharedNameRestoresTheValueItGave) {
  const char* names[] = {"topLeft",
                         "topRight",
                         "bottomRight",
                         "bottomLeft",
                         "rotation",
                         "alpha",
                         "center",
                         "shadowAngle",
                         "shadowBlur",
                         "shadowColor",
                         "shadowOpacity",
                         "shadowDistance",
                         "borderWidth",
                         "borderType",
                         "borderColor",
                         "fillType",
                         "fillGradientDirection",
                         "fillColor",
                         "fillSecondColor",
                         "rect"};
  std::vector<std::string> all(std::begin(names), std::end(names));
  all.push_back(kPoint20);
  for (const std::string& name : all) {
    SCOPED_TRACE(name);
    // Each name gets a fresh pair, so that an earlier write cannot help or spoil a later one. Both
    // elements are turned by 30, which takes the corner, centre and rectangle writes through the
    // geometry of a turned element.
    auto source = dressed(0, 30, 0.5f);
    auto target = dressed(40, 30, 0.75f);
    const Variant value = source->valueGet(name);
    // Without this a name that gives nothing could pass, since two null values have the same text.
    ASSERT_FALSE(value.isNull());
    target->valueSet(name, value);
    EXPECT_TRUE(sameValue(target->valueGet(name), value));
  }
}

TEST(elementValues, NamesMatchWithoutRegardToCase) {
  auto e = placed(0, 0, 100, 50);
  e->rotation(30);
  EXPECT_FLOAT_EQ(e->valueGet("ROTATION").singleValue(), 30);
  e->valueSet("Alpha", Variant(0.25));
  e->additionalPoints.push_back(CoreGraphics::makePoint(1, 1));
  EXPECT_FLOAT_EQ(e->Alpha, 0.25f);
  // The prefix of the additional points matches without regard to case too, and the read gives the
  // stored point object itself, not a copy.
  EXPECT_EQ(e->valueGet("PAGELAYOUT.ELEMENT.ADDITIONALPOINTS20").objectAs<CoreGraphics::point>(),
            e->additionalPoints[0]);
}

// Writing 50 gives an alpha of 0.5 and reads back as 50. The write touches the alpha alone, as the
// blue that survives an opacity of 0 shows.
TEST(elementValues, ShadowOpacityIsTheColoursAlphaInPercent) {
  auto e = placed(0, 0, 10, 10);
  e->valueSet("shadowOpacity", Variant(50));
  EXPECT_FLOAT_EQ(e->shadowColor->Alpha(), 0.5f);
  EXPECT_EQ(e->shadowColor->Red(), 0);
  EXPECT_DOUBLE_EQ(e->valueGet("shadowOpacity").doubleValue(), 50);

  e->shadowColor = CGColor::RGB(0.2f, 0.4f, 0.6f, 1);
  e->valueSet("shadowOpacity", Variant(0));
  EXPECT_EQ(e->shadowColor->Alpha(), 0);
  EXPECT_FLOAT_EQ(e->shadowColor->Blue(), 0.6f);
  EXPECT_EQ(e->valueGet("shadowOpacity").doubleValue(), 0);
}

TEST(elementValues, TheRectangleTakesAnArrayOfOriginAndSize) {
  auto e = placed(0, 0, 1, 1);
  // The last two numbers are a size and not a corner: (10, 20) plus 200 by 100 puts the bottom
  // right at (210, 120).
  e->valueSet("rect", Variant(CoreGraphics::asCFArray(CoreGraphics::makeRect(10, 20, 200, 100))));
  EXPECT_EQ(element_fixtures::text(e->topLeft), "(10, 20)");
  EXPECT_EQ(element_fixtures::text(e->bottomRight), "(210, 120)");
  // The wrong kind of object is refused before any corner changes, so the rectangle set above is
  // still there.
  EXPECT_THROW(e->valueSet("rect", Variant(std::make_shared<CFDictionary>())), framework::TypeMismatchException);
  EXPECT_EQ(element_fixtures::text(e->bottomRight), "(210, 120)");
}

TEST(elementValues, AdditionalPointsAreNamedByTheirHitCode) {
  auto e = placed(0, 0, 10, 10);
  const auto tail = CoreGraphics::makePoint(3, 4);
  e->additionalPoints.push_back(tail);
  EXPECT_EQ(e->valueGet(kPoint20).objectAs<CoreGraphics::point>(), tail);
  const auto moved = CoreGraphics::makePoint(7, 8);
  e->valueSet(kPoint20, Variant(moved));
  // The element keeps the very point object it was given, so this compares pointers and not
  // coordinates.
  EXPECT_EQ(e->additionalPoints[0], moved);

  const std::string prefix = pageLayout::element::kAdditionalPointPrefix;
  // With one point, 21 is past the end, 19 is below the first code, and "x" is no number. All
  // three are treated as out of bounds, for reading and for writing.
  for (const std::string& name : {prefix + "21", prefix + "x", prefix + "19"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(e->valueGet(name), framework::OutOfBoundsException);
    EXPECT_THROW(e->valueSet(name, Variant(moved)), framework::OutOfBoundsException);
  }
}

// Neither border nor fill is set here. The same colour is written to numeric names as well, and
// the missing settings decide the outcome, not the kind of value.
TEST(elementValues, BorderAndFillNamesNeedTheirSettings) {
  auto e = placed(0, 0, 10, 10);
  for (const char* name : {"borderWidth", "borderType", "borderColor", "fillType", "fillGradientDirection"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(e->valueGet(name), framework::NilObjectException);
    EXPECT_THROW(e->valueSet(name, Variant(CGColor::Black())), framework::NilObjectException);
  }
  // Reading the two fill colours is more lenient and gives null when there is no fill, but writing
  // them still throws.
  for (const char* name : {"fillColor", "fillSecondColor"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(e->valueGet(name).isNull());
    EXPECT_THROW(e->valueSet(name, Variant(CGColor::Black())), framework::NilObjectException);
  }
}

TEST(elementValues, AWriteOfTheWrongKindOrOfNothingKeepsTheOldValue) {
  auto e = placed(0, 0, 10, 10);
  e->fill = std::make_shared<pageLayout::fillSetter>();
  e->border = std::make_shared<pageLayout::borderSetter>();
  // Keeping the pointer lets the check below show that the refused write did not even put an equal
  // point in its place.
  const auto corner = e->topLeft;
  EXPECT_THROW(e->valueSet("topLeft", Variant(CGColor::Black())), framework::TypeMismatchException);
  EXPECT_EQ(e->topLeft, corner);

  const struct {
    const char* name;
    // Reads the object that a write to this name would replace. The centre is watched through
    // topLeft, because moving the centre puts new corners in place.
    std::function<framework::ObjectPtr()> current;
  } cases[] = {
      {"topLeft", [&] { return e->topLeft; }},
      {"center", [&] { return e->topLeft; }},
      {"shadowColor", [&] { return e->shadowColor; }},
      {"borderColor", [&] { return e->border->borderColor; }},
      {"fillColor", [&] { return e->fill->fillColor(); }},
      {"fillSecondColor", [&] { return e->fill->secondFillColor(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const framework::ObjectPtr before = c.current();
    // A null value is refused with an exception and does not clear the colour or point.
    EXPECT_THROW(e->valueSet(c.name, Variant()), framework::NilObjectException);
    EXPECT_EQ(c.current(), before);
  }
  // After all the refused writes the element can still be saved.
  EXPECT_NO_THROW(e->settings());
}

// setValue answers whether the name was taken. "shadow" can be read, but writing it is declined
// and the distance stays at 2; an unknown name reads as null and its write is declined the same
// way.
TEST(elementValues, OtherNamesAndTheShadowWriteGoToTheKind) {
  auto e = placed(0, 0, 10, 10);
  e->shadowDistance = 2;
  EXPECT_TRUE(e->getValue("shadow").booleanValue());
  EXPECT_FALSE(e->setValue("shadow", Variant(false)));
  EXPECT_EQ(e->shadowDistance, 2);
  EXPECT_TRUE(e->getValue("noSuchName").isNull());
  EXPECT_FALSE(e->setValue("noSuchName", Variant(1)));
  // A shared name that can be written answers true, in contrast to the two declined above.
  EXPECT_TRUE(e->setValue("shadowDistance", Variant(4)));
}
