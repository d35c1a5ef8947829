// Painting a simple shape: fill, outline and one shadow for both, and the
// nesting of a kind's shape settings.
#include <gtest/gtest.h>

#include "bridge/cf/CoreFoundation.h"
#include "elements/simpleShape.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/RecordingContext.h"

using testing_support::RecordingContext;
using Kind = RecordingContext::Kind;
using framework::Variant;

namespace {

// A rectangle over its bounds.
class boxShape : public pageLayout::simpleShape {
 public:
  using simpleShape::getElementSettings;
  using simpleShape::setElementSettings;

 protected:
  // The bounds arrive in paintAttributes already multiplied by the scale, so the path needs no
  // scaling of its own: a box of 100 by 50 drawn at scale 2 gives a path of 200 by 100.
  CoreGraphics::pathPtr createPath(const pageLayout::paintAttributes& a) override {
    auto p = CoreGraphics::createPath();
    p->addRect(a.bounds);
    return p;
  }
  framework::String getTypeID() override { return "test.box"; }
};

// A box with a measure of its own, saved as {"corner": corner}.
class measuredBox : public boxShape {
 public:
  int32_t corner = 3;

 protected:
  // Fills the nested dictionary that a shape can add to its element settings. boxShape has no such
  // override, and its element settings stay empty.
  CFDictionaryPtr getShapeSettings() override {
    auto d = std::make_shared<CFDictionary>();
    CoreFoundation::Value(d, "corner") = Variant(corner);
    return d;
  }
  // Opts in to loading. boxShape does not override this, and a malformed shapeSettings entry
  // passes it unread, while the same entry raises here.
  bool handlesSetShapeSettings() const override { return true; }
  void setShapeSettings(const CFDictionaryPtr& d) override {
    // The present corner serves as the default, so a dictionary without the key leaves the value
    // as it was.
    corner = CoreFoundation::Value(d, "corner", Variant(corner)).int32Value();
  }
};

template <class Shape = boxShape>
std::shared_ptr<Shape> box(float x, float y, float w, float h) {
  auto s = std::make_shared<Shape>();
  s->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
  // Blue sets the outline apart from the white default fill. The recorder writes colours alpha
  // first, so this one is logged as #ff0000ff.
  s->border->borderColor = CGColor::RGB(0, 0, 1, 1);
  return s;
}

void draw(const std::shared_ptr<pageLayout::simpleShape>& s, RecordingContext& recorder, double scale = 1) {
  pageLayout::paintAttributes a;
  a.scale = scale;
  s->Draw(recorder.context(), a);
}

// Reduces the log to the lines that paint, in their order. rfind with position 0 matches at the
// start of a line, so saves, restores and clearShadow drop out and the expected lists stay short.
std::vector<std::string> painting(const RecordingContext& recorder) {
  std::vector<std::string> lines;
  for (const std::string& line : recorder.log())
    if (line.rfind("fillPath", 0) == 0 || line.rfind("strokePath", 0) == 0 || line.rfind("beginLayer", 0) == 0 ||
        line == "endLayer" || line.rfind("shadow", 0) == 0)
      lines.push_back(line);
  return lines;
}

}  // namespace

TEST(simpleShape, TheFillComesBeforeTheOutline) {
  RecordingContext recorder;
  auto s = box(0, 0, 100, 50);
  draw(s, recorder);
  EXPECT_EQ(painting(recorder),
            (std::vector<std::string>{"fillPath 0 0 100 50 #ffffffff", "strokePath 0 0 100 50 width 1 #ff0000ff"}));
  // Zero open saves means that each state saved during the drawing was restored by its end.
  EXPECT_EQ(recorder.openSaves(), 0);
}

TEST(simpleShape, AnOutlineOfWidthZeroIsNotStroked) {
  RecordingContext recorder;
  auto s = box(0, 0, 100, 50);
  s->border->width = 0;
  draw(s, recorder);
  EXPECT_EQ(recorder.count(Kind::StrokePath), 0u);
  EXPECT_EQ(recorder.count(Kind::FillPath), 1u);
}

TEST(simpleShape, WithoutAFillThePathIsFilledInTheOutlineColour) {
  RecordingContext recorder;
  auto s = box(0, 0, 100, 50);
  // With no fill the border's colour is used for the fill too, so the border is needed even for
  // the inside of the shape.
  s->fill = nullptr;
  draw(s, recorder);
  EXPECT_EQ(painting(recorder),
            (std::vector<std::string>{"fillPath 0 0 100 50 #ff0000ff", "strokePath 0 0 100 50 width 1 #ff0000ff"}));
}

