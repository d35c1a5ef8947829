// Keys on the page and the Edit and Arrange commands: nudging, Tab,
// deletion with its undo record and notification, and stacking order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/framework/SystemLog.h"
#include "tests/model/EditingFixtures.h"

using editing_fixtures::card;
using editing_fixtures::pointText;
using pageLayout::page;

namespace {

// Keys reach keyDown as strings of one character. Backspace and forward Delete are different
// characters, so both need their own test case.
const framework::String kLeft("\x1c"), kRight("\x1d"), kUp("\x1e"), kDown("\x1f"), kTab("\t"), kBackspace("\b"),
    kDelete("\x7f");

// The names of the page's elements, bottom first, by their left X.
std::string order(const card& c) {
  std::string text;
  // Cutting after three characters works because every X here has three digits: "110 100" becomes
  // "110". An X below 100 would leave a space in the name.
  for (const auto& e : c.shown->item) text += (text.empty() ? "" : " ") + pointText(e->topLeft).substr(0, 3);
  return text;
}

// A card of n rectangles at x = 100, 110, ...; element i selected.
struct stacked : card {
  stacked(int n, int selected) {
    // Elements 0, 1 and 2 get X 100, 110 and 120, so the text from order() shows where each one
    // started in the stack.
    for (int i = 0; i < n; ++i) rectangle(100.f + 10 * i, 100, 50, 50);
    shown->selectItem(shown->item.at(size_t(selected)));
  }
};

}  // namespace

TEST(pageKeyboard, ArrowsNudgeTheCentreOneUnitAndKeepItOnThePage) {
  struct Case {
    const char* name;
    CoreGraphics::pointStruct centre;
    framework::String key;
    bool shift;
    const char* expected;
  };
  const Case cases[] = {
      {"right", {100, 50}, kRight, false, "101 50"},        {"Shift + right", {100, 50}, kRight, true, "101 50"},
      {"left", {100, 50}, kLeft, false, "99 50"},           {"up", {100, 50}, kUp, false, "100 49"},
      {"down", {100, 50}, kDown, false, "100 51"},          {"left from 0.4", {0.4f, 50}, kLeft, false, "0 50"},
      {"down from H", {100, 600}, kDown, false, "100 600"},
  };
  // The step is one unit with or without Shift. The result is held to the page: 0.4 - 1 = -0.6
  // becomes 0, and 601 returns to 600. keyDown answers true even if the centre couldn't move.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    card c;
    auto balloon = c.add<pageLayout::rectangleCaption>(0, 0, 40, 20);
    balloon->setTail(30, 0);
    balloon->center(CoreGraphics::makePoint(k.centre.X, k.centre.Y));
    // The positions are read back after the centre was set, and the tail is copied by value,
    // because a key press may change the point in place.
    const auto before = balloon->center();
    const CoreGraphics::point tail = *balloon->additionalPoints.at(0);
    c.shown->selectItem(balloon);
    c.input->keys.shift = k.shift;
    EXPECT_TRUE(c.shown->keyDown(k.key));
    const auto after = balloon->center();
    EXPECT_EQ(pointText(after), k.expected);
    // The tail has to follow the distance really moved, not the step asked for. From 0.4 to 0 that
    // is -0.4; a tail moved by a full unit would drift away from the body at the border.
    const float dx = after->X - before->X, dy = after->Y - before->Y;
    EXPECT_EQ(pointText(balloon->additionalPoints.at(0)), pointText(CoreGraphics::makePoint(tail.X + dx, tail.Y + dy)));
    EXPECT_TRUE(c.engine->undoStack.empty());
  }
}

TEST(pageKeyboard, BackspaceAndDeleteRemoveTheElementWithOneUndoRecord) {
  struct Case {
    const char* name;
    framework::String key;
  };
  const Case cases[] = {{"Backspace", kBackspace}, {"forward Delete", kDelete}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    stacked c(3, 1);
    // Keeps the element alive after its removal from the page, so that the notification can be
    // compared with it.
    const auto removed = c.shown->item[1];
    const auto listener = c.listen();
    EXPECT_TRUE(c.shown->keyDown(k.key));
    EXPECT_FALSE(c.selection());
    EXPECT_EQ(c.shown->item.size(), 2u);
    ASSERT_EQ(c.engine->undoStack.size(), 1u);
    EXPECT_EQ(c.engine->undoStack[0]->caption.toUTF8(), "Delete Rectangle");
    EXPECT_EQ(c.engine->undoStack[0]->action.toUTF8(), "objectRemove");
    // The record holds the index from which the element was taken. The undo test at the end puts
    // it back by this number.
    EXPECT_EQ(c.engine->undoStack[0]->Value.int32Value(), 1);
    // Delivered after the call has returned.
    EXPECT_TRUE(listener->seen.empty());
    ASSERT_TRUE(testing_support::processEventsUntil([&] { return !listener->seen.empty(); }));
    EXPECT_EQ(listener->seen[0].name, tqNotificationCenter::kPageElementDeleted);
    EXPECT_EQ(listener->seen[0].value1.objectValue(), removed);
    EXPECT_EQ(listener->seen[0].value2.objectValue(), c.shown);
  }
}

