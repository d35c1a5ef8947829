// The list box's check-box columns, hidden cells, cell tips, fixed columns
// and the text indent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <utility>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Listbox.h"
#include "tests/support/ListClicks.h"

namespace {

using framework::ui::Listbox;

// Records each CellAction as a row and column pair, so a test can tell a user's click, which
// raises it, from a change made by code, which must not.
class ActionListbox : public Listbox {
 public:
  std::vector<std::pair<int32_t, int32_t>> actions;

 protected:
  void CellAction(int32_t row, int32_t column) override { actions.emplace_back(row, column); }
};

TEST(ListboxCells, ACheckBoxColumnTurnsByClickAndRaisesCellActionOnlyThen) {
  ActionListbox list;
  list.setColumnCount(2);
  list.addRow("first");
  // The type is set between the two addRow calls, so the checks below cover a row that was there
  // before and one added after.
  list.setColumnType(1, Listbox::TypeCheckbox);
  list.addRow("second");
  list.resize(300, 200);
  list.show();
  QApplication::processEvents();
  EXPECT_FALSE(list.cellCheck(0, 1));
  EXPECT_FALSE(list.cellCheck(1, 1));
  // The text and the tip are set on the same cell after its box, and the box must still read as
  // checked: the three are kept apart.
  list.setCellCheck(1, 1, true);
  list.setCell(1, 1, "text beside the box");
  list.setCellHelpTag(1, 1, "tip");
  EXPECT_TRUE(list.cellCheck(1, 1));
  EXPECT_TRUE(list.actions.empty()) << "code turns a box silently";
  // The click needs the list shown and its events processed, as done above, so that the cell has a
  // place on screen.
  list_clicks::clickCheck(&list, 0, 1);
  EXPECT_TRUE(list.cellCheck(0, 1));
  EXPECT_EQ(list.actions, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
  EXPECT_FALSE(list.cellCheck(0, 0)) << "a text column has no box";
  EXPECT_THROW(list.cellCheck(2, 1), framework::OutOfBoundsException);
  EXPECT_THROW(list.setColumnType(2, Listbox::TypeCheckbox), framework::OutOfBoundsException);
}

TEST(ListboxCells, CellsBeyondTheColumnsAreKeptAndTipsBelongToTheirCell) {
  Listbox list;
  list.addRow("shown");
  // The list has one column, so column 3 is hidden: its text is stored and read back, while
  // columnCount stays 1.
  list.setCell(0, 3, "hidden");
  EXPECT_EQ(list.cell(0, 3), "hidden");
  // A hidden cell that was never written reads as empty and does not throw. Only the negative
  // column below does.
  EXPECT_EQ(list.cell(0, 1), "");
  EXPECT_EQ(list.columnCount(), 1);
  EXPECT_THROW(list.cell(0, -1), framework::OutOfBoundsException);
  list.setCellHelpTag(0, 0, "a tip");
  EXPECT_EQ(list.cellHelpTag(0, 0), "a tip");
  // Unlike text, a tip needs a column that exists: column 1 is refused here although a cell there
  // can be read.
  EXPECT_THROW(list.setCellHelpTag(0, 1, "x"), framework::OutOfBoundsException);
}

TEST(ListboxCells, FixedColumnsKeepTheirWidthsAndTheIndentMovesTheText) {
  Listbox list;
  list.setColumnCount(3);
  list.setHasHeading(true);
  // The star column takes what the fixed ones leave, so column 1 must come out at exactly 60.
  list.setColumnWidths("*, 60, 40");
  list.setColumnsResizable(false);
  list.resize(300, 120);
  list.addRow("Indented");
  list.show();
  QApplication::processEvents();
  for (int column = 0; column < 3; ++column) EXPECT_EQ(list.header()->sectionResizeMode(column), QHeaderView::Fixed);
  EXPECT_EQ(list.header()->sectionSize(1), 60);

  // Finds where the text starts: it scans the middle pixel line of the first row from the left and
  // returns the x of the first dark pixel, or -1 when there is none.
  const auto firstInk = [&list] {
    const QImage shot = list.viewport()->grab().toImage();
    const int y = list.visualRect(list.model()->index(0, 0)).center().y();
    for (int x = 0; x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) < 128) return x;
    return -1;
  };
  const int plain = firstInk();
  list.setColumnAlignmentOffset(0, 16);
  QApplication::processEvents();
  EXPECT_EQ(list.columnAlignmentOffset(0), 16);
  // The indent is 16, and two pixels of slack are left for how the glyph edge is drawn: text that
  // started at 4 must now start at 18 or later.
  EXPECT_GE(firstInk(), plain + 14);
}

}  // namespace
