// The card editor's routing of Qt presses, drags, releases and keys: what a
// press means, the double click out of content editing, the jitter filter,
// the host's events and the undo item that a release commits.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/cf/CoreFoundation.h"
#include "tests/editor/EditorFixtures.h"

using editor_fixtures::editorSetup;

// The fixture shows the 400 × 600 page at scale 1 with its origin at
// (10, 10) of the editor: editor positions are page positions + 10.

TEST(cardEditorRouting, AContextualClickIsNotTakenAndKeepsTheSelection) {
  editorSetup s;
  auto a = s.add<pageLayout::squarePiece>(50, 50, 100, 100);
  auto b = s.add<pageLayout::squarePiece>(250, 50, 100, 100);
  s.bind();
  EXPECT_FALSE(s.press(100, 100, Qt::RightButton));
  EXPECT_EQ(s.selection(), nullptr);
  ASSERT_TRUE(s.click(100, 100));
  const auto record = s.selection();
  EXPECT_FALSE(s.press(300, 100, Qt::RightButton));
  // Comparing the records, not just their pieces, shows that the right press over b did not
  // replace the record of a either.
  EXPECT_EQ(s.selection(), record);
  EXPECT_EQ(s.selection()->piece, a);
  (void)b;
}

TEST(cardEditorRouting, APressOnEmptyCardClearsTheSelectionAndClosesTheEditors) {
  editorSetup s;
  s.add<pageLayout::squarePiece>(50, 50, 100, 100);
  s.bind();
  ASSERT_TRUE(s.click(100, 100));
  // The fixture has no text field here, so this flag is the host's answer to textEditorVisible; it
  // gives the expected hideTextEditor an open editor to close.
  s.host.textVisible = true;
  s.host.events.clear();
  // Paints still pending from the click are run off before the count is read; otherwise one of
  // them could pass for the redraw that the press must cause.
  QApplication::processEvents();
  const int paints = s.editor.paints;
  EXPECT_FALSE(s.press(300, 400));
  EXPECT_EQ(s.selection(), nullptr);
  // The whole list is compared, so the order counts: the element editor goes first, then the host
  // is asked about the text editor and only then told to hide it.
  EXPECT_EQ(s.host.events, (std::vector<std::string>{"hideElementEditor", "textEditorVisible", "hideTextEditor"}));
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return s.editor.paints > paints; }, 2000)) << "redrawn";
}

// The two squares overlap from (150, 150) to (200, 200) on the page. The selected lower one is hit
// first at its handle in the corner of that overlap, while a press on its body there goes by
// stacking order.
TEST(cardEditorRouting, TheSelectionsHandleWinsOverAnElementAboveItButItsBodyDoesNot) {
  editorSetup s;
  auto lower = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  auto upper = s.add<pageLayout::squarePiece>(150, 150, 100, 100);
  s.bind();
  ASSERT_TRUE(s.click(120, 120));
  ASSERT_EQ(s.selection()->piece, lower);
  s.selection()->contentEditingMode = true;

  // Page (200, 200): the lower element's bottom-right handle, inside the upper one.
  EXPECT_TRUE(s.press(210, 210));
  EXPECT_EQ(s.selection()->piece, lower);
  EXPECT_EQ(s.selection()->hitLocation(), pageLayout::element::kHitBottomRight);
  EXPECT_FALSE(s.selection()->contentEditingMode) << "a handle grab ends content editing";
  ASSERT_TRUE(s.host.engine->temporaryItem) << "the resize is pending";
  EXPECT_EQ(s.host.engine->temporaryItem->propertyName.toUTF8(), "bottomRight");
  EXPECT_EQ(s.host.engine->temporaryItem->caption.toUTF8(), "Resize Rectangle");
  s.release(210, 210);
  // Press and release share one point, so the pending resize item never reaches the undo stack.
  EXPECT_TRUE(s.host.engine->undoStack.empty()) << "nothing changed";

  // Page (170, 170): the lower element's body under the upper one.
  EXPECT_TRUE(s.click(180, 180));
  EXPECT_EQ(s.selection()->piece, upper);
}

