// The icon grid: its layout over the edge cases, the placement of its
// pictures, its pointer handling (hit tests where the pointer is), its
// accessors' failures, lazy and culled icon making, and its look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "tests/ui/GridFixtures.h"
#include "ui/iconGridLayout.h"
#include "ui/iconList2015r2.h"

namespace {

using framework::ui::Rect;
using grid_fixtures::Pointer;
using grid_fixtures::RecordingGrid;
using grid_fixtures::solidPicture;

// ------------------------------------------------------------------ layout

struct LayoutCase {
  const char* name;
  // true stands for a header and false for an icon, in the order of the items.
  std::vector<bool> headers;  // one entry per item
  iconGridLayout::metrics metrics;
  std::vector<Rect> cells;
  // The expected bottom of the content, measured from the top of the grid, so it includes the top
  // buffer: 12 for an empty grid with a buffer of 12.
  int32_t height;
};

// A header is 20 high, spans the width and begins a row of its own. After a single icon in a
// two-column row the header goes to 94, the next icon to 94 + 20 = 114, and the height becomes 114
// + 94 = 208.
TEST(IconGridLayout, RowsHeadersAndHeights) {
  // Width 200, icon side 86, margin 4, no top buffer. A cell is 86 + 2 * 4 = 94 high; two cells of
  // 94 fit into 200, and the columns widen to 100 so that no space is left over.
  const iconGridLayout::metrics wide{200, 86, 4, 0};
  // At width 50, less than one cell of 94, there is still one column and the cell shrinks to 50.
  // At width 0 the icon keeps its height of 94 but takes up no row: the header after it lands at 0
  // and the content is just 20 high.
  const std::vector<LayoutCase> cases = {
      {"an empty grid", {}, wide, {}, 0},
      {"an empty grid keeps its top buffer", {}, {200, 86, 4, 12}, {}, 12},
      {"two columns, the third icon wraps",
       {false, false, false},
       wide,
       {{0, 0, 100, 94}, {100, 0, 100, 94}, {0, 94, 100, 94}},
       188},
      {"a header after a partial row",
       {false, true, false},
       wide,
       {{0, 0, 100, 94}, {0, 94, 200, 20}, {0, 114, 100, 94}},
       208},
      {"a header first sits at the top buffer",
       {true, false},
       {200, 86, 4, 20},
       {{0, 20, 200, 20}, {0, 40, 100, 94}},
       134},
      {"two headers in a row", {true, true}, wide, {{0, 0, 200, 20}, {0, 20, 200, 20}}, 40},
      {"a lone last icon adds a whole cell",
       {false, false, false},
       wide,
       {{0, 0, 100, 94}, {100, 0, 100, 94}, {0, 94, 100, 94}},
       188},
      {"narrower than a cell: one column at that width",
       {false, false},
       {50, 86, 4, 0},
       {{0, 0, 50, 94}, {0, 94, 50, 94}},
       188},
      {"width 0 gives empty cells", {false, true}, {0, 86, 4, 0}, {{0, 0, 0, 94}, {0, 0, 0, 20}}, 20},
      {"default sizes: three columns of 100 in 300",
       {false, false, false, false},
       {300, 60, 8, 0},
       {{0, 0, 100, 76}, {100, 0, 100, 76}, {200, 0, 100, 76}, {0, 76, 100, 76}},
       152},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const iconGridLayout::layout laid = iconGridLayout::layOut(c.headers, c.metrics);
    // Stops the test when the counts differ, because the loop below indexes both lists by the
    // expected count.
    ASSERT_EQ(laid.cells.size(), c.cells.size());
    for (size_t i = 0; i < c.cells.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      EXPECT_EQ(laid.cells[i].Left, c.cells[i].Left);
      EXPECT_EQ(laid.cells[i].Top, c.cells[i].Top);
      EXPECT_EQ(laid.cells[i].Width, c.cells[i].Width);
      EXPECT_EQ(laid.cells[i].Height, c.cells[i].Height);
    }
    EXPECT_EQ(laid.contentHeight, c.height);
  }
}

// The scale is the smaller of 60 / width and 60 / height, so the longer side fills the square and
// a small picture grows. For 120 x 60 the scale is 0.5, which gives 60 x 30 at 8 + (60 - 30) / 2 =
// 23 from the top.
TEST(IconGridLayout, PicturesFillTheIconSquareCentred) {
  struct Case {
    const char* name;
    double width, height;
    iconGridLayout::placement expected;
  };
  // A cell of 76 leaves a border of (76 - 60) / 2 = 8 around an icon square of 60.
  const Rect cell(0, 0, 76, 76);
  for (const Case& c : {Case{"16 x 16 is enlarged to 60 x 60", 16, 16, {8, 8, 60, 60}},
                        Case{"120 x 60 is drawn 60 x 30", 120, 60, {8, 23, 60, 30}},
                        Case{"60 x 120 is drawn 30 x 60", 60, 120, {23, 8, 30, 60}}}) {
    SCOPED_TRACE(c.name);
    const iconGridLayout::placement at = iconGridLayout::placePicture(cell, 60, c.width, c.height);
    EXPECT_DOUBLE_EQ(at.left, c.expected.left);
    EXPECT_DOUBLE_EQ(at.top, c.expected.top);
    EXPECT_DOUBLE_EQ(at.width, c.expected.width);
    EXPECT_DOUBLE_EQ(at.height, c.expected.height);
  }
}

// ------------------------------------------------------------- the control

class IconGrid : public ::testing::Test {
 protected:
  // The window stays hidden here, so a test can still add items and change the geometry before the
  // first paint. The grid hangs on the central widget as its parent, and the tests do not delete
  // it.
  void SetUp() override {
    window.resize(400, 300);
    grid = new RecordingGrid(window.centralWidget());
    // A width of 228 holds exactly three columns of 76. The height of 100 lasts until the first
    // layout sets its own.
    grid->setGeometry(10, 10, 228, 100);
  }
  // Header, then icons 1 and 2 in cells (0, 20), (76, 20); (152, 20) is empty.
  void fillAndShow(int icons = 2) {
    // The header takes index 0, so the icon tagged tag1 has index 1, tag2 has index 2, and so on.
    grid->addHeader("Shapes");
    for (int i = 0; i < icons; ++i)
      grid->addIcon(solidPicture(20, 20, Qt::red), "", framework::String("tag" + std::to_string(i + 1)));
    grid->updateIconLayout();
    window.show();
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not
    // the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The middle of a cell in the grid's own coordinates, with whole-number halves: icon 1 in cell
  // (0, 20, 76, 76) gives (38, 58) and icon 2 gives (114, 58).
  QPoint centreOf(int32_t index) const {
    const framework::ui::RectPtr cell = grid->cellOf(index);
    return QPoint(cell->Left + cell->Width / 2, cell->Top + cell->Height / 2);
  }

  framework::ui::Window window;
  RecordingGrid* grid = nullptr;
};

// With items the height is the header plus one row, 20 + 76 = 96. Without items it is the larger
// of the top buffer and the least height, so 40 and 30 give 40, while 12 and 30 give 30.
TEST_F(IconGrid, LayoutSetsTheHeightAndAnEmptyGridKeepsItsLeast) {
  fillAndShow();
  EXPECT_EQ(grid->height(), 96);
  struct Case {
    const char* name;
    int32_t topBuffer, minListHeight, height;
  };
  for (const Case& c : {Case{"the top buffer is larger", 40, 30, 40}, Case{"the least height is larger", 12, 30, 30}}) {
    SCOPED_TRACE(c.name);
    grid->topBuffer = c.topBuffer;
    grid->minListHeight = c.minListHeight;
    // Emptying the grid must also set its height, since no updateIconLayout() follows. The second
    // pass checks this on a grid that is empty already.
    grid->deleteAllItems();
    EXPECT_EQ(grid->count(), 0);
    EXPECT_EQ(grid->listIndex(), -1);
    EXPECT_EQ(grid->height(), c.height);
  }
}

// The press alone moves the selection, and changed() waits for a release over the same icon.
// Pressing icon 1 and letting go over icon 2 therefore leaves 1 selected with no event. A header
// has an index but cannot be selected, so pressing it gives -1, as empty space does.
TEST_F(IconGrid, PressesSelectOnlyIconsAndReleaseOverThemRaisesChanged) {
  fillAndShow();
  Pointer pointer(grid);
  struct Case {
    const char* name;
    QPoint press, release;
    int32_t selected;
    int changes;
  };
  const std::vector<Case> cases = {
      {"press and release on an icon", centreOf(1), centreOf(1), 1, 1},
      {"release over another icon", centreOf(1), centreOf(2), 1, 0},
      {"a press on the header clears the selection", QPoint(50, 10), QPoint(50, 10), -1, 0},
      {"a press on empty space clears the selection", QPoint(190, 58), QPoint(190, 58), -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from icon 2 makes both a move to 1 and a clearing to -1 visible. The counters are
    // reset after this call, so they hold what the pointer caused.
    grid->listIndex(2);
    grid->changes = 0;
    grid->drags.clear();
    pointer.press(c.press);
    pointer.release(c.release);
    EXPECT_EQ(grid->listIndex(), c.selected);
    EXPECT_EQ(grid->changes, c.changes);
    // Going from icon 1 to icon 2 moves the pointer 76 points, more than the drag limit, so that
    // case makes no claim about drags.
    if (c.press == c.release) {
      EXPECT_TRUE(grid->drags.empty());
    }
  }
}

TEST_F(IconGrid, TheHitTestUsesWhereThePointerIsNotTheEvent) {
  fillAndShow();
  Pointer pointer(grid);
  // Puts the cursor over icon 2 while the event sent next carries a position over icon 1. The grid
  // has to believe the cursor, so 2 is selected.
  QCursor::setPos(grid->mapToGlobal(centreOf(2)));
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, pointer.inWindow(centreOf(1)));
  EXPECT_EQ(grid->listIndex(), 2);
  pointer.release(centreOf(2));
}

// The limit holds for each axis separately: (5, 5) is about 7 points away diagonally and still
// begins nothing, while 6 along one axis does. The sign does not matter, as the last case has y
// falling by 6.
TEST_F(IconGrid, ADragOfMoreThanFivePointsBeginsOnceInWindowCoordinates) {
  fillAndShow();
  Pointer pointer(grid);
  const QPoint start = centreOf(1);
  struct Case {
    const char* name;
    QPoint by;
    size_t drags;
  };
  for (const Case& c :
       {Case{"5 and 5 points", {5, 5}, 0}, Case{"6 points across", {6, 0}, 1}, Case{"6 points down", {0, -6}, 1}}) {
    SCOPED_TRACE(c.name);
    grid->drags.clear();
    pointer.press(start);
    pointer.drag(start + c.by);
    // Where the pointer stands last: two steps from the start when a drag is expected, otherwise
    // one. The release has to happen there.
    const QPoint end = c.drags ? start + c.by * 2 : start + c.by;
    if (c.drags) pointer.drag(end);  // a press begins one drag at most
    ASSERT_EQ(grid->drags.size(), c.drags);
    if (c.drags) {
      // The reported point is the one where the limit was passed, not where the press began.
      EXPECT_EQ(grid->drags[0], pointer.inWindow(start + c.by));
      // Works out the same point from the real cursor. For (6, 0) the cursor is now at start +
      // (12, 0), so taking off one step gives start + (6, 0). This must run before the release.
      EXPECT_EQ(grid->drags[0], QCursor::pos() - window.geometry().topLeft() - c.by);
    }
    pointer.release(end);
  }
}

TEST_F(IconGrid, DoubleClicksRaiseChangedAtEachClickAndDoubleClickOnce) {
  fillAndShow();
  Pointer pointer(grid);
  pointer.doubleClick(centreOf(1));
  // Both clicks of the pair end in a release over the icon, hence two changes for one double
  // click.
  EXPECT_EQ(grid->changes, 2);
  EXPECT_EQ(grid->doubleClicks, std::vector<int32_t>{1});
}

TEST_F(IconGrid, WithoutSelectionNothingIsSelectedOrDraggedYetDoubleClicksFire) {
  fillAndShow();
  // With selection off, even a move of 20 points begins no drag, yet a double click still reports
  // its index.
  grid->allowsSelection = false;
  Pointer pointer(grid);
  pointer.press(centreOf(1));
  pointer.drag(centreOf(1) + QPoint(20, 0));
  pointer.release(centreOf(1) + QPoint(20, 0));
  EXPECT_EQ(grid->listIndex(), -1);
  EXPECT_EQ(grid->changes, 0);
  EXPECT_TRUE(grid->drags.empty());
  pointer.doubleClick(centreOf(2));
  EXPECT_EQ(grid->doubleClicks, std::vector<int32_t>{2});
  EXPECT_EQ(grid->changes, 0);
}

TEST_F(IconGrid, ARightPressChangesAndClaimsNothing) {
  fillAndShow();
  // Selecting from code raises no changed(): the count is still 0 at the end, although nothing
  // resets it.
  grid->listIndex(2);
  Pointer pointer(grid);
  pointer.press(centreOf(1), Qt::RightButton);
  pointer.drag(centreOf(1) + QPoint(20, 0));
  pointer.release(centreOf(1) + QPoint(20, 0), Qt::RightButton);
  EXPECT_EQ(grid->listIndex(), 2);
  EXPECT_EQ(grid->changes, 0);
  EXPECT_TRUE(grid->drags.empty());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(IconGrid, AccessorsKeepTheSelectionAndRefuseBadIndexes) {
  fillAndShow(3);
  grid->listIndex(2);
  grid->selectViaTag(framework::String("no such tag"));
  EXPECT_EQ(grid->listIndex(), 2);
  grid->selectViaTag(framework::String("TAG3"));  // texts compare ignoring case
  EXPECT_EQ(grid->listIndex(), 3);

  // Taking the picture away reports index 1 once. The second call changes nothing and so must stay
  // silent.
  grid->itemIcon(1, nullptr);
  grid->itemIcon(1, nullptr);  // the picture is gone already: no event
  EXPECT_EQ(grid->iconChanges, std::vector<int32_t>{1});
  EXPECT_EQ(grid->itemIcon(1), nullptr);

  // Removing an item leaves the number of the selection as it is, even though the items behind the
  // removed one move down by one.
  grid->removeItem(1);
  EXPECT_EQ(grid->listIndex(), 3);
  EXPECT_EQ(grid->count(), 3);

  // The new item takes index 3, and no updateIconLayout() follows before its removal is tried.
  // That removal throws something other than the out-of-bounds exception and must leave the item
  // in place.
  grid->addIcon(nullptr, "", framework::String("late"));
  EXPECT_THROW(grid->removeItem(3), framework::KeyNotFoundException);
  EXPECT_EQ(grid->count(), 4);

  // Four items have indexes 0 to 3, so -1 and 4 are the nearest values outside on either side.
  for (int32_t bad : {-1, 4}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(grid->itemIcon(bad), framework::OutOfBoundsException);
    EXPECT_THROW(grid->itemTag(bad, framework::String("x")), framework::OutOfBoundsException);
    EXPECT_THROW(grid->itemCaption(bad), framework::OutOfBoundsException);
    EXPECT_THROW(grid->removeItem(bad), framework::OutOfBoundsException);
  }
  EXPECT_EQ(grid->count(), 4);
}

TEST_F(IconGrid, IconsAreAskedForLazilyAgainWhileNoneComesAndOnlyForPaintedCells) {
  grid->addHeader("Shapes");
  grid->addIcon(nullptr, "", framework::String("a"));
  grid->addIcon(nullptr, "", framework::String("b"));
  grid->updateIconLayout();
  EXPECT_TRUE(grid->iconRequests.empty()) << "layout makes no icon";
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // repaint() paints at once, without waiting for the event loop. This first one takes up what
  // showing the window left over, so that after the clearing the list holds the requests of
  // exactly one paint.
  grid->repaint();
  grid->iconRequests.clear();
  grid->repaint();
  EXPECT_EQ(grid->iconRequests, (std::vector<int32_t>{1, 2})) << "none answered: asked again";

  grid->iconRequests.clear();
  const framework::ui::RectPtr second = grid->cellOf(2);
  // Repaints the area of cell 2 alone, so icon 1 must not be asked for.
  grid->repaint(second->Left, second->Top, second->Width, second->Height);
  EXPECT_EQ(grid->iconRequests, std::vector<int32_t>{2});

  // From here on a request is answered with this picture. The next repaint fetches it for both
  // icons, and the one after that must find nothing to ask.
  grid->madeIcon = solidPicture(10, 10, Qt::green);
  grid->repaint();
  grid->iconRequests.clear();
  grid->repaint();
  EXPECT_TRUE(grid->iconRequests.empty()) << "a made icon is kept";
}

TEST_F(IconGrid, LooksRightWithSelectionHeaderAndShadow) {
  grid->setGeometry(0, 0, 300, 100);
  grid->addHeader("Shapes");
  grid->addIcon(solidPicture(40, 20, Qt::red), "", {});
  grid->addIcon(solidPicture(40, 20, Qt::green), "", {});
  grid->addIcon(solidPicture(40, 20, Qt::blue), "", {});
  grid->updateIconLayout();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  grid->listIndex(2);
  grid->useDropShadow = true;
  grid->grab().save("icon-grid.png");
  // Both images are taken with the same selection and items, so that they differ by the shadow
  // alone.
  const QImage shadowed = grid_fixtures::onWhite(grid);
  grid->useDropShadow = false;
  const QImage plain = grid_fixtures::onWhite(grid);

  // Cells (0|100|200, 20, 100, 76); pictures drawn 60 x 30 at (20, 43) in each.
  EXPECT_EQ(shadowed.pixelColor(110, 28), QColor(0, 128, 255)) << "the selection mark away from the icon";
  EXPECT_EQ(shadowed.pixelColor(50, 58), QColor(Qt::red));
  EXPECT_EQ(shadowed.pixelColor(150, 58), QColor(Qt::green));
  EXPECT_EQ(shadowed.pixelColor(250, 58), QColor(Qt::blue));
  EXPECT_EQ(shadowed.pixelColor(50, 30), QColor(Qt::white)) << "nothing between the cells";
  EXPECT_EQ(shadowed.pixelColor(250, 90), QColor(Qt::white));

  // Looks for the header's text in its row, 20 high. One pixel darker than grey 160 sets the flag
  // for its side, and the text has to begin at x = 14 or later.
  bool inkLeftOf14 = false, inkFrom14 = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x)
      if (qGray(plain.pixel(x, y)) < 160) (x < 14 ? inkLeftOf14 : inkFrom14) = true;
  EXPECT_FALSE(inkLeftOf14);
  EXPECT_TRUE(inkFrom14);

  // The picture covers rows 43 to 72, so 73 is the first row below it, where the shadow falls.
  EXPECT_LT(qGray(shadowed.pixel(50, 73)), qGray(plain.pixel(50, 73))) << "the row under an icon";
  EXPECT_EQ(plain.pixelColor(50, 73), QColor(Qt::white));
}

}  // namespace