TEST(simpleShape, WithoutAnOutlineThePaintFailsAndTheContextIsRestored) {
  // Both variants must raise: the outline needs the border when there is a fill, and without one
  // the fill takes its colour from the border as well.
  for (bool withFill : {true, false}) {
    SCOPED_TRACE(withFill ? "with a fill" : "without a fill");
    RecordingContext recorder;
    auto s = box(0, 0, 100, 50);
    s->border = nullptr;
    if (!withFill) s->fill = nullptr;
    // A shadow brings a layer into the drawing, so the failing paint also has to keep its begun
    // and ended layers equal in number.
    s->shadowDistance = 2;
    EXPECT_THROW(draw(s, recorder), framework::NilObjectException);
    EXPECT_EQ(recorder.openSaves(), 0);
    EXPECT_EQ(recorder.count(Kind::BeginLayer), recorder.count(Kind::EndLayer));
  }
}

TEST(simpleShape, AShadowWrapsFillAndOutlineInOneLayerGrownByTheStrokesReach) {
  RecordingContext recorder;
  auto s = box(0, 0, 100, 50);
  s->shadowDistance = 4;
  s->border->width = 2;
  draw(s, recorder, 2);
  // At scale 2 the distance 4 becomes 8, the stroke width 2 becomes 4 and the box 200 by 100. The
  // layer reaches 20 further on each side: 200 + 2 * 20 = 240 and 100 + 2 * 20 = 140.
  EXPECT_EQ(painting(recorder), (std::vector<std::string>{"shadow 0 -8 blur 0 #ff000000", "beginLayer -20 -20 240 140",
                                                          "fillPath 0 0 200 100 #ffffffff",
                                                          "strokePath 0 0 200 100 width 4 #ff0000ff", "endLayer"}));
}

TEST(simpleShape, ATransparentShadowStillBeginsAndEndsTheLayer) {
  RecordingContext recorder;
  auto s = box(0, 0, 100, 50);
  s->shadowDistance = 4;
  // With alpha 0 no shadow is set on the context, yet the layer depends on the distance and is
  // still opened and closed as a pair.
  s->shadowColor = s->shadowColor->colorWithAdjustingAlpha(0);
  draw(s, recorder);
  EXPECT_EQ(recorder.count(Kind::SetShadow), 0u);
  EXPECT_EQ(recorder.count(Kind::BeginLayer), 1u);
  EXPECT_EQ(recorder.count(Kind::EndLayer), 1u);
}

TEST(simpleShape, AShadowedSquareKeepsTheOuterHalfOfItsOutline) {
  RecordingContext recorder(100, 100);
  recorder.flip();
  auto s = box(20, 20, 40, 40);
  s->border->width = 4;
  s->shadowDistance = 6;
  draw(s, recorder);
  // The box ends at x = 60 and a stroke of 4 covers 58 to 62, so column 61 lies in the outer half.
  // A layer clipped to the path's box would lose it.
  const QColor outerStroke = recorder.pixel(61, 40);
  EXPECT_EQ(outerStroke.alpha(), 255);
  EXPECT_EQ(outerStroke.blue(), 255) << "the outline, outside the path's box";
  // The outline ends at y = 62 and its shadow, 6 lower, at 68. The fill's own shadow ends at 66,
  // so row 66 is dark through the outline's outer half alone.
  const QColor shadow = recorder.pixel(40, 66);
  EXPECT_EQ(shadow.alpha(), 255);
  EXPECT_EQ(shadow.blue(), 0) << "the shadow of the outline's outer half";
  EXPECT_EQ(recorder.pixel(40, 40).red(), 255) << "the white fill";
}

TEST(simpleShape, ShapeSettingsNestUnderTheElementSettings) {
  auto plain = box(0, 0, 10, 10);
  EXPECT_EQ(plain->getElementSettings()->Count(), 0);
  // The nested dictionary is written even when the shape has nothing to put in it.
  const CFDictionaryPtr saved = plain->settings();
  EXPECT_TRUE(saved->HasKey("elementSettings"));

  auto measured = box<measuredBox>(0, 0, 10, 10);
  measured->corner = 9;
  const CFDictionaryPtr own = measured->getElementSettings();
  // A new box starts with corner 3, so the 9 found after loading can come from nothing but the
  // dictionary.
  auto loaded = std::make_shared<measuredBox>();
  loaded->setElementSettings(own);
  EXPECT_EQ(loaded->corner, 9);

  auto wrong = std::make_shared<CFDictionary>();
  CoreFoundation::Value(wrong, "shapeSettings") = Variant("not a dictionary");
  EXPECT_THROW(loaded->setElementSettings(wrong), framework::TypeMismatchException);
  EXPECT_NO_THROW(plain->setElementSettings(wrong));
}
