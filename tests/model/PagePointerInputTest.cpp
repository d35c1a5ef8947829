// The page's presses and releases from the card editor: page positions,
// what a press hits and selects, the double click into content editing,
// and the end of a gesture.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/cf/CoreFoundation.h"
#include "tests/model/EditingFixtures.h"

using editing_fixtures::card;
using editing_fixtures::pointText;

namespace {

// The test shape, noting the releases and keys that reach its content.
class contentShape : public pageLayout::testElement {
 public:
  int releases = 0;
  CoreGraphics::pointPtr releasedAt;
  bool answersKeys = false;
  std::vector<std::string> keys;

 protected:
  bool handlesMouseUp() const override { return true; }
  void mouseUp(const CoreGraphics::pointPtr& point, double) override {
    ++releases;
    releasedAt = point;
  }
  bool keyDown(const framework::String& key) override {
    keys.push_back(key.toUTF8());
    return answersKeys;
  }
};

}  // namespace

// The draw offset is taken off in canvas pixels before dividing by the scale: (300 - 100) / 2 and
// (220 - 20) / 2 give 100 100, while at scale 0.5 the same 200 pixels give 400.
TEST(pagePointerInput, ConvertsCanvasPixelsIntoPageUnits) {
  struct Case {
    const char* name;
    double scale;
    const char* expected;
  };
  const Case cases[] = {{"scale 2", 2, "100 100"}, {"scale 0.5", 0.5, "400 400"}, {"scale 1", 1, "200 200"}};
  card c;
  c.shown->drawOffSet = CoreGraphics::makePoint(100, 20);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(pointText(c.shown->convertMouseLocation(300, 220, k.scale)), k.expected);
  }
}

// The upper element spans 150 to 250 on both axes, so the press falls on its centre and the offset
// is 0 0. Trying every handle before any body would pick the lower element, so stacking order has
// to come first.
TEST(pagePointerInput, APressSelectsTheUpperElementEvenOverTheLowerOnesCorner) {
  card c;
  auto lower = c.rectangle(100, 100, 100, 100);
  auto upper = c.rectangle(150, 150, 100, 100);
  // (200, 200) is the lower one's bottom-right handle and inside the upper one.
  ASSERT_EQ(lower->hitPoint(CoreGraphics::makePoint(200, 200), false), pageLayout::element::kHitBottomRight);
  EXPECT_TRUE(c.shown->MouseDown(200, 200, 1));
  ASSERT_TRUE(c.selection());
  EXPECT_EQ(c.selection()->piece, upper);
  EXPECT_EQ(c.selection()->hitLocation(), pageLayout::element::kHitBody);
  EXPECT_EQ(pointText(c.selection()->offset), "0 0");
  EXPECT_EQ(pointText(c.shown->lastMouseLocation), "200 200");
}

// The box ends at (200, 150), so the press lies 3 right of it and 2 below: outside the body, but
// within the handle's zone. A single press both selects the element and notes the corner.
TEST(pagePointerInput, ACornerPressOnAnUnselectedElementSelectsItWithThatCorner) {
  card c;
  auto r = c.rectangle(100, 100, 100, 50);
  EXPECT_TRUE(c.shown->MouseDown(203, 152, 1));
  ASSERT_TRUE(c.selection());
  EXPECT_EQ(c.selection()->piece, r);
  EXPECT_EQ(c.selection()->hitLocation(), pageLayout::element::kHitBottomRight);
  EXPECT_FALSE(c.selection()->contentEditingMode);
  EXPECT_EQ(c.selection()->lastMouseDown, 0);
  EXPECT_EQ(pointText(c.selection()->center), "150 125");
  EXPECT_EQ(c.selection()->pageID, c.shown->ID);
}

// MouseDown returns false when it hits nothing, and it also puts draggingStatus back to 0, so an
// earlier drag state does not outlive the selection.
TEST(pagePointerInput, APressOnEmptyPageClearsTheSelection) {
  card c;
  auto r = c.rectangle(100, 100, 100, 50);
  c.shown->selectItem(r);
  c.shown->draggingStatus = 1;
  EXPECT_FALSE(c.shown->MouseDown(300, 400, 1));
  EXPECT_FALSE(c.selection());
  EXPECT_EQ(c.shown->draggingStatus, 0);
}

