// The undo engine: recording, undo and redo through the main window's
// handler, the Edit menu's captions, property changes and the element guard.
#include "model/undoControl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/Geometry.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/model/UndoFixtures.h"

using framework::Variant;
using undo_fixtures::card;
using undo_fixtures::namesOn;
using Names = std::vector<std::string>;
using Events = std::vector<std::string>;

TEST(undoControl, AnEmptyHistoryDoesNothingAndNamesThePlainItems) {
  card c;
  // Both calls return without touching the handler or reporting a change, so the event list stays
  // empty.
  c.engine->Undo();
  c.engine->Redo();
  EXPECT_TRUE(c.events.empty());
  EXPECT_FALSE(c.engine->undoAvailable());
  EXPECT_FALSE(c.engine->redoAvailable());
  EXPECT_TRUE(c.engine->getUndoMenuCaption().equalsExactly("Undo"));
  EXPECT_TRUE(c.engine->getRedoMenuCaption().equalsExactly("Redo"));
}

TEST(undoControl, CaptionsNameTheLastRecordOfEachStack) {
  card c;
  auto setup = std::make_shared<undoItem>();
  setup->action = "cardDocumentWindow.editCardSetup";
  setup->caption = "Change Page Setup";
  c.engine->add(setup);
  const std::string undoCaption = c.engine->getUndoMenuCaption().toUTF8();
  EXPECT_EQ(undoCaption, "Undo \"Change Page Setup\"");
  // Counts UTF-8 bytes: "Undo", a space, 17 for the caption and one for each quote make 24.
  // Typographic quotes would take three bytes each.
  EXPECT_EQ(undoCaption.size(), 24u);

  auto odd = std::make_shared<undoItem>();
  // A caption that looks like a placeholder has to appear as it is.
  odd->caption = "<caption>";
  c.engine->add(odd);
  EXPECT_EQ(c.engine->getUndoMenuCaption().toUTF8(), "Undo \"<caption>\"");
  // The record moves to the redo stack, so its caption now names the Redo item and the one below
  // it names Undo.
  c.engine->Undo();
  EXPECT_EQ(c.engine->getRedoMenuCaption().toUTF8(), "Redo \"<caption>\"");
  EXPECT_EQ(c.engine->getUndoMenuCaption().toUTF8(), "Undo \"Change Page Setup\"");
}

TEST(undoControl, AnAddedElementIsTakenOutAndPutBack) {
  card c({"a", "b"});
  auto added = std::make_shared<undo_fixtures::propertyElement>("c");
  // The engine only records. The caller changes the page itself, before or after, and createObject
  // does not add the element a second time.
  c.front->addElement(added);
  c.engine->createObject(Variant(added), "Add c");
  ASSERT_EQ(c.engine->undoStack.size(), 1u);
  const undoItemPtr record = c.engine->undoStack.back();
  // An addition needs no index until it is undone.
  EXPECT_TRUE(record->Value.isNull());
  EXPECT_EQ(c.events, (Events{"changed"}));

  c.events.clear();
  c.engine->Undo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b"}));
  // Undo notes the index the element was taken from, 2, so that Redo can put it back there. After
  // Redo the Value is nil again.
  EXPECT_EQ(record->Value, Variant(2));
  // The action runs first and the change is reported after it, so a listener sees the finished
  // page.
  EXPECT_EQ(c.events, (Events{"Action objectAdd undo", "changed"}));
  // An element off its page keeps its engine, as it may come back through Redo.
  EXPECT_EQ(added->undoEngine(), c.engine);

  c.engine->Redo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b", "c"}));
  EXPECT_TRUE(record->Value.isNull());
  EXPECT_EQ(c.engine->undoStack.back(), record);
  EXPECT_TRUE(c.engine->redoStack.empty());
}

