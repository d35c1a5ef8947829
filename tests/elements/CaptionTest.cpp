// The balloons: the tail point, its saved form, the background layer and
// passes, the problem posts, and the outlines of the three kinds.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/elementKinds.h"
#include "elements/ovalCaption.h"
#include "elements/rectangleCaption.h"
#include "elements/thoughtCaption.h"
#include "graphics/GeometrySavedForm.h"
#include "graphics/graphicsMath.h"
#include "graphics/printErrorMessages.h"
#include "model/elementFactory.h"
#include "platform/coregraphics/CGPath.h"
#include "platform/framework/SystemLog.h"
#include "tests/elements/TextFixtures.h"

using framework::Variant;
using testing_support::RecordingContext;
using Kind = RecordingContext::Kind;
using namespace text_fixtures;

namespace {

// The kinds with their outline in reach.
template <class Balloon>
class open : public Balloon {
 public:
  using Balloon::getPath;
};
using openOval = open<pageLayout::ovalCaption>;
using openRectangle = open<pageLayout::rectangleCaption>;
using openThought = open<pageLayout::thoughtCaption>;

// Counts the loads of its own settings.
class countingRectangle : public pageLayout::rectangleCaption {
 public:
  int loads = 0;

 protected:
  // Counts the call and then hands the same dictionary to the base class, so the bevel is still
  // loaded as in the real balloon.
  void setAdditionalCaptionSettings(const CFDictionaryPtr& settings) override {
    ++loads;
    rectangleCaption::setAdditionalCaptionSettings(settings);
  }
};

// Builds by hand the attributes a drawing would use, so a test can ask for the outline without
// drawing. The bounds are already scaled and start at 0, 0: 100 by 50 at scale 2 gives 200 by 100,
// wherever the element lies on the page.
pageLayout::paintAttributes at(pageLayout::element& e, double scale) {
  pageLayout::paintAttributes a;
  a.scale = scale;
  a.bounds = CoreGraphics::makeRect(0, 0, float(e.Width() * scale), float(e.Height() * scale));
  return a;
}

const QPainterPath& painter(const CoreGraphics::pathPtr& p) { return p->pathRef()->geometry().painterPath(); }

// The subpaths of a path as polygons, in order.
QList<QPolygonF> subpaths(const CoreGraphics::pathPtr& p) { return painter(p).toSubpathPolygons(); }

// The tolerance leaves room for curves: a subpath turned into a polygon may miss the true extreme
// of an arc by a little.
void expectRect(const QRectF& got, const QRectF& want, const std::string& name) {
  SCOPED_TRACE(name);
  EXPECT_NEAR(got.x(), want.x(), 0.05);
  EXPECT_NEAR(got.y(), want.y(), 0.05);
  EXPECT_NEAR(got.width(), want.width(), 0.05);
  EXPECT_NEAR(got.height(), want.height(), 0.05);
}

// A balloon's own values sit two levels down: "elementSettings", then "backgroundSettings". The
// tail position and the settings of the single kinds are both looked up there.
CFDictionaryPtr backgroundOf(pageLayout::element& e) {
  const auto own =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(e.settings(), "elementSettings", nullptr));
  return CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(own, "backgroundSettings", nullptr));
}

// The element's settings with its background settings replaced.
CFDictionaryPtr withBackground(pageLayout::element& e, const CFDictionaryPtr& background) {
  CFDictionaryPtr all = e.settings();
  const auto own = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(all, "elementSettings", nullptr));
  // The inner dictionary is changed first and then put back under its key, so that the returned
  // settings hold the new background.
  CoreFoundation::Value(own, "backgroundSettings") = Variant(background);
  CoreFoundation::Value(all, "elementSettings") = Variant(own);
  return all;
}

}  // namespace

