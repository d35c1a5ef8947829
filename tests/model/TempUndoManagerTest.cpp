// Coalesced property edits: a burst of changes to one property becomes one
// record once the mouse button is up.
#include "model/tempUndoManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/framework/Exceptions.h"
#include "tests/model/UndoFixtures.h"
#include "tests/support/FakeInput.h"
#include "tests/support/TestSupport.h"

using framework::Variant;

namespace {

// A card with one element "e", a manager on its engine and a mouse whose
// button the test holds or releases.
struct editing {
  editing() {
    manager = std::make_shared<tempUndoManager>();
    manager->undoEngine(c.engine);
  }

  // One tick of the manager's timer, given by hand.
  void tick() {
    // The local pointer keeps the timer alive during Action(), since a commit makes the manager
    // drop its own reference.
    const std::shared_ptr<undoTimer> timer = manager->myTimer;
    ASSERT_TRUE(timer);
    timer->Action();
  }
  // Writes the element directly and tells the manager nothing. Tests call edit() first, because
  // the record takes the value the property has at that moment.
  void change(double opacity) { c.at(0)->opacity = opacity; }
  void edit(const char* property = "opacity", bool addNow = false) {
    manager->addUndo(c.at(0), property, "Opacity", addNow);
  }

  undo_fixtures::card c{{"e"}};
  testing_support::FakeInput mouse;
  std::shared_ptr<tempUndoManager> manager;
};

}  // namespace

TEST(tempUndoManager, ABurstBecomesOneRecordOfTheValueBeforeIt) {
  editing s;
  s.change(1);
  // Only the first edit() records a value, 1. The following nine find the same property pending
  // and leave it alone, while the opacity falls in steps of 0.05 to 0.5.
  for (int i = 1; i <= 10; ++i) {
    s.edit();
    s.change(1 - i * 0.05);
  }
  EXPECT_TRUE(s.c.engine->undoStack.empty());
  ASSERT_TRUE(s.manager->myTimer);
  // A repeating timer, because a tick that finds the button held has to be followed by another.
  EXPECT_EQ(s.manager->myTimer->mode(), framework::Timer::Mode::Multiple);
  EXPECT_EQ(s.manager->myTimer->period(), 500);
  EXPECT_EQ(s.manager->myTimer->undoEngine(), s.manager);
  s.tick();
  ASSERT_EQ(s.c.engine->undoStack.size(), 1u);
  EXPECT_EQ(s.c.engine->undoStack[0]->Value, Variant(1.0));
  EXPECT_TRUE(s.c.engine->undoStack[0]->action.equalsExactly("objectChangeProperty"));
  EXPECT_FALSE(s.manager->currentUndo);
  EXPECT_FALSE(s.manager->myTimer);
}

TEST(tempUndoManager, ABurstBackToItsStartAddsNothing) {
  editing s;
  s.change(0.5);
  s.edit();
  s.change(0.2);
  s.edit();
  // The commit compares the recorded 0.5 with the value at the tick. The 0.2 in between does not
  // count.
  s.change(0.5);
  s.tick();
  EXPECT_TRUE(s.c.engine->undoStack.empty());
  EXPECT_FALSE(s.manager->currentUndo);
}

TEST(tempUndoManager, AnotherPropertyCommitsThePendingRecordFirst) {
  editing s;
  s.edit("opacity");
  s.change(0.3);
  // The opacity went from 1 to 0.3, so its record is added before the one for the name takes its
  // place as pending.
  s.edit("name");
  ASSERT_EQ(s.c.engine->undoStack.size(), 1u);
  EXPECT_TRUE(s.c.engine->undoStack[0]->propertyName.equalsExactly("opacity"));
  ASSERT_TRUE(s.manager->currentUndo);
  EXPECT_TRUE(s.manager->currentUndo->propertyName.equalsExactly("name"));

  s.edit("opacity");
  EXPECT_EQ(s.c.engine->undoStack.size(), 1u);  // the name did not change
}

TEST(tempUndoManager, AnImmediateRecordCommitsAnotherPendingOneAndLeavesNoTimer) {
  editing s;
  s.edit("opacity");
  s.change(0.3);
  // The opacity is committed first, which keeps the stack in the order of the edits. The name's
  // record is then added without a comparison, although the name never changed.
  s.edit("name", true);
  ASSERT_EQ(s.c.engine->undoStack.size(), 2u);
  EXPECT_TRUE(s.c.engine->undoStack[0]->propertyName.equalsExactly("opacity"));
  EXPECT_TRUE(s.c.engine->undoStack[1]->propertyName.equalsExactly("name"));
  EXPECT_FALSE(s.manager->currentUndo);
  EXPECT_FALSE(s.manager->myTimer);
}

