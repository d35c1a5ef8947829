// Dragging on the page: the threshold, moving with the Shift lock, rotating,
// duplicating by drag, dragging a balloon's tail and content-mode drags.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/model/EditingFixtures.h"

using editing_fixtures::card;
using editing_fixtures::pointText;

namespace {

// A card whose rectangle (100, 100)–(200, 200) was pressed at (px, py),
// snapping off unless asked.
struct pressed : card {
  // The press itself selects the rectangle, so tests can use selection() at once. The default
  // point is the centre, which makes the pointer and the expected centre the same numbers. EXPECT
  // is used because the ASSERT macros return from the function and can't stand in a constructor.
  explicit pressed(int32_t px = 150, int32_t py = 150, bool snapping = false) {
    editing_fixtures::setSnapping(snapping);
    r = rectangle(100, 100, 100, 100);
    EXPECT_TRUE(shown->MouseDown(px, py, 1));
  }
  // Drags past the threshold so that the drag has started.
  void start(int32_t x, int32_t y) {
    EXPECT_TRUE(shown->MouseDrag(x, y, 1));
    // The call that crosses the threshold moves nothing. A test needs a further MouseDrag before
    // it can expect a new position.
    EXPECT_EQ(shown->draggingStatus, 1);
  }
  std::shared_ptr<pageLayout::squarePiece> r;
};

}  // namespace

TEST(pageDragging, TheDragStartsBeyondThreeUnitsWithoutMoving) {
  card c;
  editing_fixtures::setSnapping(false);
  auto r = c.rectangle(100, 100, 100, 100);
  ASSERT_TRUE(c.shown->MouseDown(300, 300, 2));
  // 6 pixels at scale 2 are 3 units: not yet.
  EXPECT_TRUE(c.shown->MouseDrag(306, 300, 2));
  EXPECT_EQ(c.shown->draggingStatus, 0);
  EXPECT_FALSE(c.shown->canDrawGuidelines);
  // 7 pixels are 3.5 units, which is past the threshold. The start turns on the guides and records
  // the ratio that Shift uses when resizing, here 100 / 100 = 1.
  EXPECT_TRUE(c.shown->MouseDrag(307, 300, 2));
  EXPECT_EQ(c.shown->draggingStatus, 1);
  EXPECT_TRUE(c.shown->canDrawGuidelines);
  EXPECT_EQ(c.selection()->originalAspectRatio, 1);
  EXPECT_EQ(pointText(r->center()), "150 150");
  // The distance counts from the press, not from the point where the drag started: (320, 310) at
  // scale 2 is (160, 155), which is 10 and 5 units from the press at (150, 150).
  EXPECT_TRUE(c.shown->MouseDrag(320, 310, 2));
  EXPECT_EQ(pointText(r->center()), "160 155");
}

TEST(pageDragging, TheGrabbedPointStaysUnderThePointerAndTheCentreStopsOnTheBorder) {
  // The press lies 30 left of the centre and 20 above it. That offset is added to every later
  // pointer, so (200, 250) gives the centre (230, 270).
  pressed c(120, 130);
  c.start(125, 130);
  EXPECT_TRUE(c.shown->MouseDrag(200, 250, 1));
  EXPECT_EQ(pointText(c.r->center()), "230 270");
  EXPECT_EQ(pointText(c.r->topLeft), "180 220");
  // With the offset the centre would be (530, -20). It is held to the page, 400 wide, while the
  // rectangle's edges may hang over the border.
  EXPECT_TRUE(c.shown->MouseDrag(500, -40, 1));
  EXPECT_EQ(pointText(c.r->center()), "400 0");
}