TEST(caption, SetTailLeavesOnePointAtTheDistanceAndDirectionFromTheCentre) {
  auto b = placed<pageLayout::ovalCaption>(0, 0, 100, 50);
  EXPECT_TRUE(b->additionalPoints.empty());
  b->setTail(10, 0);
  // The second call must replace the first tail, not add a point. radius() is half the diagonal,
  // here sqrt(50 * 50 + 25 * 25) = 55.9, so the tip lies 20 beyond it.
  b->setTail(b->radius() + 20, 50);
  ASSERT_EQ(b->additionalPoints.size(), 1u);
  const auto& tip = b->additionalPoints[0];
  const auto m = graphicsMath::calcDistanceAndAngle(50, 25, tip->X, tip->Y);
  EXPECT_NEAR(m.distance, std::sqrt(50.0 * 50 + 25 * 25) + 20, 1e-3);  // 75.9
  EXPECT_NEAR(m.angle, 50, 1e-3);
  // A new balloon: white fill, black outline 1 wide.
  EXPECT_EQ(b->border->width, 1.0);
  EXPECT_EQ(colourText(b->border->borderColor), colourText(CGColor::Black()));
  EXPECT_EQ(colourText(b->fill->fillColor()), colourText(CGColor::White()));
}

TEST(caption, TheTailIsSavedBitExactAndMovesWithTheBalloon) {
  // The factory finds the class by the saved type, so the kinds have to be registered before an
  // element can be made from settings.
  pageLayout::registerElementKinds();
  auto b = placed<pageLayout::thoughtCaption>(10, 20, 100, 50);
  // Uneven numbers on purpose: the tip gets coordinates that a rounded saved form would change,
  // and the exact comparisons below would show it.
  b->setTail(77.123457f, 33.3f);
  const auto saved = b->additionalPoints[0];
  const auto loaded = pageLayout::createElementWithCFDictionary(b->settings());
  ASSERT_TRUE(std::dynamic_pointer_cast<pageLayout::thoughtCaption>(loaded));
  ASSERT_EQ(loaded->additionalPoints.size(), 1u);
  EXPECT_EQ(loaded->additionalPoints[0]->X, saved->X);
  EXPECT_EQ(loaded->additionalPoints[0]->Y, saved->Y);
  // The centre was (60, 45), from 10 + 100 / 2 and 20 + 50 / 2. The tail is kept in page
  // coordinates, so a move has to shift it by the same amount as the body.
  loaded->center(CoreGraphics::makePoint(160, 145));  // moved by (100, 100)
  EXPECT_FLOAT_EQ(loaded->additionalPoints[0]->X, saved->X + 100);
  EXPECT_FLOAT_EQ(loaded->additionalPoints[0]->Y, saved->Y + 100);
  // Dragging the tail handle stores the point.
  loaded->handleUpdateAdditionalPoint(20, CoreGraphics::makePoint(1, 2));
  EXPECT_EQ(loaded->additionalPoints[0]->X, 1.0f);
  // The number 20 names the first additional point both as a handle and at the end of the property
  // name; it is stored at index 0.
  EXPECT_EQ(loaded->valueGet("pageLayout.element.additionalPoints20").objectAs<CoreGraphics::point>()->Y, 2.0f);
}

TEST(caption, SettingsWithoutTheKindsOwnKeepItsBevel) {
  auto b = placed<countingRectangle>(0, 0, 100, 50);
  // A value set by hand, so that a load which wrote a bevel of its own would show.
  b->Bevel = 30;
  auto background = std::make_shared<CFDictionary>();
  // This background has a tail but no "additionalCaptionSettings", so the kind's loader must not
  // be called at all.
  CoreFoundation::Value(background, "tailPosition") = Variant(CoreGraphics::asCFArray(CoreGraphics::makePoint(5, 6)));
  b->settings(withBackground(*b, background));
  EXPECT_EQ(b->loads, 0);
  EXPECT_EQ(b->Bevel, 30.0f);
  // Now the dictionary exists but is empty: the loader runs once, and the missing "bevel" key has
  // to leave the old value in place.
  CoreFoundation::Value(background, "additionalCaptionSettings") = Variant(std::make_shared<CFDictionary>());
  b->settings(withBackground(*b, background));
  EXPECT_EQ(b->loads, 1);
  EXPECT_EQ(b->Bevel, 30.0f);  // no "bevel" either
}

