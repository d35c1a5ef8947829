// The label's ampersands, the list box's rows, tags, sorting and Change
// event, and the push button's default and cancel keys in a window.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Listbox.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Window.h"

using framework::ui::Label;
using framework::ui::Listbox;
using framework::ui::PushButton;

namespace {

// Tests labels, list boxes and push buttons through calls and simulated keys, with small
// subclasses that record the events the controls raise. One list box notes its index at each
// Change, another paints and logs its cells, and the button counts its Actions. The tests compare
// these records with the controls' state, so they catch both missing and surplus events.
class CountingListbox : public Listbox {
 public:
  std::vector<int32_t> changes;

 protected:
  // Reads the index during the event, so the record also shows that the new selection is in place
  // by the time Change runs.
  void Change() override { changes.push_back(listIndex()); }
};

class CountingButton : public PushButton {
 public:
  using PushButton::PushButton;
  int pressed = 0;

 protected:
  void Action() override { ++pressed; }
};

// Paints the lower half of every cell red in the cell's own y-up
// coordinates and answers `handled`.
class HalfRedListbox : public Listbox {
 public:
  // What CellBackgroundPaint answers: true claims the background, and the list then leaves out its
  // own highlight.
  bool handled = false;
  struct Cell {
    int32_t row, column, width, height;
  };
  std::vector<Cell> cells;

 protected:
  bool CellBackgroundPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t column) override {
    cells.push_back({row, column, g->width(), g->height()});
    auto context = static_cast<coregraphics::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef));
    const float red[] = {1, 0, 0, 1};
    coregraphics::CGColorSpaceRef space = coregraphics::CGColorSpaceCreateDeviceRGB();
    coregraphics::CGColorRef colour = coregraphics::CGColorCreate(space, red);
    coregraphics::CGContextSetFillColorWithColor(context, colour);
    // Wider than the cell: the clip keeps it inside.
    coregraphics::CGContextFillRect(context, coregraphics::CGRectMake(-50, 0, g->width() + 100, g->height() / 2.0));
    // Gives back the references from the two create calls, after the fill has used the colour.
    coregraphics::CGColorRelease(colour);
    coregraphics::CGColorSpaceRelease(space);
    return handled;
  }
};

std::vector<std::string> rowsOf(const Listbox& list) {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < list.listCount(); ++i) rows.push_back(list.list(i));
  return rows;
}

}  // namespace

