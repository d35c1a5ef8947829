// The main window's undo dispatch on the real engine, model and editor:
// a user's delete undone and redone on the shown window, each kind of
// record in one table, and histories the open card cannot take.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "inspector/propertyEditor.h"
#include "model/cardSetup.h"
#include "platform/framework/SystemLog.h"
#include "tests/app/MainWindowProbe.h"

namespace {

using main_window_probe::paintCounter;
using main_window_probe::rectangleColours;
using main_window_probe::windowSetup;

// Compares red, green and blue separately with a tolerance of 8, so a channel of 100 matches 108
// but not 109. Alpha is left out. The slack leaves room for small rendering differences in a
// grabbed picture.
bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

class MainWindowUndoTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture object for each test, so card, window and history start afresh
  // and nothing carries over between the tests.
  windowSetup s;
  void SetUp() override { s.openCard(); }

  // Puts a hand-made record into the history through the engine's own add(), for actions that have
  // no recording call in these tests. The returned pointer lets a test read Value again after the
  // undo has used the record.
  undoItemPtr record(const char* action, const serializableObjectPtr& target, const framework::Variant& value) {
    auto item = std::make_shared<undoItem>();
    item->action = action;
    item->objectRef = target;
    item->Value = value;
    s.engine()->add(item);
    return item;
  }
  // Finds an element by pointer identity, not by equal contents, and gives -1 when it is absent.
  // The front page is asked for anew on each call, so the answer stays right after a style step
  // has replaced the pages.
  int32_t indexOf(const pageLayout::elementPtr& e) const {
    const auto& items = s.front()->item;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == e) return int32_t(i);
    return -1;
  }
  // sendEvent delivers the press synchronously: when this returns, the editor has already handled
  // the key. No release follows.
  void typeKey(int qtKey, const char* text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(s.window->myEditor()->widget(), &press);
  }
};

TEST_F(MainWindowUndoTest, AUserDeletesTheThirdRectangleAndUndoPutsItBack) {
  s.show();
  // Element and canvas point are both fetched while the rectangle is still on the page. After the
  // deletion rectangle(2) would be a different element, and the same point is needed again to look
  // for the colour.
  const pageLayout::elementPtr third = s.rectangle(2);
  const QPoint at = s.onCanvas(third);
  // The button state held by the input object is switched before the matching mouse event is sent,
  // so that the two agree while the editor handles the event.
  s.input->button = true;
  QTest::mousePress(s.window->myEditor()->widget(), Qt::LeftButton, Qt::NoModifier, at);
  s.input->button = false;
  QTest::mouseRelease(s.window->myEditor()->widget(), Qt::LeftButton, Qt::NoModifier, at);
  // Fatal on purpose: the Delete key below acts on the selection, so the later checks mean nothing
  // unless the click selected this very piece.
  ASSERT_TRUE(s.card->selItem && s.card->selItem->piece == third) << "the click selects it";
  typeKey(Qt::Key_Delete, "\x7f");
  ASSERT_EQ(indexOf(third), -1);
  ASSERT_TRUE(s.engine()->undoAvailable());
  // Cleared after the deletion, so the flag found set below must come from the undo itself.
  s.open->dirty = false;

  s.engine()->Undo();
  EXPECT_EQ(indexOf(third), 2) << "back as the third";
  EXPECT_TRUE(s.open->dirty);
  // Painting happens through the event loop, so the editor is grabbed repeatedly for up to five
  // seconds until the pixel turns to the third colour.
  ASSERT_TRUE(testing_support::processEventsUntil(
      [&] { return near(s.grabEditor().pixelColor(at), rectangleColours()[2]); }, 5000))
      << "its colour shows at its centre again";

  s.engine()->Redo();
  EXPECT_EQ(indexOf(third), -1);
  EXPECT_EQ(s.front()->item.size(), 4u);
}