TEST(caption, WithoutATailPositionTheBalloonHasNoTailAndDrawsAndHitTests) {
  auto b = placed<pageLayout::rectangleCaption>(0, 0, 100, 50);
  b->setTail(80, 0);
  // The balloon had a tail a line ago. Loading a background without "tailPosition" must remove it,
  // not keep the old point.
  b->settings(withBackground(*b, std::make_shared<CFDictionary>()));
  EXPECT_TRUE(b->additionalPoints.empty());
  // A missing tail is saved by leaving the key out, so saving and loading again gives a balloon
  // without a tail too.
  EXPECT_FALSE(backgroundOf(*b)->HasKey("tailPosition"));
  RecordingContext recorder;
  EXPECT_NO_THROW(draw(*b, recorder));
  EXPECT_EQ(b->hitPoint(CoreGraphics::makePoint(50, 25), false), pageLayout::element::kHitBody);
  // Moving shifts the additional points, and here there are none; the line passes if the move gets
  // through without one.
  b->center(CoreGraphics::makePoint(70, 70));
}

TEST(caption, TheBackgroundLayerReachesAsFarAsTheStrokeAndStrokesBeforeItFills) {
  for (double width : {6.0, 0.0}) {
    SCOPED_TRACE("border width " + std::to_string(width));
    auto b = placed<openRectangle>(40, 40, 100, 50);
    b->setTail(80, 0);
    // Without text, the background is the only thing painted, and the log holds just its one
    // layer.
    b->Text("");
    b->border->width = width;
    const auto box = b->getPath(at(*b, 2))->boundingBox();
    RecordingContext recorder(400, 400);
    draw(*b, recorder, 2);
    // The layer grows on each side by five times the scaled border width: 6 * 2 * 5 = 60, so it is
    // 120 wider and higher than the outline's box. With width 0 it is exactly that box.
    const double reach = width * 2 * 5;
    char want[96];
    std::snprintf(want, sizeof want, "beginLayer %g %g %g %g", box.x - reach, box.y - reach, box.width + 2 * reach,
                  box.height + 2 * reach);
    EXPECT_EQ(recorder.log("beginLayer"), (std::vector<std::string>{want}));
    const auto log = painting(recorder);
    if (width > 0) {
      ASSERT_EQ(log.size(), 4u);
      // The fill has to come after the stroke. It covers the inner half of the line and the parts
      // of the outlines that run inside the balloon, where the tail crosses the body.
      EXPECT_EQ(log[1].rfind("strokePath", 0), 0u);
      EXPECT_EQ(log[2].rfind("fillPath", 0), 0u);
    } else {
      // A border of width 0 skips the stroke altogether; the fill remains.
      EXPECT_EQ(recorder.count(Kind::StrokePath), 0u);
      EXPECT_EQ(recorder.count(Kind::FillPath), 1u);
    }
  }
}

TEST(caption, AThickBorderKeepsTheMitredTipOfAnAcuteTail) {
  // An acute tail straight down (its tip's mitre ratio is about 6.7): the
  // mitre of a 6-unit outline reaches some 20 units below the tip, beyond
  // the path's box grown by the width alone.
  auto b = placed<pageLayout::ovalCaption>(20, 10, 60, 30);
  b->setTail(40, 0);
  b->Text("");
  b->border->width = 6;
  b->border->borderColor = CGColor::RGB(0, 0, 1, 1);
  RecordingContext recorder(100, 200);
  recorder.flip();
  draw(*b, recorder);
  const float tipY = b->additionalPoints[0]->Y;  // 65
  // x 50 is the middle of the balloon and the sample lies at y 75. The path's box grown by the
  // width would end at 65 + 6 = 71, so a layer of that size would have cut this pixel off.
  EXPECT_GT(recorder.pixel(50, int(tipY) + 10).alpha(), 128);
}