TEST(undoControl, ARemovedElementIsPutBackAtItsIndexAndTakenOutAgain) {
  card c({"a", "b", "c"});
  const auto removed = c.at(1);
  c.front->removeElement(1);
  // The index has to be passed in, since the element has already left the page and its place can
  // no longer be looked up.
  c.engine->deleteObject(Variant(removed), 1, "Delete b");
  const undoItemPtr record = c.engine->undoStack.back();
  EXPECT_EQ(record->Value, Variant(1));

  c.engine->Undo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b", "c"}));
  // Value mirrors the element's state: nil while it is on the page, its index while it is out.
  // That lets one record go back and forth any number of times.
  EXPECT_TRUE(record->Value.isNull());
  c.engine->Redo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "c"}));
  EXPECT_EQ(record->Value, Variant(1));
  c.engine->Undo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b", "c"}));
}

TEST(undoControl, AStackingOrderMoveGoesBackAndForth) {
  card c({"a", "b", "c"});
  const auto moved = c.at(0);
  c.front->removeElement(0);
  c.front->insertElement(moved, 2);
  // The record takes the index before the move, 0, while the element already lies at 2.
  c.engine->moveThroughStack(Variant(moved), 0, "Send to Front");
  const undoItemPtr record = c.engine->undoStack.back();

  c.engine->Undo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b", "c"}));
  // Each pass swaps: the element goes to the recorded index and the record keeps the one it left,
  // 2 after Undo and 0 after Redo.
  EXPECT_EQ(record->Value, Variant(2));
  c.engine->Redo();
  EXPECT_EQ(namesOn(c.front), (Names{"b", "c", "a"}));
  EXPECT_EQ(record->Value, Variant(0));
}

TEST(undoControl, NewRecordsEmptyTheRedoListAndRedoKeepsTheRest) {
  card c({"a", "b", "c"});
  for (const char* caption : {"one", "two", "three"}) {
    auto item = std::make_shared<undoItem>();
    item->caption = caption;
    c.engine->add(item);
  }
  c.engine->Undo();
  c.engine->Undo();
  // After two undos the redo stack holds "three" and then "two". Redo takes the last, "two", and
  // leaves "three".
  c.engine->Redo();
  EXPECT_EQ(c.engine->redoStack.size(), 1u);
  EXPECT_TRUE(c.engine->redoStack.back()->caption.equalsExactly("three"));

  c.events.clear();
  // A new record makes the undone ones unreachable, so "three" is discarded.
  c.engine->moveThroughStack(Variant(c.at(2)), 1, "Send Backwards");
  EXPECT_TRUE(c.engine->redoStack.empty());
  EXPECT_EQ(c.events, (Events{"changed"}));

  c.engine->Undo();
  // The last argument adds the record at once, without comparing, so this unchanged opacity also
  // clears the redo stack. Two records were left after the undo; this is the third.
  c.engine->storeValue(c.at(0), "opacity", "Opacity", true);
  EXPECT_TRUE(c.engine->redoStack.empty());
  EXPECT_EQ(c.engine->undoStack.size(), 3u);
}

