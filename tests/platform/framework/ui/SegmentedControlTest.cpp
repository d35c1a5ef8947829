/*
 * Drives a segmented control with simulated mouse clicks and checks which segments end up
 * selected, which indices reach the action handler and how wide the control becomes. The clicks
 * aim at the rectangle the control reports for a segment, so the control is fitted to its segments
 * and shown before the first click. The last test resizes a parent step by step and checks how a
 * child's locked edges turn each change into a move or a stretch.
 */
#include "platform/framework/ui/SegmentedControl.h"

#include <gtest/gtest.h>
#include <QTest>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/native/NSControls.h"

namespace {

class RecordingSegments : public framework::ui::SegmentedControl {
 public:
  std::vector<int32_t> actions;

 protected:
  void Action(int32_t index) override { actions.push_back(index); }
};

void click(RecordingSegments& control, int32_t segment) {
  QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.segmentRect(segment).center());
}

}  // namespace

TEST(SegmentedControl, ClicksSelectAsTheSelectionStyleSaysAndRaiseActionWithTheIndex) {
  const struct {
    const char* name;
    int32_t style;
    // Expected after clicks on 0, 1 and 1 again: a single choice stays on 1, the free choice
    // switches 1 on and off again and keeps 0, and the momentary style keeps nothing.
    std::vector<bool> afterSecondClickOnOne;
  } cases[] = {
      {"select one", framework::ui::SegmentedControl::SelectOne, {false, true, false}},
      {"select any", framework::ui::SegmentedControl::SelectAny, {true, false, false}},
      {"momentary", framework::ui::SegmentedControl::Momentary, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSegments control;
    for (const char* title : {"Front", "Inside", "Back"}) control.addSegment(title);
    control.setSelectionStyle(c.style);
    control.sizeToFit();
    control.show();
    click(control, 0);
    click(control, 1);
    click(control, 1);
    // The repeated click on 1 is reported as well, whatever it did to the selection.
    EXPECT_EQ(control.actions, (std::vector<int32_t>{0, 1, 1}));
    std::vector<bool> selected;
    for (int32_t i = 0; i < 3; ++i) selected.push_back(control.item(i)->selected());
    EXPECT_EQ(selected, c.afterSecondClickOnOne);
  }
}

TEST(SegmentedControl, DisabledSegmentsRaiseNothingAndTheControlFitsItsSegments) {
  RecordingSegments control;
  control.addSegment("One");
  control.addSegment("Two", 50);
  control.item(0)->setEnabled(false);
  control.sizeToFit();
  control.show();
  click(control, 0);
  EXPECT_TRUE(control.actions.empty());
  EXPECT_FALSE(control.item(0)->selected());
  EXPECT_EQ(control.segmentRect(1).width(), 50);
  EXPECT_EQ(control.width(), control.segmentRect(0).width() + 50);
  // The fit is taken again after the style change: two segments have one gap between them, which
  // adds 4.
  static_cast<native::NSSegmentedControl*>(control.handle())->setSegmentStyle(8);
  control.sizeToFit();
  EXPECT_EQ(control.width(), control.segmentRect(0).width() + 50 + 4) << "separated segments leave a gap";
  EXPECT_THROW(control.item(2), framework::OutOfBoundsException);
}

TEST(RectControl, LockedEdgesFollowTheParent) {
  framework::ui::ContainerControl parent;
  parent.resize(200, 100);
  // The parent owns the controls made with new here and deletes them.
  auto* child = new framework::ui::ContainerControl(&parent);
  child->setGeometry(10, 10, 50, 30);
  parent.show();
  child->setLockRight(true);
  auto* mover = new framework::ui::ContainerControl(&parent);
  mover->setGeometry(150, 10, 40, 30);
  mover->setLockLeft(false);
  mover->setLockRight(true);
  // The parent grows by 60 across and 20 down. The child holds its left and right edges and
  // stretches from 50 to 110; the mover holds the right one alone and goes from 150 to 210.
  parent.resize(260, 120);
  EXPECT_EQ(child->width(), 110);
  EXPECT_EQ(child->height(), 30);
  EXPECT_EQ(mover->left(), 210) << "anchored right only, it moves with the edge";
  EXPECT_EQ(mover->width(), 40);
  child->setLockRight(false);
  child->setLockBottom(true);
  // Losing 60 in width leaves the child alone now that its right edge is free, while 20 more in
  // height stretches it from 30 to 50.
  parent.resize(200, 140);
  EXPECT_EQ(child->width(), 110);
  EXPECT_EQ(child->height(), 50);
  EXPECT_EQ(child->ownerWindow(), nullptr);

  auto* footer = new framework::ui::ContainerControl(&parent);
  footer->setGeometry(0, 150, 40, 30);
  EXPECT_TRUE(footer->lockTop()) << "on by default";
  footer->setLockTop(false);
  footer->setLockBottom(true);
  // The height falls from 140 to 100, so the footer's top goes from 150 to 110.
  parent.resize(200, 100);
  EXPECT_EQ(footer->top(), 110) << "anchored bottom only, it moves with the edge";
  EXPECT_EQ(footer->height(), 30);
}