TEST(caption, AShadowedBalloonCastsOneShadowAndItsTextNone) {
  registerFixtureFont();
  auto b = fixtureText<pageLayout::ovalCaption>("Hi", 14, 100, 50);
  b->setTail(80, 40);
  b->shadowDistance = 3;
  b->shadowBlur = 2;
  RecordingContext recorder(300, 300);
  draw(*b, recorder);
  const auto log = painting(recorder);
  // Entries 2 and 3, not named below, are the stroke and the fill of the background.
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(log[0].rfind("shadow ", 0), 0u);
  EXPECT_EQ(log[1].rfind("beginLayer", 0), 0u);  // the background
  EXPECT_EQ(log[4], "endLayer");
  // The shadow is cleared between the two layers. If it were still set when the text layer is
  // drawn, the letters would cast a shadow of their own onto the balloon.
  EXPECT_EQ(log[5], "clearShadow");
  // The text layer is just the element's box, without the extra reach the background gets for its
  // border.
  EXPECT_EQ(log[6], "beginLayer 0 0 100 50");  // the text
  EXPECT_EQ(recorder.log("beginLayer").size(), 2u);
  EXPECT_EQ(recorder.count(Kind::SetShadow), 1u);
}

TEST(caption, EmptyTextStillShowsTheBalloon) {
  auto b = placed<pageLayout::ovalCaption>(0, 0, 100, 50);
  b->setTail(70, 50);
  b->Text("");
  RecordingContext recorder;
  draw(*b, recorder);
  EXPECT_EQ(recorder.count(Kind::FillPath), 1u);
}

TEST(caption, AnOvalWithoutATailPostsAProblemAtEachDrawingAndTheOthersDoNot) {
  // The message list is shared by the whole program, so anything an earlier test left there would
  // spoil the exact comparison below.
  printErrorMessages::clearMessages();
  framework::SystemLog::Capture log;
  auto oval = placed<pageLayout::ovalCaption>(0, 0, 100, 50);
  oval->Text("");
  RecordingContext recorder;
  draw(*oval, recorder);
  draw(*oval, recorder);
  // Two drawings give two posts; a repeated problem is not merged into one. The log puts a space
  // between the method and the text, the message list a colon.
  EXPECT_EQ(log.count("pageLayout.ovalCaption.getPath Unable to create a new CGPath."), 2);
  EXPECT_EQ(printErrorMessages::messages(),
            (std::vector<framework::String>(2, "pageLayout.ovalCaption.getPath:Unable to create a new CGPath.")));
  EXPECT_EQ(recorder.count(Kind::FillPath), 0u);
  // Emptied again so that the last check sees only what the rectangle and the thought balloon
  // post.
  printErrorMessages::clearMessages();
  auto rectangle = placed<pageLayout::rectangleCaption>(0, 0, 100, 50);
  auto thought = placed<pageLayout::thoughtCaption>(0, 0, 100, 50);
  draw(*rectangle, recorder);
  draw(*thought, recorder);
  EXPECT_FALSE(printErrorMessages::hasMessages());
}

TEST(caption, TheTipLandsOnTheTailPointAtEveryScaleAndRotation) {
  for (double scale : {1.0, 2.0}) {
    for (float turn : {0.0f, 30.0f}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + " rotation " + std::to_string(turn));
      auto b = placed<openOval>(30, 40, 100, 50);
      b->rotation(turn);
      // Set directly in page coordinates, without setTail, so the expected place of the tip does
      // not depend on how setTail works out its point.
      b->additionalPoints = {CoreGraphics::makePoint(200, 170)};
      RecordingContext recorder(600, 600);
      pageLayout::paintAttributes a;
      a.scale = scale;
      b->Draw(recorder.context(), a);
      // The element's drawing transform, in force when the background
      // layer begins.
      const auto layers = recorder.callsOf(Kind::BeginLayer);
      ASSERT_FALSE(layers.empty());
      const auto m = layers.front().ctm;
      // The page point is scaled, then taken back through the drawing transform into the element's
      // own coordinates: first the translation is removed, then the 2 by 2 part is inverted by its
      // determinant. That undoes the rotation as well, so the point can be compared with the
      // unrotated outline.
      const double px = 200 * scale - m.tx, py = 170 * scale - m.ty;
      const double det = m.a * m.d - m.b * m.c;
      const QPointF tip((m.d * px - m.c * py) / det, (-m.b * px + m.a * py) / det);
      // The bounds are read after Draw, since the attributes were passed in without any.
      const QPointF centre(a.bounds.width / 2, a.bounds.height / 2);
      const QPainterPath& outline = painter(b->getPath(a));
      // Two points on the line from the centre bracket the tip, 1% short of it and 1% past it. At
      // scale 1 the tail is about 159 long, so the tip may be off by some 1.6 units.
      EXPECT_TRUE(outline.contains(centre + (tip - centre) * 0.99));
      EXPECT_FALSE(outline.contains(centre + (tip - centre) * 1.01));
    }
  }
}

