/*
 * Checks when two-state controls raise their action, how radio buttons clear one another, how a
 * control set numbers and finds its members, and when the progress indicators count as busy or
 * turning. Check boxes and radio buttons run through one shared test by way of a small table of
 * functions, and a counting subclass shows how often the action came. Values are set both by
 * clicks and by code, as both must raise it.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/ControlSet.h"
#include "platform/framework/ui/ProgressBar.h"
#include "platform/framework/ui/ProgressWheel.h"
#include "platform/framework/ui/RadioButton.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::CheckBox;
using framework::ui::ControlSet;
using framework::ui::ProgressBar;
using framework::ui::RadioButton;

// Counts each action and then passes it on, so that the base class's own handling still runs.
template <class Base>
class Counting : public Base {
 public:
  using Base::Base;
  int actions = 0;

 protected:
  void Action() override {
    ++actions;
    Base::Action();
  }
};

// One kind of two-state control, driven the same way for both kinds.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<QAbstractButton>(QWidget*)> make;
  std::function<int(QAbstractButton*)> actions;
  std::function<void(QAbstractButton*, bool)> setValue;
};

// The casts are unchecked, so a Kind's functions may be given only buttons that its own make
// produced.
template <class Control>
Kind kindOf(const char* name) {
  return {name, [](QWidget* parent) { return std::make_unique<Counting<Control>>("Option", parent); },
          [](QAbstractButton* b) { return static_cast<Counting<Control>*>(b)->actions; },
          [](QAbstractButton* b, bool v) { static_cast<Counting<Control>*>(b)->setValue(v); }};
}

TEST(SharedControls, ActionFollowsEveryChangeOfTheValueAndNoRepeat) {
  for (const Kind& kind : {kindOf<CheckBox>("check box"), kindOf<RadioButton>("radio button")}) {
    SCOPED_TRACE(kind.name);
    QWidget window;
    auto clicked = kind.make(&window);
    // Without a parent this button is no sibling of the clicked one, so in the radio button's case
    // neither clears the other.
    auto coded = kind.make(nullptr);
    window.resize(200, 100);
    clicked->resize(150, 24);
    window.show();

    QTest::mouseClick(clicked.get(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 12));
    EXPECT_TRUE(clicked->isChecked());
    EXPECT_EQ(kind.actions(clicked.get()), 1);

    kind.setValue(coded.get(), true);
    EXPECT_EQ(kind.actions(coded.get()), 1);
    kind.setValue(coded.get(), true);
    EXPECT_EQ(kind.actions(coded.get()), 1) << "an equal value raises nothing";
    kind.setValue(coded.get(), false);
    EXPECT_EQ(kind.actions(coded.get()), 2);
  }
}

TEST(SharedControls, ChoosingARadioButtonClearsTheRestOfItsGroupQuietly) {
  // Declared before the controls so that it is destroyed after them: each control leaves its
  // parent first, and the parent does not try to delete objects that live on the stack.
  QWidget container;
  Counting<RadioButton> a("A", &container), b("B", &container), c("C", &container);
  a.setValue(true);
  b.setValue(true);
  EXPECT_FALSE(a.value());
  EXPECT_TRUE(b.value());
  // The one action is from a's own setValue(true); losing the choice to b adds none.
  EXPECT_EQ(a.actions, 1) << "being cleared raises nothing";

  // A set is its own group, apart from the container's loose buttons.
  ControlSet set("sizes", &container);
  // These two have the same parent as a, b and c, so adding them to the set is what separates the
  // groups.
  Counting<RadioButton> small("Small", &container), large("Large", &container);
  set.add(&small);
  set.add(&large);
  small.setValue(true);
  large.setValue(true);
  EXPECT_FALSE(small.value());
  EXPECT_TRUE(b.value()) << "the loose buttons keep their choice";
}

TEST(SharedControls, ASetFindsItsMembersAndHandsItsHandlerTheIndex) {
  QWidget container;
  ControlSet set("options", &container);
  CheckBox first("First", &container), middle("Middle", &container), last("Last", &container);
  for (CheckBox* box : {&first, &middle, &last}) set.add(box);
  std::vector<int32_t> fired;
  set.setHandler([&](int32_t index) { fired.push_back(index); });

  // The name is matched without regard to case. Without an index the set itself is found, with one
  // the member at that place.
  EXPECT_EQ(ControlSet::find(&container, "OPTIONS"), &set);
  EXPECT_EQ(ControlSet::find(&container, "options", 1), &middle);
  // Three members have the indices 0 to 2, so 3 finds nothing.
  EXPECT_EQ(ControlSet::find(&container, "options", 3), nullptr);
  EXPECT_EQ(ControlSet::find(&container, "other", 0), nullptr);
  EXPECT_EQ(last.index(), 2);

  middle.setValue(true);
  EXPECT_EQ(fired, std::vector<int32_t>{1});

  {
    CheckBox gone("Gone", &container);
    // The box is destroyed at the end of this block while it is still a member. Its slot 3 then
    // reads null and the members before it keep their indices.
    set.add(&gone);
  }
  EXPECT_EQ(set.member(3), nullptr) << "a member that has gone leaves an empty slot";
  EXPECT_EQ(set.member(2), &last);
}

TEST(SharedControls, AProgressBarWithMaximumZeroIsBusy) {
  ProgressBar bar;
  bar.setMaximumValue(10);
  bar.setValue(4);
  EXPECT_FALSE(bar.busy());
  EXPECT_EQ(bar.QProgressBar::value(), 4);
  // The Qt bar is held to the maximum of 10, while the framework's value stays 25 as it was given.
  bar.setValue(25);
  EXPECT_EQ(bar.QProgressBar::value(), 10);
  EXPECT_EQ(bar.value(), 25);
  // Qt shows a bar whose minimum and maximum are both 0 as busy, without a share done.
  bar.setMaximumValue(0);
  EXPECT_TRUE(bar.busy());
  EXPECT_EQ(bar.QProgressBar::minimum(), 0);
  EXPECT_EQ(bar.QProgressBar::maximum(), 0);
}

}  // namespace

TEST(SharedControls, AProgressWheelTurnsOnlyWhileShown) {
  QWidget window;
  window.resize(100, 100);
  auto* wheel = new framework::ui::ProgressWheel(&window);
  EXPECT_EQ(wheel->width(), 32);
  EXPECT_FALSE(wheel->turning());
  window.show();
  EXPECT_TRUE(wheel->turning());
  // The step has to change by itself while events run, so the wheel is really advancing and does
  // not just say so.
  const int32_t first = wheel->step();
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return wheel->step() != first; }));
  wheel->hide();
  EXPECT_FALSE(wheel->turning());
}