TEST(pageDragging, ShiftLocksTheMoveToOneAxisThroughTheCentreOfSelection) {
  struct Case {
    const char* name;
    int32_t x, y;
    const char* expected;
  };
  // The larger distance from (150, 150) picks the axis and the other coordinate returns to 150.
  // Horizontal needs a strictly larger X distance, so 20 against 20 goes vertical.
  const Case cases[] = {{"30 right, 10 down: horizontal", 180, 160, "180 150"},
                        {"10 right, 30 down: vertical", 160, 180, "150 180"},
                        {"a tie: vertical", 170, 170, "150 170"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    pressed c;
    c.start(160, 150);
    c.input->keys.shift = true;
    EXPECT_TRUE(c.shown->MouseDrag(k.x, k.y, 1));
    EXPECT_EQ(pointText(c.r->center()), k.expected);
  }
  SCOPED_TRACE("grabbed again after a move");
  pressed c;
  c.start(160, 150);
  c.shown->MouseDrag(200, 230, 1);
  c.shown->MouseUp(200, 230, 1);
  ASSERT_EQ(pointText(c.r->center()), "200 230");
  c.input.advance(100);
  ASSERT_TRUE(c.shown->MouseDown(200, 230, 1));
  c.start(210, 230);
  c.input->keys.shift = true;
  // From (150, 150) the pointer is 110 right and 90 down, so the move is horizontal at Y 150. Had
  // the second press set a new centre for the lock, the result would be 260 230.
  EXPECT_TRUE(c.shown->MouseDrag(260, 240, 1));
  // Locked through (150, 150), where the rectangle was when it was selected.
  EXPECT_EQ(pointText(c.r->center()), "260 150");
}

TEST(pageDragging, TheRotationHandleFollowsThePointerInFifteenDegreeStepsWithShift) {
  struct Case {
    const char* name;
    int32_t x, y;
    bool shift;
    float rotation;
  };
  // About the centre (150, 150): (185, 186) lies at 44.2°, (149, 200) at 358.9°.
  const Case cases[] = {{"straight right", 250, 150, false, 90},
                        {"44 degrees with Shift", 185, 186, true, 30},
                        {"359 degrees with Shift", 149, 200, true, 345},
                        {"on the centre keeps the rotation", 150, 150, false, 0}};
  // The handle is below the centre, at the middle of the bottom edge. Straight down counts as 0
  // degrees and straight right as 90. Shift cuts down to a multiple of 15 and doesn't round to the
  // nearest: 44.2 becomes 30, not 45, and 358.9 becomes 345, not 360.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    pressed c(150, 200);
    ASSERT_EQ(c.selection()->hitLocation(), pageLayout::element::kHitRotation);
    c.start(150, 205);
    // Read after the start. A pointer on the centre has no direction, so the row with 0 expects
    // this value back instead of a computed angle.
    const float before = c.r->rotation();
    c.input->keys.shift = k.shift;
    EXPECT_TRUE(c.shown->MouseDrag(k.x, k.y, 1));
    EXPECT_EQ(c.r->rotation(), k.rotation == 0 ? before : k.rotation);
    EXPECT_TRUE(std::isfinite(c.r->topLeft->X));
  }
}

TEST(pageDragging, OptionOrCtrlOnTheBodyDragsACopy) {
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control ? "Ctrl" : "Option");
    pressed c;
    // A second element above the original. Without it the original would be on top itself, and the
    // check of item.back() couldn't tell the top of the stack from the place just above the
    // original.
    auto below = c.rectangle(300, 300, 20, 20);
    c.r->prepareMoveResizeUndo(c.selection()->hitLocation());  // as the canvas does at the press
    const auto original = c.r;
    const int32_t originalID = original->objectID;
    (control ? c.input->keys.control : c.input->keys.option) = true;
    // The modifier has to be down before this call, since the copy is made when the drag starts.
    // From here on the selection holds the copy, and the original stays where it was.
    c.start(160, 150);
    const auto copy = c.selection()->piece;
    ASSERT_NE(copy, original);
    EXPECT_EQ(c.shown->item.back(), copy);
    EXPECT_EQ(c.shown->item.size(), 3u);
    EXPECT_NE(copy->objectID, originalID);
    EXPECT_EQ(copy->className(), original->className());
    EXPECT_EQ(copy->undoEngine(), c.engine);
    EXPECT_FALSE(c.selection()->shownInEditor);
    ASSERT_EQ(c.engine->undoStack.size(), 1u);
    EXPECT_EQ(c.engine->undoStack[0]->caption.toUTF8(), "Duplicate Rectangle");
    EXPECT_TRUE(c.shown->MouseDrag(200, 180, 1));
    EXPECT_EQ(pointText(copy->center()), "200 180");
    EXPECT_EQ(pointText(original->center()), "150 150");
    c.shown->MouseUp(200, 180, 1);
    // The comparison after the release adds no second record, so one undo step covers the
    // duplicate together with its move.
    c.engine->compareValue();
    EXPECT_EQ(c.engine->undoStack.size(), 1u);
    (void)below;
  }
}

