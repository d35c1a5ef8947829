// Drawing an element: its transform, opacity and blend mode, its shadow
// and its selection handles, on a recording context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/ringColors.h"
#include "platform/framework/Exceptions.h"
#include "tests/model/ElementFixtures.h"
#include "tests/support/RecordingContext.h"

using element_fixtures::bareElement;
using element_fixtures::placed;
using element_fixtures::twoPointElement;
using testing_support::RecordingContext;
using Kind = RecordingContext::Kind;

namespace {

// The bounds stay at their defaults, since Draw fills them in.
pageLayout::paintAttributes at(double scale, bool editingContent = false) {
  pageLayout::paintAttributes a;
  a.scale = scale;
  a.editingContent = editingContent;
  return a;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Sets shadowOffset for the scope.
struct ScopedShadowOffset {
  // The offset is shared by every element, so a test that left it set would turn the shadows of
  // later ones. The destructor also runs when an ASSERT leaves the test early. It sets 0 and not
  // the earlier value, so scopes must not be nested.
  explicit ScopedShadowOffset(double angle) { pageLayout::element::shadowOffset = angle; }
  ~ScopedShadowOffset() { pageLayout::element::shadowOffset = 0; }
};

// Paints its bounds in opaque red after setting its shadow.
class shadowedBox : public bareElement {
 protected:
  // The shadow must be set before the fill, as it applies only to what is drawn after it. The
  // bounds are already the element's scaled size when Draw calls this.
  void Paint(const CoreGraphics::contextPtr& c, pageLayout::paintAttributes& a) override {
    setShadow(c, a.scale);
    c->fillColor(CGColor::RGB(1, 0, 0, 1));
    c->fillRect(a.bounds);
  }
};

}  // namespace

TEST(elementDrawing, APlainElementOnlyMovesTheContextAndLeavesItAsItWas) {
  RecordingContext recorder;
  auto e = placed(10, 20, 100, 50);
  auto a = at(1);
  e->Draw(recorder.context(), a);
  // Full opacity and the normal blend mode are not sent to the context at all.
  EXPECT_EQ(recorder.log("alpha").size(), 0u);
  EXPECT_EQ(recorder.log("blend").size(), 0u);
  // Each ctm line shows the matrix after the change. Draw moves the origin to the element's
  // centre, 10 + 100/2 = 60 and 20 + 50/2 = 45, then back by half the size to 10 and 20. A
  // rotation would come between the two moves.
  EXPECT_EQ(recorder.log(), (std::vector<std::string>{"save", "ctm 1 0 0 1 60 45", "ctm 1 0 0 1 10 20", "restore"}));
  EXPECT_EQ(e->paints, 1);
  EXPECT_EQ(recorder.openSaves(), 0);
  const auto ctm = RAWCoreGraphics::CGContextGetCTM(recorder.context()->ID());
  EXPECT_EQ(ctm.a, 1);
  EXPECT_EQ(ctm.tx, 0);
}

TEST(elementDrawing, OpacityBlendModeAndAFullTurnAreSetWhenNotNeutral) {
  RecordingContext recorder;
  auto e = placed(0, 0, 100, 50);
  e->Alpha = 0.5f;
  e->layerBlendMode = coregraphics::kCGBlendModeMultiply;
  e->rotation(360);
  auto a = at(1);
  e->Draw(recorder.context(), a);
  EXPECT_TRUE(contains(recorder.log(), "alpha 0.5"));
  EXPECT_TRUE(contains(recorder.log(), "blend 1"));
  // 360 degrees is not reduced to 0, so the turn adds a third matrix change to the two moves.
  EXPECT_EQ(recorder.count(Kind::ChangeCTM), 3u);
  EXPECT_EQ(recorder.openSaves(), 0);
}

TEST(elementDrawing, TheBoundsAreTheElementsSizeInDrawingUnits) {
  RecordingContext recorder;
  auto e = placed(3, 4, 100, 50);
  auto a = at(2);
  e->Draw(recorder.context(), a);
  // Checks both the bounds Paint saw and those left in the caller's attributes. The origin is 0 0
  // because the transform carries the position (3, 4); only the size is scaled, 100 × 50 to 200 ×
  // 100.
  for (const CoreGraphics::rect& r : {e->paintedBounds, a.bounds}) {
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_NEAR(r.width, 200, 1e-3);
    EXPECT_NEAR(r.height, 100, 1e-3);
  }
}

TEST(elementDrawing, TheTransformMapsTheLocalCornersOntoTheTurnedPageCorners) {
  RecordingContext recorder;
  auto e = placed(20, 30, 100, 50);
  e->rotation(30);
  const double s = 2;
  auto a = at(s);
  e->Draw(recorder.context(), a);
  const auto m = e->paintCTM;
  // Applies the matrix the way Core Graphics does, x' = a·x + c·y + tx and y' = b·x + d·y + ty, to
  // local points already in drawing units.
  const auto map = [&](double x, double y) {
    return std::pair<double, double>{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
  };
  // Local corners are in drawing units and page corners in page units, hence the factor s on both
  // sides. Without the turn, local (200, 100) would have to land on bottomRight (120, 80) times 2,
  // that is (240, 160).
  const struct {
    double x, y;
    CoreGraphics::pointPtr page;
  } corners[] = {
      {0, 0, e->topLeft}, {100 * s, 0, e->topRight}, {0, 50 * s, e->bottomLeft}, {100 * s, 50 * s, e->bottomRight}};
  for (const auto& c : corners) {
    SCOPED_TRACE(element_fixtures::text(c.page));
    const auto mapped = map(c.x, c.y);
    EXPECT_NEAR(mapped.first, c.page->X * s, 1e-3);
    EXPECT_NEAR(mapped.second, c.page->Y * s, 1e-3);
  }
}

TEST(elementDrawing, ATwoPointElementStaysInPageSpaceAndAFailingPaintStillRestores) {
  RecordingContext recorder;
  auto line = placed<twoPointElement>(0, 0, 100, 0);
  // Changes the state and then throws, so the check of open saves shows that Draw restores the
  // context while the exception passes through.
  line->onPaint = [](const CoreGraphics::contextPtr& c, pageLayout::paintAttributes&) {
    c->setAlpha(0.25f);
    throw framework::RuntimeException("paint failed");
  };
  auto a = at(1);
  EXPECT_THROW(line->Draw(recorder.context(), a), framework::RuntimeException);
  // The element's points are page coordinates already, so no move or turn is applied.
  EXPECT_EQ(recorder.count(Kind::ChangeCTM), 0u);
  EXPECT_EQ(recorder.openSaves(), 0);
  EXPECT_THROW(line->Draw(nullptr, a), framework::NilObjectException);
}

TEST(elementShadow, TheShadowIsSetOnlyWhenItCastsSomething) {
  // A shadow needs a visible colour and either a distance or a blur. The second row has distance 4
  // and blur 2, yet alpha 0 suppresses it.
  const struct {
    const char* name;
    double distance, blur;
    float alpha;
    const char* expected;  // nullptr: no shadow set
  } cases[] = {
      {"distance and blur 0", 0, 0, 1, nullptr},
      {"transparent colour", 4, 2, 0, nullptr},
      {"blur alone", 0, 2, 1, "shadow 0 0 blur 2 #ff000000"},
      {"blur at scale 2", 0, 1.5, 1, "shadow 0 0 blur 3 #ff000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingContext recorder;
    bareElement e;
    e.shadowDistance = c.distance;
    e.shadowBlur = c.blur;
    e.shadowColor = e.shadowColor->colorWithAdjustingAlpha(c.alpha);
    // Only the last row, recognised by its blur of 1.5, is drawn at scale 2; its blur becomes 1.5
    // × 2 = 3.
    e.setShadow(recorder.context(), c.blur == 1.5 ? 2 : 1);
    if (c.expected)
      EXPECT_EQ(recorder.log(), std::vector<std::string>{c.expected});
    else
      EXPECT_TRUE(recorder.log().empty());
  }
}

TEST(elementShadow, AngleZeroFallsDownThePageEvenWhenTheElementIsTurned) {
  for (float angle : {0.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE("rotation " + std::to_string(angle));
    RecordingContext recorder(80, 80);
    recorder.flip();
    auto e = placed<shadowedBox>(20, 30, 40, 20);
    e->rotation(angle);
    e->shadowDistance = 4;
    auto a = at(1);
    e->Draw(recorder.context(), a);
    // Uses the box of the turned element, so the probes follow its outline. Unturned, the box ends
    // at y = 50 and its shadow at 54, so the probe at 52 lies in the shadow. The ceil keeps probes
    // outside an edge that falls between two pixels.
    const CoreGraphics::rect box = e->boundingBox();
    const int x = int(box.x + box.width / 2), bottom = int(std::ceil(box.y + box.height));
    EXPECT_EQ(recorder.pixel(x, bottom + 2).alpha(), 255) << "below";
    // Opaque alone could also mean the red box; no red shows that the pixel belongs to the black
    // shadow.
    EXPECT_EQ(recorder.pixel(x, bottom + 2).red(), 0) << "below is shadow, not the box";
    EXPECT_EQ(recorder.pixel(x, int(box.y) - 2).alpha(), 0) << "above";
    EXPECT_EQ(recorder.pixel(int(std::ceil(box.x + box.width)) + 2, int(box.y + box.height / 2)).alpha(), 0)
        << "beside";
  }
}

TEST(elementShadow, ThePrintingOffsetTurnsEveryShadow) {
  ScopedShadowOffset turned(90);
  RecordingContext recorder;
  bareElement e;
  e.shadowDistance = 4;
  e.setShadow(recorder.context(), 1);
  const auto shadows = recorder.callsOf(Kind::SetShadow);
  // Must be an ASSERT, as the lines below read the first entry.
  ASSERT_EQ(shadows.size(), 1u);
  // At angle 0 the distance of 4 falls straight down; a quarter turn moves all of it into the
  // width and leaves no height.
  EXPECT_NEAR(shadows[0].offset.width, 4, 1e-3);
  EXPECT_NEAR(shadows[0].offset.height, 0, 1e-3);
}

TEST(elementHandles, FourCornersGetAFrameSquaresAndTheRotateCircle) {
  // The ring colour is global, so it is put back straight after drawing, before any check can end
  // the test.
  const framework::Color saved = pageLayout::highlightRingColor;
  pageLayout::highlightRingColor = framework::Color(0x00FF0000);
  RecordingContext recorder;
  auto e = placed(0, 0, 100, 50);
  e->additionalPoints.push_back(CoreGraphics::makePoint(120, 60));
  e->DrawDragHandles(recorder.context(), at(1));
  pageLayout::highlightRingColor = saved;
  // Squares are 10 wide and centred on their point: the corner (100, 50) gives 95 45, the
  // additional point (120, 60) gives 115 55. The circle is 20 wide around (50, 50), the middle of
  // the bottom edge. The order is part of the check: frame, corners clockwise from topLeft,
  // additional points, circle.
  const std::vector<std::string> expected = {
      "strokePath 0 0 100 50 width 1 #ffff0000", "fillRect -5 -5 10 10 #ffffffff", "fillRect 95 -5 10 10 #ffffffff",
      "fillRect 95 45 10 10 #ffffffff",          "fillRect -5 45 10 10 #ffffffff", "fillRect 115 55 10 10 #ffffffff",
      "fillEllipse 40 40 20 20 #ffffffff",
  };
  std::vector<std::string> painted;
  // rfind with position 0 tests for a prefix. The outlines of the squares and the circle are left
  // out here and checked below.
  for (const auto& line : recorder.log())
    if (line.rfind("strokePath", 0) == 0 || line.rfind("fill", 0) == 0) painted.push_back(line);
  EXPECT_EQ(painted, expected);
  EXPECT_EQ(recorder.log("strokeRect").size(), 5u);
  EXPECT_EQ(recorder.log("strokeRect")[0], "strokeRect -5 -5 10 10 width 1 #ff000000");
  EXPECT_EQ(recorder.log("strokeEllipse"), std::vector<std::string>{"strokeEllipse 40 40 20 20 width 1 #ff000000"});
}

TEST(elementHandles, HandlesKeepTheirSizeAtAnyScale) {
  RecordingContext recorder;
  auto e = placed(0, 0, 100, 50);
  e->DrawDragHandles(recorder.context(), at(3));
  // Entry 2 is the bottomRight square. Its centre scales to (300, 150), while the half width of 5
  // does not, giving 295 145.
  EXPECT_EQ(recorder.log("fillRect")[2], "fillRect 295 145 10 10 #ffffffff");
  EXPECT_EQ(recorder.log("fillEllipse"), std::vector<std::string>{"fillEllipse 140 140 20 20 #ffffffff"});
  // The 24 characters end at the "w" of "width", so the frame's line width is left open.
  EXPECT_EQ(recorder.log("strokePath")[0].substr(0, 24), "strokePath 0 0 300 150 w");
}

TEST(elementHandles, TwoPointElementsShowTheirEndsAndContentEditingShowsTheFrame) {
  {
    SCOPED_TRACE("two points");
    RecordingContext recorder;
    auto line = placed<twoPointElement>(0, 0, 100, 0);
    // This point must get no square: the list below holds only the two ends.
    line->additionalPoints.push_back(CoreGraphics::makePoint(50, 50));
    line->DrawDragHandles(recorder.context(), at(1));
    EXPECT_EQ(recorder.log("fillRect"),
              (std::vector<std::string>{"fillRect -5 -5 10 10 #ffffffff", "fillRect 95 -5 10 10 #ffffffff"}));
    EXPECT_EQ(recorder.count(Kind::StrokePath), 0u);
    EXPECT_EQ(recorder.count(Kind::FillEllipse), 0u);
  }
  {
    SCOPED_TRACE("editing content");
    RecordingContext recorder;
    auto e = placed(0, 0, 100, 50);
    // While the content is edited only the frame remains, without squares or the rotate circle.
    e->DrawDragHandles(recorder.context(), at(1, true));
    EXPECT_EQ(recorder.count(Kind::StrokePath), 1u);
    EXPECT_EQ(recorder.count(Kind::FillRect), 0u);
    EXPECT_EQ(recorder.count(Kind::FillEllipse), 0u);
  }
}