TEST(cardEditorRouting, InContentEditingASecondPressWithinTheIntervalEndsIt) {
  const int32_t interval = CoreFoundation::DoubleClickTime();
  struct Case {
    const char* name;
    int32_t apart;
    bool stillEditing;
  };
  // The limit is exclusive: a press interval - 1 after the last still counts as the second of a
  // pair, while one exactly interval later stays with the content.
  const Case cases[] = {{"within the interval", interval - 1, false}, {"exactly the interval", interval, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    editorSetup s;
    s.add<pageLayout::textElement>(100, 100, 200, 100);
    s.bind();
    ASSERT_TRUE(s.click(200, 150));
    s.selection()->contentEditingMode = true;
    // Twice the interval separates the next press from the selecting click, which could otherwise
    // pair with it and end the editing too early.
    s.input.advance(interval * 2);
    EXPECT_TRUE(s.click(200, 150)) << "the first press goes to the content";
    s.input.advance(k.apart);
    // The press that ends content editing is also left unaccepted, so click() answers false
    // exactly when the mode goes off.
    EXPECT_EQ(s.click(200, 150), k.stillEditing);
    EXPECT_EQ(s.selection()->contentEditingMode, k.stillEditing);
  }
}

// The filter measures a step from the press at (150, 150), not from the step before, and one axis
// is enough to pass: (155, 155) is 5 away on both and dropped, (156, 150) is 6 away on x and gets
// through.
TEST(cardEditorRouting, DragStepsWithinFivePointsOfThePressAreDropped) {
  editorSetup s;
  auto e = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  s.bind();
  ASSERT_TRUE(s.click(150, 150));
  ASSERT_TRUE(s.press(150, 150));
  s.host.events.clear();
  s.drag(155, 155);
  s.drag(145, 145);
  EXPECT_TRUE(s.host.events.empty()) << "5 points on both axes";
  EXPECT_FALSE(s.editor.reduceQuality());
  s.drag(156, 150);
  EXPECT_TRUE(s.editor.reduceQuality()) << "the first step passed on reduces the quality";
  EXPECT_EQ(s.host.events, (std::vector<std::string>{"updatedSelObjectLocation"}));
  s.drag(150, 144);
  // Only 3 from the press on both axes, so it is dropped although earlier steps had passed; the
  // count of 2 comes from (156, 150) and (150, 144).
  s.drag(153, 153);
  EXPECT_EQ(s.host.count("updatedSelObjectLocation"), 2u) << "back within 5 points is dropped again";
  s.release(150, 144);
  EXPECT_EQ(s.editor.dragReducer(), nullptr);
  (void)e;
}

TEST(cardEditorRouting, ContentEditingDragsRaiseNoLocationUpdates) {
  editorSetup s;
  s.add<pageLayout::textElement>(100, 100, 200, 100);
  s.bind();
  ASSERT_TRUE(s.click(200, 150));
  s.selection()->contentEditingMode = true;
  s.input.advance(CoreFoundation::DoubleClickTime() * 2);
  ASSERT_TRUE(s.press(200, 150));
  s.host.events.clear();
  // Steps 30 and 60 points from the press lie well outside the jitter filter, so the missing
  // updates come from content editing and not from dropped steps.
  s.drag(230, 150);
  s.drag(260, 150);
  s.release(260, 150);
  EXPECT_FALSE(s.host.saw("updatedSelObjectLocation"));
  EXPECT_TRUE(s.host.engine->undoStack.empty());
}

TEST(cardEditorRouting, AReleaseCommitsTheMoveOnlyWhenTheElementMoved) {
  editorSetup s;
  auto e = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  s.bind();
  s.click(150, 150);
  s.press(150, 150);
  s.drag(153, 152);
  s.release(153, 152);
  EXPECT_TRUE(s.host.engine->undoStack.empty()) << "a click is no move";

  s.press(150, 150);
  s.drag(170, 150);
  s.drag(190, 150);
  s.drag(210, 150);
  s.release(210, 150);
  ASSERT_EQ(s.host.engine->undoStack.size(), 1u);
  EXPECT_EQ(s.host.engine->undoStack[0]->caption.toUTF8(), "Move Rectangle");
  EXPECT_NE(e->center()->X, 150.0f);
}

TEST(cardEditorRouting, ADoubleClickOnATextBoxShowsTheTextEditorOverItsUnrotatedBox) {
  for (float rotation : {0.0f, 30.0f}) {
    SCOPED_TRACE(rotation);
    editorSetup s;
    auto text = s.add<pageLayout::textElement>(100, 100, 100, 50);
    text->rotation(rotation);
    s.bind();
    // Page (150, 125) is the box's centre, which turning leaves in place, so the same clicks hit
    // the text at both rotations.
    ASSERT_TRUE(s.click(160, 135));
    s.input.advance(CoreFoundation::DoubleClickTime() * 2);
    s.click(160, 135);
    // Only 1 after the previous click, within the double click time, so this pair enters content
    // editing.
    s.input.advance(1);
    s.click(160, 135);
    ASSERT_TRUE(s.selection()->contentEditingMode);
    // Centre (150, 125) at scale 1, the page's origin at (10, 10).
    EXPECT_EQ(s.host.count("showTextEditor 110 110 100 50 1"), 1u);
    EXPECT_EQ(s.host.count("showElementEditor"), 1u) << "once per selection record";
    EXPECT_EQ(s.host.count("hideTextEditor"), 0u);
  }
}

TEST(cardEditorRouting, BackspaceDeletesOnlyASelectedElement) {
  editorSetup s;
  auto e = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  s.bind();
  EXPECT_FALSE(s.key(Qt::Key_Backspace, "\b"));
  ASSERT_TRUE(s.click(150, 150));
  s.host.events.clear();
  QApplication::processEvents();
  const int paints = s.editor.paints;
  EXPECT_TRUE(s.key(Qt::Key_Backspace, "\b"));
  EXPECT_TRUE(s.page()->item.empty());
  EXPECT_EQ(s.host.events, (std::vector<std::string>{"hideElementEditor"}));
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return s.editor.paints > paints; }, 2000)) << "redrawn";
  (void)e;
}

// Elements of a card just opened have no undo engine; binding the card
// gives them the window's, so a deletion after Tab is recorded.
TEST(cardEditorRouting, AnOpenedCardsElementsRecordTheirChanges) {
  testing_support::UnhandledProbe probe;
  editorSetup s;
  auto first = s.add<pageLayout::squarePiece>(50, 50, 100, 100);
  auto second = s.add<pageLayout::textElement>(250, 50, 100, 100);
  // Checks the starting point: an engine already set here would let the test pass without bind()
  // doing its part.
  ASSERT_EQ(first->undoEngine(), nullptr);
  s.bind();
  ASSERT_TRUE(s.click(100, 100));
  EXPECT_TRUE(s.key(Qt::Key_Tab, "\t"));
  ASSERT_EQ(s.selection()->piece, second);
  EXPECT_TRUE(s.key(Qt::Key_Backspace, "\b"));
  ASSERT_EQ(s.host.engine->undoStack.size(), 1u);
  EXPECT_EQ(s.host.engine->undoStack[0]->caption.toUTF8(), "Delete Text Box");
  EXPECT_EQ(s.page()->item, (std::vector<pageLayout::elementPtr>{first}));
  EXPECT_TRUE(probe.seen.empty());
}