TEST(pageKeyboard, CutRecordsItsOwnVerb) {
  stacked c(1, 0);
  // The verb passed in forms the start of the caption, followed by the kind of element. The Delete
  // keys pass through with "Delete".
  c.shown->deleteSelectedItem("Cut");
  ASSERT_EQ(c.engine->undoStack.size(), 1u);
  EXPECT_EQ(c.engine->undoStack[0]->caption.toUTF8(), "Cut Rectangle");
}

TEST(pageKeyboard, DeletionWithoutAnUndoEngineKeepsTheElementAndSaysWhy) {
  stacked c(2, 1);
  c.shown->item[1]->undoEngine(nullptr);
  // Capturing has to begin before the key press, or the one expected line would be missed.
  framework::SystemLog::Capture log;
  const auto listener = c.listen();
  // The key counts as handled although nothing was deleted. A deletion that couldn't be undone is
  // refused, and the element stays both on the page and selected.
  EXPECT_TRUE(c.shown->keyDown(kBackspace));
  EXPECT_EQ(c.shown->item.size(), 2u);
  EXPECT_TRUE(c.selection());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("pageLayout.page.deleteSelectedItem ", 0), 0u);
  // The condition never holds, so this runs events until the time is up. Notifications arrive
  // late, and checking at once would pass even if one were on its way.
  testing_support::processEventsUntil([] { return false; }, 20);
  EXPECT_TRUE(listener->seen.empty());
}