TEST(undoControl, APendingPropertyChangeIsAddedOnlyWhenTheValueDiffers) {
  struct change {
    const char* name;
    const char* property;
    Variant before;
    Variant after;
    bool added;
  };
  // Points differ if either coordinate does. Numbers compare by value, so the integer 1 equals the
  // double 1.0, and texts compare with regard to letter case.
  const change changes[] = {
      {"a drag back to its start", "location", Variant(CoreGraphics::makePoint(10, 20)),
       Variant(CoreGraphics::makePoint(10, 20)), false},
      {"only Y changed", "location", Variant(CoreGraphics::makePoint(10, 20)), Variant(CoreGraphics::makePoint(10, 21)),
       true},
      {"only X changed", "location", Variant(CoreGraphics::makePoint(10, 20)), Variant(CoreGraphics::makePoint(11, 20)),
       true},
      {"a number of another kind, the same value", "opacity", Variant(1), Variant(1.0), false},
      {"a number changed", "opacity", Variant(1.0), Variant(0.5), true},
      {"a text changed in letter case only", "name", Variant("helvetica"), Variant("Helvetica"), true},
      {"the same text", "name", Variant("Helvetica"), Variant("Helvetica"), false},
  };
  for (const change& ch : changes) {
    SCOPED_TRACE(ch.name);
    card c({"e"});
    const auto e = c.at(0);
    e->valueSet(ch.property, ch.before);
    // Has to come before the change, since it captures the current value; compareValue then sets
    // that against the value it finds later.
    c.engine->storeValue(e, ch.property, "Change", false);
    ASSERT_TRUE(c.engine->temporaryItem);
    EXPECT_TRUE(c.engine->undoStack.empty());
    e->valueSet(ch.property, ch.after);
    c.engine->compareValue();
    // The pending slot is emptied whether or not a record was added, so an old value cannot reach
    // the next comparison.
    EXPECT_FALSE(c.engine->temporaryItem);
    ASSERT_EQ(c.engine->undoStack.size(), ch.added ? 1u : 0u);
    if (ch.added) {
      const undoItemPtr record = c.engine->undoStack.back();
      EXPECT_TRUE(record->action.equalsExactly("objectChangeProperty"));
      EXPECT_TRUE(record->propertyName.equalsExactly(ch.property));
      EXPECT_EQ(record->objectRef, e);
    }
  }
}

TEST(undoControl, OfTwoPendingRecordsOnlyTheSecondCounts) {
  card c({"e"});
  const auto e = c.at(0);
  c.engine->storeValue(e, "opacity", "Opacity", false);
  // There is one pending slot and this call overwrites the opacity's record. The change to 0.25 is
  // therefore never compared, and the location stayed the same.
  c.engine->storeValue(e, "location", "Move", false);
  e->opacity = 0.25;
  c.engine->compareValue();
  EXPECT_TRUE(c.engine->undoStack.empty());

  c.engine->storeValue(e, "opacity", "Opacity", false);
  c.engine->storeValue(e, "location", "Move", false);
  e->location = CoreGraphics::makePoint(5, 5);
  c.engine->compareValue();
  ASSERT_EQ(c.engine->undoStack.size(), 1u);
  EXPECT_TRUE(c.engine->undoStack.back()->propertyName.equalsExactly("location"));
}

TEST(undoControl, SwapValueWritesTheRecordedValueAndAnswersTheOldOne) {
  card c({"e"});
  const auto e = c.at(0);
  e->opacity = 0.5;
  auto record = std::make_shared<undoItem>();
  record->objectRef = e;
  // The property is found in any letter case.
  record->propertyName = "OPACITY";
  record->Value = Variant(0.75);
  EXPECT_EQ(c.engine->swapValue(record), Variant(0.5));
  EXPECT_EQ(e->opacity, 0.75);
  // swapValue leaves the record alone and only returns the old value, 0.5. Storing that for the
  // opposite direction is up to the caller.
  EXPECT_EQ(record->Value, Variant(0.75));
}

TEST(undoControl, APropertyChangeIsUndoneAndRedone) {
  card c({"e"});
  const auto e = c.at(0);
  e->name = "Helvetica";
  // The record holds "Helvetica". Undo writes it back and keeps "Times" in its place, which is
  // what Redo then writes.
  c.engine->storeValue(e, "name", "Font", true);
  e->name = "Times";
  c.engine->Undo();
  EXPECT_EQ(e->name, "Helvetica");
  c.engine->Redo();
  EXPECT_EQ(e->name, "Times");
}