// Three presses are needed on an unselected element: the first selects, the second stamps
// lastMouseDown, and the third is measured against that stamp. The toggle needs an element that
// handles content, a hit on the body and less than the full interval; exactly the interval is too
// late.
TEST(pagePointerInput, ASecondPressWithinTheIntervalOnTheBodyTogglesContentEditing) {
  struct Case {
    const char* name;
    bool handlesContent;
    bool onBody;
    bool withinInterval;
  };
  const Case cases[] = {
      {"content, body, interval - 1", true, true, true},
      {"content, body, exactly the interval", true, true, false},
      {"content, corner, interval - 1", true, false, true},
      {"content, corner, exactly the interval", true, false, false},
      {"plain shape, body, interval - 1", false, true, true},
      {"plain shape, body, exactly the interval", false, true, false},
      {"plain shape, corner, interval - 1", false, false, true},
      {"plain shape, corner, exactly the interval", false, false, false},
  };
  const int32_t interval = CoreFoundation::DoubleClickTime();
  ASSERT_GT(interval, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    card c;
    pageLayout::elementPtr e;
    if (k.handlesContent)
      e = c.add<contentShape>(100, 100, 100, 100);
    else
      e = c.rectangle(100, 100, 100, 100);
    const int32_t x = k.onBody ? 150 : 200, y = k.onBody ? 150 : 200;
    ASSERT_TRUE(c.shown->MouseDown(150, 150, 1));  // selects
    const auto record = c.selection();
    ASSERT_TRUE(c.shown->MouseDown(x, y, 1));  // the first click on the selected element
    EXPECT_EQ(record->lastMouseDown, c.input->ticks);
    c.input.advance(k.withinInterval ? interval - 1 : interval);
    ASSERT_TRUE(c.shown->MouseDown(x, y, 1));
    const bool toggled = k.handlesContent && k.onBody && k.withinInterval;
    EXPECT_EQ(c.selection(), record);
    EXPECT_EQ(record->contentEditingMode, toggled);
    // A toggle sets the stamp back to 0, while a press that toggles nothing leaves the current
    // tick there for the next one to be measured from.
    EXPECT_EQ(record->lastMouseDown, toggled ? 0 : c.input->ticks);
  }
}

// The press that selects leaves no stamp, so a second press at the same tick only sets it, and the
// third toggles. That third press also reaches the element: 150 - 100 gives 50 on each axis.
TEST(pagePointerInput, ANewSelectionNeverBeginsADoubleClick) {
  card c;
  auto e = c.add<contentShape>(100, 100, 100, 100);
  ASSERT_TRUE(c.shown->MouseDown(150, 150, 1));
  EXPECT_EQ(c.selection()->lastMouseDown, 0);
  ASSERT_TRUE(c.shown->MouseDown(150, 150, 1));
  EXPECT_FALSE(c.selection()->contentEditingMode);
  c.input.advance(1);
  ASSERT_TRUE(c.shown->MouseDown(150, 150, 1));
  EXPECT_TRUE(c.selection()->contentEditingMode);
  // In content-editing mode the press goes to the element, in its own
  // coordinates.
  EXPECT_EQ(pointText(e->dot), "50 50");
}

// The element now spans 200 to 300, so the press is near its bottom-right corner. The offset is
// taken from the current centre, 298 - 250 and 299 - 250, while the record's center still tells
// where the element lay when it was selected.
TEST(pagePointerInput, AReGrabKeepsTheRecordAndTheCentreOfSelection) {
  card c;
  auto r = c.rectangle(100, 100, 100, 100);
  ASSERT_TRUE(c.shown->MouseDown(150, 150, 1));
  const auto record = c.selection();
  r->center(CoreGraphics::makePoint(250, 250));
  c.input.advance(100);
  ASSERT_TRUE(c.shown->MouseDown(298, 299, 1));
  EXPECT_EQ(c.selection(), record);
  EXPECT_EQ(pointText(record->center), "150 150");
  EXPECT_EQ(record->hitLocation(), pageLayout::element::kHitBottomRight);
  EXPECT_EQ(pointText(record->offset), "48 49");
}

// Dragging state and guide lines are cleared in both modes; only the call to the element depends
// on contentEditingMode. The point arrives relative to the element's top left: (160, 170) less
// (100, 100) is 60 70.
TEST(pagePointerInput, AReleaseEndsTheGestureAndReachesTheElementOnlyInContentMode) {
  for (const bool contentMode : {false, true}) {
    SCOPED_TRACE(contentMode ? "content-editing mode" : "moving");
    card c;
    auto e = c.add<contentShape>(100, 100, 100, 100);
    c.shown->selectItem(e);
    c.selection()->contentEditingMode = contentMode;
    c.shown->draggingStatus = 1;
    c.shown->canDrawGuidelines = true;
    c.shown->guideLines.push_back(CoreGraphics::makeRect(1, 2, 3, 4));
    c.shown->MouseUp(160, 170, 1);
    EXPECT_EQ(c.shown->draggingStatus, 0);
    EXPECT_FALSE(c.shown->canDrawGuidelines);
    EXPECT_TRUE(c.shown->guideLines.empty());
    EXPECT_EQ(e->releases, contentMode ? 1 : 0);
    if (contentMode) {
      EXPECT_EQ(pointText(e->releasedAt), "60 70");
    }
  }
}

// The selection is checked before anything is reset, so without one even draggingStatus and the
// guide lines keep their values.
TEST(pagePointerInput, AReleaseWithoutASelectionChangesNothing) {
  card c;
  c.shown->draggingStatus = 1;
  c.shown->guideLines.push_back(CoreGraphics::makeRect(1, 2, 3, 4));
  c.shown->MouseUp(10, 10, 1);
  EXPECT_EQ(c.shown->draggingStatus, 1);
  EXPECT_EQ(c.shown->guideLines.size(), 1u);
}

// A page has to belong to a document before it can take a press; a page made alone throws.
TEST(pagePointerInput, SelectingNeedsAnElementAndADocument) {
  card c;
  EXPECT_THROW(c.shown->selectItem(nullptr), framework::NilObjectException);
  auto alone = std::make_shared<pageLayout::page>();
  EXPECT_THROW(alone->MouseDown(1, 1, 1), framework::NilObjectException);
}