TEST(caption, TheTailsBaseIsTwoFifthsOfTheShorterSide) {
  // The same two lengths lying and standing: in both cases the shorter side is 50 and the base 2 *
  // 50 / 5 = 20. A base taken from the width or the height alone would fail one of them.
  const std::pair<float, float> sizes[] = {{200, 50}, {50, 200}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    auto b = placed<openRectangle>(0, 0, w, h);
    b->setTail(500, 0);  // straight down the page
    const auto parts = subpaths(b->getPath(at(*b, 1)));
    // The body and the tail are separate subpaths, the body first.
    ASSERT_EQ(parts.size(), 2);
    const QRectF tail = parts[1].boundingRect();
    EXPECT_NEAR(tail.width(), 2 * std::min(w, h) / 5, 1e-3);
    // The tail starts at the balloon's centre, not at its edge. For 200 by 50 it runs from y 25 to
    // y 525.
    EXPECT_NEAR(tail.top(), h / 2, 1e-3);
    EXPECT_NEAR(tail.bottom(), h / 2 + 500, 1e-3);
  }
}

TEST(caption, ATailInsideTheBalloonLeavesThePlainEllipse) {
  const auto drawn = [](bool withTail) {
    auto b = placed<pageLayout::ovalCaption>(10, 10, 100, 60);
    // The ellipse reaches at least 30 from its centre in every direction, so a tail of length 10
    // stays well inside it.
    b->setTail(withTail ? 10 : 0, 70);
    b->Text("");
    auto recorder = std::make_unique<RecordingContext>(120, 80);
    recorder->flip();
    draw(*b, *recorder);
    return recorder;
  };
  const auto inside = drawn(true);
  const auto onCentre = drawn(false);  // a tail with no area
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(inside->pixel(x, y), onCentre->pixel(x, y)) << x << ", " << y;
  // Two empty canvases would also be equal. The centre must therefore be painted, and (3, 3),
  // outside the box that starts at (10, 10), must not.
  EXPECT_GT(inside->pixel(60, 40).alpha(), 128);
  EXPECT_EQ(inside->pixel(3, 3).alpha(), 0);
}

TEST(caption, TheRectangleRoundsItsCornersByBevel) {
  // The bevel is a percentage of half the shorter side: 50% of 25 is 12.5, and 100% is 25, which
  // rounds the short sides completely.
  const std::pair<float, double> cases[] = {{0, 0}, {50, 12.5}, {100, 25}};
  for (const auto& [bevel, radius] : cases) {
    SCOPED_TRACE("bevel " + std::to_string(bevel));
    auto b = placed<openRectangle>(0, 0, 100, 50);
    b->setTail(20, 0);
    b->Bevel = bevel;
    const auto outline = b->getPath(at(*b, 1));
    const QPainterPath& p = painter(outline);
    ASSERT_GT(p.elementCount(), 0);
    // The outline starts on the top edge where the left corner ends, so the x of its first point
    // is the corner's radius.
    EXPECT_NEAR(p.elementAt(0).x, radius, 1e-4);
    EXPECT_EQ(p.elementAt(0).y, 0);
    const bool curved = [&] {
      for (int i = 0; i < p.elementCount(); ++i)
        if (p.elementAt(i).type == QPainterPath::CurveToElement) return true;
      return false;
    }();
    // A bevel of 0 must give true corners made of straight lines, not curves of radius 0.
    EXPECT_EQ(curved, bevel != 0);
  }
  auto b = placed<pageLayout::rectangleCaption>(0, 0, 100, 50);
  b->valueSet("bevel", Variant(37.5));
  EXPECT_EQ(b->Bevel, 37.5f);
  // Property names are matched without regard to case: the value set as "bevel" is read as
  // "BEVEL".
  EXPECT_EQ(b->valueGet("BEVEL").singleValue(), 37.5f);
  // A name that is not the rectangle's own still has to reach the text element beneath it.
  EXPECT_EQ(b->valueGet("text").utf8(), "Double click to change text");
  const auto own = CoreFoundation::wrapperCast<CFDictionary>(
      CoreFoundation::CFValue(backgroundOf(*b), "additionalCaptionSettings", nullptr));
  ASSERT_TRUE(own);
  EXPECT_EQ(CoreFoundation::Value(own, "bevel", Variant()).singleValue(), 37.5f);
  // A kind without values of its own leaves the key out, and then its loader is not called on
  // reading.
  EXPECT_FALSE(backgroundOf(*placed<pageLayout::ovalCaption>(0, 0, 9, 9))->HasKey("additionalCaptionSettings"));
}