TEST(undoControl, AnErrorOfTheHandlerReachesTheCallerAndLeavesTheRecordOnNeitherStack) {
  card c({"a"});
  c.engine->createObject(Variant(c.at(0)), "Add a");
  c.events.clear();
  c.engine->setActionHandler(
      [](undoControl&, const undoItemPtr&, bool) -> Variant { throw framework::IOException("cannot perform"); });
  // The record leaves the undo stack before the handler runs and reaches the redo stack only after
  // it returns, so an exception loses it. The change report, which comes last, is not sent either.
  EXPECT_THROW(c.engine->Undo(), framework::IOException);
  EXPECT_TRUE(c.engine->undoStack.empty());
  EXPECT_TRUE(c.engine->redoStack.empty());
  EXPECT_TRUE(c.events.empty());
}

TEST(undoControl, WithoutHandlersRecordsStillMoveAndTakeNil) {
  auto engine = std::make_shared<undoControl>();
  auto record = std::make_shared<undoItem>();
  record->Value = Variant(3);
  engine->add(record);
  engine->Undo();
  ASSERT_EQ(engine->redoStack.size(), 1u);
  // With no handler the action's answer is nil, and that answer replaces the recorded 3.
  EXPECT_TRUE(record->Value.isNull());
}

TEST(undoControl, ElementRecordsAreSkippedWhenTheElementIsNotWhereTheyExpectIt) {
  struct situation {
    const char* name;
    // Sets up the card and records; answers the record under test.
    std::function<undoItemPtr(card&)> record;
    bool isUndo;
    Names pageAfter;
  };
  // Each case brings page and record out of step, either by recording something that did not
  // happen or by changing the page behind the engine's back. Performing such a record would
  // duplicate an element, miss it or use an invalid index.
  const situation situations[] = {
      {"undo of an addition of an element not on its page",
       [](card& c) {
         auto stray = std::make_shared<undo_fixtures::propertyElement>("stray");
         // The element names the page as its parent, but the page's list does not contain it.
         stray->parent(c.front);
         c.engine->createObject(Variant(stray), "Add");
         return c.engine->undoStack.back();
       },
       true, Names{"a", "b"}},
      {"undo of a removal of an element still on its page",
       [](card& c) {
         // Recorded without taking the element out, so putting it back would place it on the page
         // twice.
         c.engine->deleteObject(Variant(c.at(1)), 1, "Delete");
         return c.engine->undoStack.back();
       },
       true, Names{"a", "b"}},
      {"undo of a removal at an index past the count",
       [](card& c) {
         auto gone = c.at(1);
         c.front->removeElement(1);
         // One element is left, so 0 and 1 are the places where another can be inserted; 2 is past
         // them.
         c.engine->deleteObject(Variant(gone), 2, "Delete");
         return c.engine->undoStack.back();
       },
       true, Names{"a"}},
      {"undo of a removal at a negative index",
       [](card& c) {
         auto gone = c.at(1);
         c.front->removeElement(1);
         c.engine->deleteObject(Variant(gone), -1, "Delete");
         return c.engine->undoStack.back();
       },
       true, Names{"a"}},
      {"undo of a removal of an element without a page",
       [](card& c) {
         // Without a parent there is no page to insert into, though the index 0 itself would do.
         c.engine->deleteObject(Variant(std::make_shared<undo_fixtures::propertyElement>("orphan")), 0, "Delete");
         return c.engine->undoStack.back();
       },
       true, Names{"a", "b"}},
      {"redo of a removal of an element no longer on its page",
       [](card& c) {
         auto gone = c.at(1);
         c.front->removeElement(1);
         c.engine->deleteObject(Variant(gone), 1, "Delete");
         // The undo puts "b" back at 1 properly. The next line takes it off again unrecorded, so
         // Redo finds nothing to remove.
         c.engine->Undo();
         c.front->removeElement(1);
         return c.engine->redoStack.back();
       },
       false, Names{"a"}},
      {"redo of an addition of an element already back on its page",
       [](card& c) {
         const auto added = c.at(1);
         c.engine->createObject(Variant(added), "Add");
         c.engine->Undo();
         // Undo took the element out and this puts it back unrecorded; a redo would add it a
         // second time.
         c.front->addElement(added);
         return c.engine->redoStack.back();
       },
       false, Names{"a", "b"}},
      {"a move to the index of the count",
       [](card& c) {
         // A move does not change the count, so with two elements the valid targets are 0 and 1.
         c.engine->moveThroughStack(Variant(c.at(0)), 2, "Send to Front");
         return c.engine->undoStack.back();
       },
       true, Names{"a", "b"}},
  };
  for (const situation& s : situations) {
    SCOPED_TRACE(s.name);
    // Declared before the card and therefore destroyed after it.
    undo_fixtures::registeredPropertyKind kind;
    card c({"a", "b"});
    const undoItemPtr record = s.record(c);
    // Drops what the set-up reported, so only the call under test is counted below.
    c.events.clear();
    framework::SystemLog::Capture log;
    if (s.isUndo)
      c.engine->Undo();
    else
      c.engine->Redo();
    EXPECT_EQ(namesOn(c.front), s.pageAfter);
    // No "Action" event: the handler is not asked to perform a skipped record, but the change is
    // still reported because the stacks changed.
    EXPECT_EQ(c.events, (Events{"changed"}));
    // A skipped record lets go of its element and still moves to the other stack, so the records
    // beneath it stay within reach.
    EXPECT_FALSE(record->objectRef);
    const auto& landed = s.isUndo ? c.engine->redoStack : c.engine->undoStack;
    ASSERT_FALSE(landed.empty());
    EXPECT_EQ(landed.back(), record);
    const std::string verb = s.isUndo ? "Undo" : "Redo";
    EXPECT_EQ(log.count("undoControl." + verb + " skipped " + record->action.toUTF8() +
                        ": the element is not where the record expects it"),
              1);
  }
}