TEST(pageKeyboard, TabSelectsAlongTheStackAndStopsAtBothEnds) {
  struct Case {
    const char* name;
    int selected;
    bool shift;
    int expected;
  };
  const Case cases[] = {{"Tab from the bottom", 0, false, 1},
                        {"Tab on the top", 2, false, 2},
                        {"Shift+Tab from the top", 2, true, 1},
                        {"Shift+Tab on the bottom", 0, true, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    stacked c(3, k.selected);
    // Holding the old selection keeps its memory in use, so a new selection can't turn up at the
    // same address and look unchanged.
    const auto before = c.selection();
    c.input->keys.shift = k.shift;
    EXPECT_TRUE(c.shown->keyDown(kTab));
    // Tab makes a new selection object even at the ends of the stack, where the element in it
    // stays the same.
    EXPECT_NE(c.selection(), before);
    EXPECT_EQ(c.selection()->piece, c.shown->item[size_t(k.expected)]);
  }
}

TEST(pageKeyboard, KeysAnswerFalseInContentModeAndForKeysNotInTheTable) {
  for (const framework::String& key : {kBackspace, kDelete, kLeft, kRight, kUp, kDown, kTab}) {
    SCOPED_TRACE("content mode, key " + std::to_string(int(key.toUTF8()[0])));
    // A fresh card for each key, so that one key's effect can't hide behind another's. The corners
    // are compared as well, since an arrow key would move the element without changing the count.
    stacked c(2, 1);
    c.selection()->contentEditingMode = true;
    const std::string before = editing_fixtures::cornersOf(c.shown->item[1]);
    EXPECT_FALSE(c.shown->keyDown(key));
    EXPECT_EQ(c.shown->item.size(), 2u);
    EXPECT_EQ(editing_fixtures::cornersOf(c.shown->item[1]), before);
  }
  for (const char* key : {"a", "\r", ""}) {
    SCOPED_TRACE(std::string("other key ") + (key[0] ? std::to_string(int(key[0])) : "empty"));
    stacked c(2, 1);
    EXPECT_FALSE(c.shown->keyDown(key));
    EXPECT_EQ(c.shown->item.size(), 2u);
  }
  card empty;
  // With nothing selected the answer is false, unlike the missing undo engine above, where the key
  // counts as handled.
  EXPECT_FALSE(empty.shown->keyDown(kBackspace));
}

TEST(pageKeyboard, ASelectionThatIsNotOnThePageIsLeftAlone) {
  stacked c(2, 0);
  auto elsewhere = std::make_shared<pageLayout::squarePiece>();
  elsewhere->setSizeFromRect(CoreGraphics::makeRect(0, 0, 10, 10));
  // The stray element gets an engine so that a missing one can't be the reason why nothing
  // happens. What stops the calls is that the element isn't in the page's list.
  elsewhere->undoEngine(c.engine);
  c.shown->selectItem(elsewhere);
  const std::string before = order(c);
  const auto listener = c.listen();
  c.shown->deleteSelectedItem("Delete");
  c.shown->moveSelectedElement(page::kMoveToFront);
  EXPECT_EQ(order(c), before);
  EXPECT_TRUE(c.engine->undoStack.empty());
  // The selection object now exists but holds no element, which both commands must also survive.
  c.selection()->piece = nullptr;
  c.shown->deleteSelectedItem("Delete");
  c.shown->moveSelectedElement(page::kMoveToBack);
  EXPECT_EQ(order(c), before);
  // One wait is enough for the four calls above, because the listener has been collecting since
  // before the first of them.
  testing_support::processEventsUntil([] { return false; }, 20);
  EXPECT_TRUE(listener->seen.empty());

  card bare;
  bare.shown->selectItem(elsewhere);
  // The page has no elements, so Tab finds nothing to select, even though a selection exists.
  EXPECT_FALSE(bare.shown->keyDown(kTab));
}

TEST(pageKeyboard, StackingMovesRecordOnlyRealMovesAndAlwaysNotify) {
  struct Case {
    const char* name;
    int count;
    int selected;
    int32_t code;
    const char* order;
    const char* caption;  // nullptr: no record
  };
  const Case cases[] = {
      {"to the back from 3 of 5", 5, 3, page::kMoveToBack, "130 100 110 120 140", "Send to Back"},
      {"forwards from 1 of 3", 3, 1, page::kMoveForwards, "100 120 110", "Send Forwards"},
      {"backwards from 2 of 3", 3, 2, page::kMoveBackwards, "100 120 110", "Send Backwards"},
      {"to the front from 0 of 3", 3, 0, page::kMoveToFront, "110 120 100", "Send to Front"},
      {"backwards on the bottom", 3, 0, page::kMoveBackwards, "100 110 120", nullptr},
      {"forwards on the top", 3, 2, page::kMoveForwards, "100 110 120", nullptr},
      {"to the front on the top", 3, 2, page::kMoveToFront, "100 110 120", nullptr},
      {"to the back on the bottom", 3, 0, page::kMoveToBack, "100 110 120", nullptr},
      {"an unknown code", 3, 1, 7, "100 110 120", nullptr},
  };
  // Only the moved element changes its place in the order; the others keep theirs. From 100 110
  // 120 130 140, sending 130 to the back gives 130 100 110 120 140.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    stacked c(k.count, k.selected);
    const auto moved = c.selection()->piece;
    const auto listener = c.listen();
    c.shown->moveSelectedElement(k.code);
    EXPECT_EQ(order(c), k.order);
    EXPECT_EQ(c.selection()->piece, moved);
    if (k.caption) {
      ASSERT_EQ(c.engine->undoStack.size(), 1u);
      EXPECT_EQ(c.engine->undoStack[0]->caption.toUTF8(), k.caption);
      // The record keeps the index before the move, which is what an undo needs to put the element
      // back.
      EXPECT_EQ(c.engine->undoStack[0]->Value.int32Value(), k.selected);
    } else {
      EXPECT_TRUE(c.engine->undoStack.empty());
    }
    // The notification is expected in every row, including those at the ends and the unknown code
    // 7, where neither the order nor the undo stack changes.
    ASSERT_TRUE(testing_support::processEventsUntil([&] { return !listener->seen.empty(); }));
    EXPECT_EQ(listener->seen[0].name, tqNotificationCenter::kPageSelectedPieceZOrderChanged);
    EXPECT_EQ(listener->seen[0].value1.objectValue(), moved);
    EXPECT_EQ(listener->seen[0].value2.objectValue(), c.shown);
  }
}

TEST(pageKeyboard, StackingWithoutAnUndoEngineDoesNothingAtAll) {
  stacked c(3, 1);
  c.selection()->piece->undoEngine(nullptr);
  const auto listener = c.listen();
  // Without an engine the call ends before the notification, in contrast to a move that merely has
  // nowhere to go.
  c.shown->moveSelectedElement(page::kMoveToFront);
  EXPECT_EQ(order(c), "100 110 120");
  testing_support::processEventsUntil([] { return false; }, 20);
  EXPECT_TRUE(listener->seen.empty());
}

TEST(pageKeyboard, DeleteThenUndoPutsTheElementBack) {
  stacked c(3, 1);
  const auto removed = c.shown->item[1];
  // The engine leaves the actual undoing to this handler. The record supplies both parts:
  // objectRef is the removed element and Value its old index, here 1.
  c.engine->setActionHandler([&](undoControl&, const undoItemPtr& item, bool isUndo) {
    EXPECT_TRUE(isUndo);
    c.shown->insertElement(std::static_pointer_cast<pageLayout::element>(item->objectRef), item->Value.int32Value());
    return item->Value;
  });
  c.shown->keyDown(kDelete);
  c.engine->Undo();
  ASSERT_EQ(c.shown->item.size(), 3u);
  // The same object has to return to the middle. Added at the end, it would be at index 2.
  EXPECT_EQ(c.shown->item[1], removed);
}