TEST(pageDragging, NoCopyWhenOptionComesLateOnACornerOrWithoutAnUndoEngine) {
  {
    SCOPED_TRACE("Option after the start");
    pressed c;
    // The drag starts without the key, so pressing Option afterwards leaves it a plain move.
    c.start(160, 150);
    c.input->keys.option = true;
    c.shown->MouseDrag(200, 180, 1);
    EXPECT_EQ(c.shown->item.size(), 1u);
    EXPECT_EQ(pointText(c.r->center()), "200 180");
  }
  {
    SCOPED_TRACE("on a corner");
    // A press on the bottom-right corner begins a resize, and Option doesn't turn that into a
    // copy: the corner goes to the pointer at 250 230.
    pressed c(200, 200);
    c.input->keys.option = true;
    c.start(205, 205);
    c.shown->MouseDrag(250, 230, 1);
    EXPECT_EQ(c.shown->item.size(), 1u);
    EXPECT_EQ(pointText(c.r->bottomRight), "250 230");
  }
  {
    SCOPED_TRACE("no undo engine");
    pressed c;
    // Without an engine the duplicate couldn't be recorded. No copy is made and the original is
    // moved instead.
    c.r->undoEngine(nullptr);
    c.input->keys.option = true;
    c.start(160, 150);
    c.shown->MouseDrag(200, 180, 1);
    EXPECT_EQ(c.shown->item.size(), 1u);
    EXPECT_EQ(c.selection()->piece, c.r);
    EXPECT_EQ(pointText(c.r->center()), "200 180");
  }
}

TEST(pageDragging, DraggingTheTailMovesTheBalloonsFirstAdditionalPoint) {
  card c;
  auto balloon = c.add<pageLayout::rectangleCaption>(100, 100, 100, 100);
  // The length counts from the centre and the angle 0 points down: 150 + 100 = 250, which is 50
  // below the body's lower edge. The press at that point therefore hits the tail and not the body.
  balloon->setTail(100, 0);
  ASSERT_EQ(pointText(balloon->additionalPoints.at(0)), "150 250");
  ASSERT_TRUE(c.shown->MouseDown(150, 250, 1));
  ASSERT_EQ(c.selection()->hitLocation(), pageLayout::element::kHitAdditionalPoint);
  EXPECT_TRUE(c.shown->MouseDrag(155, 250, 1));
  EXPECT_TRUE(c.shown->MouseDrag(170, 260, 1));
  EXPECT_EQ(pointText(balloon->additionalPoints.at(0)), "170 260");
  EXPECT_EQ(pointText(balloon->center()), "150 150");
}

TEST(pageDragging, ContentModePassesTheDragToTheElement) {
  card c;
  auto e = c.add<pageLayout::testElement>(100, 100, 100, 100);
  c.shown->selectItem(e);
  c.selection()->contentEditingMode = true;
  // Set by hand because this test has no MouseDown that could leave a last position.
  c.shown->lastMouseLocation = CoreGraphics::makePoint(150, 150);
  c.shown->guideLines.push_back(CoreGraphics::makeRect(1, 2, 3, 4));
  // One unit is below the drag threshold, yet the element gets the drag, in its own coordinates:
  // 151 - 100 = 51 and 150 - 100 = 50. The page starts no drag of its own and leaves the existing
  // guide in the list.
  EXPECT_FALSE(c.shown->MouseDrag(151, 150, 1));  // the element's answer
  EXPECT_EQ(pointText(e->dot), "51 50");
  EXPECT_EQ(c.shown->draggingStatus, 0);
  EXPECT_FALSE(c.shown->canDrawGuidelines);
  EXPECT_EQ(c.shown->guideLines.size(), 1u);
  EXPECT_EQ(pointText(e->center()), "150 150");
}

TEST(pageDragging, WithoutADocumentOrASelectionNothingHappens) {
  card c;
  EXPECT_FALSE(c.shown->MouseDrag(10, 10, 1));
  auto alone = std::make_shared<pageLayout::page>();
  // A page outside any document answers false here, whereas drawPage raises an exception for it.
  EXPECT_FALSE(alone->MouseDrag(10, 10, 1));
}