TEST(Label, DoubledAmpersandsShowOnceAndALoneOneIsAMnemonicMarker) {
  // Pairs are read from the left: in "a&&&b" the first two give one ampersand and the third marks
  // the b, which leaves "a&b". A marker at the very end has nothing to mark and just disappears.
  const struct {
    const char* name;
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain", "Current Version", "Current Version"},
      {"doubled", "Tom && Jerry", "Tom & Jerry"},
      {"lone", "&Save", "Save"},
      {"four in a row", "a&&&&b", "a&&b"},
      {"three in a row", "a&&&b", "a&b"},
      {"trailing", "end&", "end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Label label(c.text);
    EXPECT_EQ(label.text(), c.text);
    // The qualified call reads the base class's text, the form shown on screen, while text()
    // returns the caller's string unchanged.
    EXPECT_EQ(label.QLabel::text().toStdString(), c.shown);
  }
}

TEST(Listbox, RowsCarryTheirTagsThroughADescendingSort) {
  CountingListbox list;
  for (const char* text : {"2016-03-04", "2016-03-06", "notes", "2016-03-05"}) {
    list.addRow(text);
    // Each tag's file name is built from its row's text, so a tag that strayed from its row in the
    // sort would no longer match.
    list.setRowTag(list.lastIndex(), framework::FolderItem::create(std::string("/tmp/") + text + ".plist"));
  }
  EXPECT_EQ(list.listCount(), 4);
  EXPECT_EQ(list.listIndex(), -1);
  EXPECT_TRUE(list.changes.empty());

  list.setSortedColumn(0);
  list.setColumnSortDirection(0, Listbox::SortDescending);
  list.sort();
  // Letters compare above digits, so "notes" leads the descending order.
  EXPECT_EQ(rowsOf(list), (std::vector<std::string>{"notes", "2016-03-06", "2016-03-05", "2016-03-04"}));
  for (int32_t row = 0; row < list.listCount(); ++row) {
    SCOPED_TRACE(list.list(row));
    EXPECT_EQ(list.rowTag(row).objectAs<framework::FolderItem>()->name(), list.list(row) + ".plist");
  }
  EXPECT_TRUE(list.changes.empty()) << "sorting without a selection changes none";

  list.setListIndex(3);
  list.setColumnSortDirection(0, Listbox::SortAscending);
  list.sort();
  EXPECT_EQ(list.list(0), "2016-03-04");
  EXPECT_EQ(list.listIndex(), 0) << "the selected row moves with the sort";
  // Row 3 was "2016-03-04", the smallest text. The ascending sort brings it to row 0, which counts
  // as a change of index: first 3, then 0.
  EXPECT_EQ(list.changes, (std::vector<int32_t>{3, 0}));
}

TEST(Listbox, SelectionRaisesChangeOnlyWhenItMoves) {
  CountingListbox list;
  list.addRow("a");
  list.addRow("b");
  list.setListIndex(1);
  // Selecting the row that is already selected raises no event.
  list.setListIndex(1);
  list.setListIndex(0);
  EXPECT_EQ(list.changes, (std::vector<int32_t>{1, 0}));

  list.setRequiresSelection(true);
  // An index of -1 clears the selection, unless one is required.
  list.setListIndex(-1);
  EXPECT_EQ(list.listIndex(), 0) << "a required selection stays";
  list.setRequiresSelection(false);
  list.setListIndex(-1);
  EXPECT_EQ(list.listIndex(), -1);
  EXPECT_EQ(list.changes.back(), -1);

  // With two rows, 2 is the first index past the end. For rowTag even -1 is out of range, since it
  // names no row.
  EXPECT_THROW(list.setListIndex(2), framework::OutOfBoundsException);
  EXPECT_THROW(list.rowTag(-1), framework::OutOfBoundsException);
  EXPECT_TRUE(list.rowTag(0).isNull());
}

TEST(Listbox, TheHeadingCanBeShownAndNamed) {
  Listbox list;
  EXPECT_FALSE(list.hasHeading());
  list.setHasHeading(true);
  list.setHeading(0, "Version");
  EXPECT_TRUE(list.hasHeading());
  EXPECT_EQ(list.heading(0), "Version");
  // A new list has one column, so 1 is already past the last heading.
  EXPECT_THROW(list.heading(1), framework::OutOfBoundsException);
}

TEST(Listbox, AScrollPositionSetWhileHiddenOrInABurstIsShownOnce) {
  Listbox list;
  list.resize(200, 100);
  for (int i = 0; i < 100; ++i) list.addRow("row " + std::to_string(i));
  list.setScrollPosition(40);
  list.setScrollPosition(60);
  list.show();
  // Waits until the list is on screen, since the position set before that can only take effect
  // then.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  EXPECT_EQ(list.scrollPosition(), 60) << "the last setting made while hidden is shown";

  // Three settings without an event in between: the last one has to win.
  for (int row : {10, 20, 30}) list.setScrollPosition(row);
  QCoreApplication::processEvents();
  EXPECT_EQ(list.scrollPosition(), 30);
  list.setScrollPosition(5);
  // No events are processed before this read, so it must bring the pending scroll about itself.
  EXPECT_EQ(list.scrollPosition(), 5) << "reading the position scrolls first";
  // The rows run from 0 to 99, so 100 is the first that does not exist.
  list.setScrollPosition(100);
  EXPECT_EQ(list.scrollPosition(), 5) << "a row past the end is ignored";
}

TEST(PushButton, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  framework::ui::Window window;
  auto* ok = new CountingButton("OK", window.centralWidget());
  auto* cancel = new CountingButton("Cancel", window.centralWidget());
  ok->setDefaultButton(true);
  cancel->setCancelButton(true);
  window.show();

  QTest::keyClick(&window, Qt::Key_Return);
  // The keypad's Enter arrives with KeypadModifier set, which must not count as a modifier key
  // held down.
  QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(&window, Qt::Key_Escape);
  // Return and Enter each pressed it once. The keys went to the window, not to either button.
  EXPECT_EQ(ok->pressed, 2);
  EXPECT_EQ(cancel->pressed, 1);

  cancel->setEnabled(false);
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(cancel->pressed, 1) << "a disabled cancel button is not pressed";
  QTest::keyClick(&window, Qt::Key_Escape, Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(ok->pressed, 2) << "keys with modifiers press nothing";
}

TEST(Listbox, CellBackgroundPaintDrawsEachCellInItsOwnYUpCoordinates) {
  for (bool handled : {false, true}) {
    SCOPED_TRACE(handled ? "answered true" : "answered false");
    HalfRedListbox list;
    list.handled = handled;
    list.setColumnCount(2);
    list.setColumnWidth(0, 80);
    list.resize(200, 200);
    for (const char* text : {"", "", ""}) list.addRow(text);
    // Row 1 gets the selection highlight, which competes with the red background; rows 0 and 2
    // stay plain for comparison.
    list.setListIndex(1);
    const QImage shot = list.grab().toImage();

    ASSERT_FALSE(list.cells.empty());
    // A set, because a cell may be painted more than once: three rows of two columns give six
    // different cells.
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const auto& cell : list.cells) seen.insert({cell.row, cell.column});
    EXPECT_EQ(seen.size(), 6u) << "every cell of the three rows";
    const QRect row0 = list.visualItemRect(list.topLevelItem(0));
    EXPECT_EQ(list.cells.front().height, row0.height());

    // visualItemRect answers in the viewport's coordinates while the picture covers the whole
    // list, so each point is mapped first.
    const auto at = [&](int x, int y) { return shot.pixelColor(list.viewport()->mapTo(&list, QPoint(x, y))); };
    for (int32_t row : {0, 2}) {
      SCOPED_TRACE("row " + std::to_string(row));
      const QRect area = list.visualItemRect(list.topLevelItem(row));
      // x 40 is the middle of the 80 wide first column, and the samples stay a pixel inside the
      // row's edges.
      EXPECT_EQ(at(40, area.bottom() - 1), QColor(Qt::red)) << "the lower half";
      EXPECT_NE(at(40, area.top() + 1), QColor(Qt::red)) << "the upper half";
    }
    const QRect selected = list.visualItemRect(list.topLevelItem(1));
    // Expects red exactly when the event answered true; otherwise the highlight has covered it.
    EXPECT_EQ(at(40, selected.bottom() - 1) == QColor(Qt::red), handled)
        << "the list draws its highlight only when the event leaves it the background";
  }
}