// The blocks share one card and one history, and run in order. Several end with an extra undo that
// restores the front page's list, because later blocks rely on fixed positions such as
// rectangle(3) or a new element landing at 5.
TEST_F(MainWindowUndoTest, EachKindOfRecord) {
  auto& w = *s.window;
  const undoControlPtr engine = s.engine();
  const auto undo = [&] { engine->Undo(); };
  const auto redo = [&] { engine->Redo(); };
  {
    SCOPED_TRACE("an addition returns to its z position");
    auto added = std::make_shared<pageLayout::squarePiece>();
    added->setSizeFromRect(CoreGraphics::makeRect(10, 300, 40, 40));
    s.front()->addElement(added);
    // The record is made once the element is on the page. With five rectangles at 0 to 4 the
    // addition sits at 5, and the redo has to bring it back there.
    engine->createObject(framework::Variant(std::static_pointer_cast<serializableObject>(added)), "Add");
    undo();
    EXPECT_EQ(indexOf(added), -1);
    redo();
    EXPECT_EQ(indexOf(added), 5);
    undo();
  }
  {
    SCOPED_TRACE("the third of five deleted comes back third");
    const pageLayout::elementPtr third = s.rectangle(2);
    // Here the order is reversed: the deletion is recorded with its index, 2, while the element is
    // still in place, and the page is changed afterwards. The undo has nothing but the record to
    // learn the position from.
    engine->deleteObject(framework::Variant(std::static_pointer_cast<serializableObject>(third)), 2, "Delete");
    s.front()->removeElement(2);
    undo();
    EXPECT_EQ(indexOf(third), 2);
    redo();
    EXPECT_EQ(indexOf(third), -1);
    undo();
    EXPECT_EQ(indexOf(third), 2);
  }
  {
    SCOPED_TRACE("a move from 3 to 0 undone returns to 3, selected");
    const pageLayout::elementPtr fourth = s.rectangle(3);
    // The recorded number is the position before the move. Taking out index 3 and inserting at 0
    // turns the order 0 1 2 3 4 into 3 0 1 2 4; the undo must reverse both halves, and the redo
    // must find 0 again.
    engine->moveThroughStack(framework::Variant(std::static_pointer_cast<serializableObject>(fourth)), 3, "Back");
    s.front()->removeElement(3);
    s.front()->insertElement(fourth, 0);
    undo();
    EXPECT_EQ(indexOf(fourth), 3);
    ASSERT_TRUE(s.card->selItem);
    EXPECT_EQ(s.card->selItem->piece, fourth);
    redo();
    EXPECT_EQ(indexOf(fourth), 0);
    undo();
  }
  {
    SCOPED_TRACE("a property swap refreshes the inspector only for that very object");
    const pageLayout::elementPtr first = s.rectangle(0);
    // The same property swap runs twice, and the two passes differ just in which element the
    // inspector holds.
    for (bool inspected : {false, true}) {
      SCOPED_TRACE(inspected ? "inspected" : "another inspected");
      // The null document serves as a marker: if it points to the window after the undo, the
      // inspector was refilled. It has to be cleared before the undo, or a value left from earlier
      // would pass for a refresh.
      w.propsEditor()->myCardDoc(nullptr);
      w.propsEditor()->myElement(inspected ? first : s.rectangle(1));
      // The value is stored before it is changed, so the record holds the old rotation, 0, and the
      // undo replaces 45 with it.
      engine->storeValue(first, "rotation", "Rotate", true);
      first->valueSet("rotation", framework::Variant(45.0));
      undo();
      EXPECT_DOUBLE_EQ(first->valueGet("rotation").doubleValue(), 0.0);
      // Comparing with the flag checks both directions in one line: the document must be set when
      // the element was inspected and must not be set when another one was.
      EXPECT_EQ(w.propsEditor()->myCardDoc() == &w, inspected) << "editElement was called";
    }
    w.propsEditor()->myElement(nullptr);
  }
  {
    SCOPED_TRACE("a card-setup undo restores setup and page size, refreshing pages and card options");
    s.card->setCardSetup(s.card->setup);  // the page size the setup gives
    // The settings are taken before the orientation changes, and this dictionary is what the
    // record carries. Landscape is never recorded by the test, so the redo can succeed only if the
    // undo kept the settings it replaced.
    const CFDictionaryPtr before = s.card->setup->settings();
    const float width = s.card->pageSize()->width;
    record("cardDocumentWindow.editCardSetup", nullptr, framework::Variant(before));
    const auto orientation = s.card->setup->cardOrientation;
    s.card->setup->cardOrientation = cardSetup::orientationOption::landscape;
    s.card->setCardSetup(s.card->setup);
    const float changedWidth = s.card->pageSize()->width;
    // Emptied after the test's own setup change, so the count of one below covers calls made
    // during the undo.
    w.calls.clear();
    w.propsEditor()->myCardDoc(nullptr);
    undo();
    EXPECT_EQ(s.card->setup->cardOrientation, orientation);
    EXPECT_FLOAT_EQ(s.card->pageSize()->width, width);
    EXPECT_EQ(w.count("updateAvailablePages"), 1u);
    EXPECT_EQ(w.propsEditor()->myCardDoc(), &w) << "the card options refilled";
    redo();
    EXPECT_EQ(s.card->setup->cardOrientation, cardSetup::orientationOption::landscape);
    EXPECT_FLOAT_EQ(s.card->pageSize()->width, changedWidth);
    undo();
  }
  {
    SCOPED_TRACE("after a style step the editor shows the new page of that index, and Delete works on it");
    // A page other than the first is shown, so that keeping the index can be told apart from
    // falling back to page 0.
    w.myEditor()->SelectPage(1);
    const CFDictionaryPtr style = s.makeCard()->settings();
    record("cardDocument.style.change", nullptr, framework::Variant(style));
    // Remembered before the undo, since pages[1] then refers to another object.
    const pageLayout::pagePtr oldSecond = s.card->pages[1];
    undo();
    ASSERT_EQ(w.myEditor()->selectedPage(), s.card->pages[1]);
    EXPECT_NE(w.myEditor()->selectedPage(), oldSecond) << "a new page";
    w.myEditor()->SelectPage(0);
    // Fetched after the style step because the pages were replaced; an element taken earlier would
    // not be on the new front page. Index 4 is the last of the five.
    const pageLayout::elementPtr onNewPage = s.rectangle(4);
    s.front()->selectItem(onNewPage);
    typeKey(Qt::Key_Delete, "\x7f");
    EXPECT_EQ(indexOf(onNewPage), -1) << "recorded and deleted with the engine";
    undo();
    EXPECT_EQ(indexOf(onNewPage), 4);
  }
  {
    SCOPED_TRACE("undoing the inspected element's addition shows the card options");
    auto added = std::make_shared<pageLayout::squarePiece>();
    s.front()->addElement(added);
    engine->createObject(framework::Variant(std::static_pointer_cast<serializableObject>(added)), "Add");
    // The inspector is pointed at the element whose addition is about to be undone. Once the
    // element has left the card the inspector must let go of it.
    w.propsEditor()->myElement(added);
    undo();
    EXPECT_EQ(w.propsEditor()->myElement(), nullptr);
  }
  {
    SCOPED_TRACE("a move undone while another page shows selects nothing");
    const pageLayout::elementPtr second = s.rectangle(1);
    engine->moveThroughStack(framework::Variant(std::static_pointer_cast<serializableObject>(second)), 1, "Back");
    s.front()->removeElement(1);
    s.front()->insertElement(second, 0);
    // Selection cleared and another page shown before the undo, so a selected second rectangle
    // could only be the undo's doing. The front page's order must still be restored although page
    // 2 is on show.
    s.card->selItem = nullptr;
    w.myEditor()->SelectPage(2);
    undo();
    EXPECT_EQ(indexOf(second), 1);
    EXPECT_TRUE(!s.card->selItem || s.card->selItem->piece != second);
    w.myEditor()->SelectPage(0);
  }
  {
    SCOPED_TRACE("\"OBJECTADD\" is an addition");
    auto added = std::make_shared<pageLayout::squarePiece>();
    s.front()->addElement(added);
    // The same action is written "objectAdd" further down; both spellings have to lead to the
    // removal of the added element.
    record("OBJECTADD", added, framework::Variant());
    undo();
    EXPECT_EQ(indexOf(added), -1);
  }
  {
    SCOPED_TRACE("a nil target answers empty and still redraws");
    s.show();
    paintCounter counter(w.myEditor()->widget());
    // The record is kept in a variable because its Value is examined after the undo: with no
    // target there is nothing to store for a redo, so it ends up null.
    const undoItemPtr item = record("objectAdd", nullptr, framework::Variant());
    undo();
    EXPECT_TRUE(item->Value.isNull());
    EXPECT_TRUE(testing_support::processEventsUntil([&] { return counter.paints > 0; }, 5000));
  }
  {
    SCOPED_TRACE("pageByID ignores letter case; an unknown id gives nil");
    const framework::String id = s.card->pages[3]->ID;
    const std::string lower = QString::fromStdString(id.toUTF8()).toLower().toStdString();
    // Makes sure the id contains a capital letter; otherwise the lower-case lookup would prove
    // nothing.
    ASSERT_NE(lower, id.toUTF8());
    EXPECT_EQ(w.undoEngine_pageByID(*engine, lower), s.card->pages[3]);
    EXPECT_EQ(w.undoEngine_pageByID(*engine, "no such page"), nullptr);
  }
  {
    SCOPED_TRACE("changed sets dirty");
    s.open->dirty = false;
    // No undo is needed here: adding a record, even one with an unknown action, already marks the
    // document as changed.
    record("anything else", nullptr, framework::Variant());
    EXPECT_TRUE(s.open->dirty);
  }
}