TEST(tempUndoManager, AnImmediateRecordOfThePendingPropertyWaitsForTheTick) {
  editing s;
  s.edit("opacity");
  const undoItemPtr pending = s.manager->currentUndo;
  s.change(0.3);
  // Property names match in any letter case, so this is the pending property again and addNow has
  // no effect: the first record, with the oldest value, still stands.
  s.edit("OPACITY", true);
  EXPECT_TRUE(s.c.engine->undoStack.empty());
  EXPECT_EQ(s.manager->currentUndo, pending);
  s.tick();
  ASSERT_EQ(s.c.engine->undoStack.size(), 1u);
  EXPECT_EQ(s.c.engine->undoStack[0], pending);
}

TEST(tempUndoManager, CommitPendingCommitsNowEvenWhileTheButtonIsHeld) {
  {
    SCOPED_TRACE("a changed pending record");
    editing s;
    s.mouse->button = true;
    s.edit("opacity");
    s.change(0.3);
    // Held here so that the timer can be examined after the manager lets go of it: it has to be
    // switched off, not just released.
    const std::shared_ptr<undoTimer> timer = s.manager->myTimer;
    s.manager->commitPending();
    ASSERT_EQ(s.c.engine->undoStack.size(), 1u);
    EXPECT_EQ(s.c.engine->undoStack[0]->Value, Variant(1.0));
    EXPECT_FALSE(s.manager->currentUndo);
    EXPECT_FALSE(s.manager->myTimer);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->mode(), framework::Timer::Mode::Off);
  }
  {
    SCOPED_TRACE("a pending record back at its start");
    editing s;
    s.edit("opacity");
    // Explicit commits compare too: the opacity never changed, so the record is dropped.
    s.manager->commitPending();
    EXPECT_TRUE(s.c.engine->undoStack.empty());
    EXPECT_FALSE(s.manager->currentUndo);
  }
  {
    SCOPED_TRACE("nothing pending");
    editing s;
    s.manager->commitPending();
    EXPECT_TRUE(s.c.engine->undoStack.empty());
    EXPECT_FALSE(s.manager->myTimer);
  }
}

TEST(tempUndoManager, AHeldButtonKeepsTheRecordPendingUntilTheFirstTickAfterRelease) {
  editing s;
  s.mouse->button = true;
  s.edit("opacity");
  s.change(0.3);
  s.edit("Opacity");
  s.change(0.2);
  // Ticks while the button is down neither commit nor stop the timer, however many there are.
  s.tick();
  s.tick();
  EXPECT_TRUE(s.c.engine->undoStack.empty());
  ASSERT_TRUE(s.manager->myTimer);
  EXPECT_EQ(s.manager->myTimer->mode(), framework::Timer::Mode::Multiple);
  s.mouse->button = false;
  // The record still holds 1, the value before the press, and not the 0.3 that stood when the
  // second edit arrived.
  s.tick();
  ASSERT_EQ(s.c.engine->undoStack.size(), 1u);
  EXPECT_EQ(s.c.engine->undoStack[0]->Value, Variant(1.0));
}

TEST(tempUndoManager, AVanishedEngineRaisesOnCommitAndAVanishedManagerOnlyStopsTheTimer) {
  {
    editing s;
    s.edit();
    // The manager does not keep the engine alive, so the commit finds none and raises.
    s.c.engine.reset();
    EXPECT_THROW(s.tick(), framework::NilObjectException);
  }
  {
    editing s;
    s.edit();
    const std::shared_ptr<undoTimer> timer = s.manager->myTimer;
    // The timer does not own its manager. Its next tick finds the manager gone, turns itself off
    // and adds nothing, even though an edit was pending.
    s.manager.reset();
    timer->Action();
    EXPECT_EQ(timer->mode(), framework::Timer::Mode::Off);
    EXPECT_TRUE(s.c.engine->undoStack.empty());
  }
  {
    editing s;
    // An engine is present but no record is pending, and timerCheck needs one; commitPending, in
    // contrast, accepts that state.
    EXPECT_THROW(s.manager->timerCheck(), framework::NilObjectException);
  }
}

TEST(tempUndoManager, TheRunningTimerCommitsAfterTheDelay) {
  editing s;
  s.edit();
  s.change(0.4);
  EXPECT_TRUE(s.c.engine->undoStack.empty());
  // The only test here that lets the timer run by itself. The period is 500 ms, and 5000 ms is
  // just the limit for waiting on a slow machine.
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return !s.c.engine->undoStack.empty(); }, 5000));
  EXPECT_EQ(s.c.engine->undoStack.size(), 1u);
  EXPECT_FALSE(s.manager->myTimer);
}