TEST(undoControl, RecordingTakesPersistedObjectsOrNil) {
  card c;
  // The type is checked before anything is recorded, so both refusals leave the stack empty. Nil
  // passes and gives a record without an object.
  EXPECT_THROW(c.engine->createObject(Variant(framework::Dictionary::create()), "Add"),
               framework::TypeMismatchException);
  EXPECT_THROW(c.engine->deleteObject(Variant(3), 0, "Delete"), framework::TypeMismatchException);
  EXPECT_TRUE(c.engine->undoStack.empty());
  c.engine->createObject(Variant(), "Add");
  ASSERT_EQ(c.engine->undoStack.size(), 1u);
  EXPECT_FALSE(c.engine->undoStack.back()->objectRef);

  // A pending record without an object cannot be compared. The slot is emptied all the same, so
  // the failure does not repeat at the next call.
  c.engine->temporaryItem = std::make_shared<undoItem>();
  EXPECT_THROW(c.engine->compareValue(), framework::NilObjectException);
  EXPECT_FALSE(c.engine->temporaryItem);
  EXPECT_THROW(c.engine->swapValue(std::make_shared<undoItem>()), framework::NilObjectException);
}

TEST(undoControl, ResetEmptiesBothStacksQuietlyAndKeepsThePendingRecord) {
  card c({"e"});
  c.engine->storeValue(c.at(0), "opacity", "Opacity", true);
  c.engine->storeValue(c.at(0), "name", "Name", true);
  // Leaves one record on each stack, so that reset has both to empty. The pending record is stored
  // afterwards and belongs to neither.
  c.engine->Undo();
  c.engine->storeValue(c.at(0), "location", "Move", false);
  const undoItemPtr pending = c.engine->temporaryItem;
  c.events.clear();
  c.engine->reset();
  EXPECT_TRUE(c.engine->undoStack.empty());
  EXPECT_TRUE(c.engine->redoStack.empty());
  EXPECT_EQ(c.engine->temporaryItem, pending);
  // Unlike add, Undo and Redo, reset reports no change.
  EXPECT_TRUE(c.events.empty());
}