TEST_F(MainWindowUndoTest, HistoriesTheCardCannotTakeChangeNothing) {
  const undoControlPtr engine = s.engine();
  // Returns a copy of the list, so the snapshot taken below does not follow later changes to the
  // page.
  const auto positions = [&] {
    std::vector<pageLayout::elementPtr> items = s.front()->item;
    return items;
  };
  const std::vector<pageLayout::elementPtr> before = positions();
  const auto orientation = s.card->setup->cardOrientation;
  const float width = s.card->pageSize()->width;

  auto outside = std::make_shared<pageLayout::squarePiece>();
  // The front page is named as parent without the piece being in its list. The page can thus be
  // found, and position 99 is the one thing wrong with that entry. The homeless piece is the
  // opposite case: position 0 would do, but it has no parent.
  outside->parent(s.front());
  auto homeless = std::make_shared<pageLayout::squarePiece>();
  struct entry {
    const char* name;
    const char* action;
    serializableObjectPtr target;
    framework::Variant value;
    const char* logged;
  };
  const std::vector<entry> table = {
      {"an out-of-range position", "objectRemove", outside, framework::Variant(99), "undoControl.Undo skipped"},
      {"an unknown page", "objectRemove", homeless, framework::Variant(0), "undoControl.Undo skipped"},
      {"a text for the card setup", "cardDocumentWindow.editCardSetup", nullptr, framework::Variant::text("x"),
       "mainWindow.undoEngine_Action skipped cardDocumentWindow.editCardSetup"},
      {"a text for the card's style", "cardDocument.style.change", nullptr, framework::Variant::text("x"),
       "mainWindow.undoEngine_Action skipped cardDocument.style.change"},
  };
  for (const entry& e : table) {
    SCOPED_TRACE(e.name);
    // A new capture per entry, so a message logged for an earlier entry cannot satisfy this one.
    framework::SystemLog::Capture log;
    auto item = std::make_shared<undoItem>();
    item->action = e.action;
    item->objectRef = e.target;
    item->Value = e.value;
    // Pushed straight onto the stack instead of going through add(), so the engine meets the entry
    // for the first time when it undoes it.
    engine->undoStack.push_back(item);
    EXPECT_NO_THROW(engine->Undo());
    EXPECT_NO_THROW(engine->Redo());
    EXPECT_EQ(positions(), before);
    EXPECT_TRUE(log.contains(e.logged));
    EXPECT_EQ(s.card->setup->cardOrientation, orientation);
    // Compared exactly, unlike the widths in the test above, because here the page size must not
    // change at all.
    EXPECT_EQ(s.card->pageSize()->width, width);
  }

  // Undo and Redo stay usable.
  const pageLayout::elementPtr first = s.rectangle(0);
  // An ordinary deletion after the four skipped entries shows that they leave nothing behind that
  // blocks the history.
  engine->deleteObject(framework::Variant(std::static_pointer_cast<serializableObject>(first)), 0, "Delete");
  s.front()->removeElement(0);
  engine->Undo();
  EXPECT_EQ(s.front()->item.front(), first);
}

}  // namespace