TEST(caption, TheThoughtBalloonIsARingOfLobesACentreAndThreeBubbles) {
  auto b = placed<openThought>(0, 0, 400, 200);
  b->setTail(300, 90);  // straight right of the centre
  const auto parts = subpaths(b->getPath(at(*b, 1)));
  // Fourteen lobes, the centre at index 14 and three bubbles from index 15. The checks below rely
  // on this order.
  ASSERT_EQ(parts.size(), 18);
  // The lobes are circles of half the shorter side, 200 / 2 = 100, and the ring touches the edges
  // of the box.
  expectRect(parts[0].boundingRect(), QRectF(0, 50, 100, 100), "lobe 1");
  expectRect(parts[7].boundingRect(), QRectF(300, 40, 100, 100), "lobe 8");
  expectRect(parts[9].boundingRect(), QRectF(260, 100, 100, 100), "lobe 10");
  expectRect(parts[14].boundingRect(), QRectF(100, 50, 200, 100), "centre");
  // The bubbles grow from the tip towards the cloud: the smallest sits on the tail point itself,
  // 300 from the centre, the others at two thirds and one third of the way. Their centres are at x
  // 500, 400 and 300.
  const double diameters[] = {30, 60, 90};
  const double distances[] = {300, 200, 100};
  for (int i = 0; i < 3; ++i) {
    const QPointF c(200 + distances[i], 100);
    expectRect(parts[15 + i].boundingRect(),
               QRectF(c.x() - diameters[i] / 2, c.y() - diameters[i] / 2, diameters[i], diameters[i]),
               "bubble " + std::to_string(i + 1));
  }
  // A tail on the centre: bubbles of no size (the path may leave them
  // out), nothing beyond the cloud and nothing that is not a number.
  b->additionalPoints = {b->center()};
  // The tail's length is 0 here, so its direction is undefined; the outline still has to come out
  // with ordinary numbers.
  const auto still = b->getPath(at(*b, 1));
  const auto parts2 = subpaths(still);
  ASSERT_GE(parts2.size(), 15);
  for (int i = 15; i < parts2.size(); ++i) EXPECT_EQ(parts2[i].boundingRect().width(), 0);
  expectRect(painter(still).boundingRect(), QRectF(0, 0, 400, 200), "the cloud");
  EXPECT_EQ(b->elementTitle().toUTF8(), "Thought Bubble");
}

TEST(caption, TheFactoryMakesTheBalloonsWithTheirTitles) {
  pageLayout::registerElementKinds();
  const std::pair<const char*, const char*> kinds[] = {{"pageLayout.ovalCaption", "Oval Caption"},
                                                       {"pageLayout.rectangleCaption", "Rectangle Caption"},
                                                       {"pageLayout.thoughtCaption", "Thought Bubble"},
                                                       {"pageLayout.textElement", "Text Box"}};
  for (const auto& [type, title] : kinds) {
    SCOPED_TRACE(type);
    const auto e = pageLayout::createElementWithTypeID(type);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->elementTitle().toUTF8(), title);
    e->setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
    // The saved type has to equal the id the factory was asked for, because loading looks the
    // class up by it.
    EXPECT_EQ(CoreFoundation::Value(e->settings(), "type", Variant()).utf8(), type);
  }
}
