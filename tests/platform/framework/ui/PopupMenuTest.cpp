// The framework's pop-up menu: its selection, Change, Open, row tags and
// disabled rows.
#include "platform/framework/ui/PopupMenu.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"

namespace {

// Counts Change and Open, so a test can check how often each was raised as well as the state that
// resulted.
class CountingPopup : public framework::ui::PopupMenu {
 public:
  int changes = 0;
  int opens = 0;

 protected:
  void Change() override { ++changes; }
  void Open() override { ++opens; }
};

TEST(PopupMenu, ChangeFollowsEveryMoveOfTheSelectionAndNothingElse) {
  // One way of touching the menu, with the selection and the number of Changes it must end with.
  // The three rows are already in the menu when act runs.
  struct changeCase {
    const char* name;
    std::function<void(CountingPopup&)> act;
    int32_t listIndex;
    int changes;
  };
  // Change counts moves and not calls: choosing row 1 twice gives 1, while choosing row 0 and then
  // none gives 2. Adding the first rows selects nothing, though a plain QComboBox would select the
  // first.
  const std::vector<changeCase> cases = {
      {"rows added to an empty menu", [](CountingPopup&) {}, -1, 0},
      {"code choosing a row", [](CountingPopup& m) { m.setListIndex(2); }, 2, 1},
      {"code choosing the row already selected",
       [](CountingPopup& m) {
         m.setListIndex(1);
         m.setListIndex(1);
       },
       1, 1},
      {"the user's pick",
       [](CountingPopup& m) {
         m.setListIndex(0);
         // Clears the Change raised by choosing row 0, so the one expected comes from the Down key
         // alone.
         m.changes = 0;
         m.setFocus();
         QTest::keyClick(&m, Qt::Key_Down);
       },
       1, 1},
      {"rows added to a menu with a selection",
       [](CountingPopup& m) {
         m.setListIndex(1);
         m.addRow("four");
       },
       1, 1},
      {"selecting none", [](CountingPopup& m) { m.setListIndex(0), m.setListIndex(-1); }, -1, 2},
  };
  for (const changeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CountingPopup menu;
    // Shown before it has rows, so Open is raised on an empty menu and adding rows later must not
    // raise it again.
    menu.show();
    for (const char* row : {"one", "two", "three"}) menu.addRow(row);
    c.act(menu);
    EXPECT_EQ(menu.listIndex(), c.listIndex);
    EXPECT_EQ(menu.changes, c.changes);
    EXPECT_EQ(menu.opens, 1);
  }
}

TEST(PopupMenu, OpenComesOnceAndRowsOutsideTheMenuRaise) {
  CountingPopup menu;
  EXPECT_EQ(menu.opens, 0);
  menu.show();
  menu.hide();
  // Showing the menu again after hiding it does not raise Open a second time.
  menu.show();
  EXPECT_EQ(menu.opens, 1);
  menu.addRow("only");
  // A row exists but none is selected, so the text is empty.
  EXPECT_EQ(menu.text(), "");
  EXPECT_THROW(menu.setListIndex(1), framework::OutOfBoundsException);
  // -1 is allowed and means no selection, so -2 is the first index refused on that side.
  EXPECT_THROW(menu.setListIndex(-2), framework::OutOfBoundsException);
  EXPECT_THROW(menu.rowTag(1), framework::OutOfBoundsException);
  EXPECT_THROW(menu.setRowEnabled(-1, false), framework::OutOfBoundsException);
  menu.setListIndex(0);
  EXPECT_EQ(menu.text(), "only");
}

TEST(PopupMenu, RowTagsStayWithTheirRowsAndADisabledRowIsKeptFromTheUser) {
  framework::ui::PopupMenu menu;
  for (const char* row : {"a", "b", "c"}) menu.addRow(row);
  menu.setRowTag(0, framework::Variant(10));
  menu.setRowTag(2, framework::Variant("third"));
  EXPECT_TRUE(menu.rowTag(1).isNull());
  // The tags are 10, none and "third". Removing row 0 moves the others up, so row 0 now has none
  // and row 1 has "third".
  menu.removeRow(0);
  EXPECT_TRUE(menu.rowTag(0).isNull());
  EXPECT_EQ(menu.rowTag(1).stringValue().toUTF8(), "third");
  menu.deleteAllRows();
  menu.addRow("fresh");
  // The new row takes index 0, which once held a tag, and must not inherit it.
  EXPECT_TRUE(menu.rowTag(0).isNull());

  menu.addRow("blocked");
  menu.setRowEnabled(1, false);
  EXPECT_FALSE(menu.rowEnabled(1));
  EXPECT_TRUE(menu.rowEnabled(0));
  menu.setListIndex(0);
  menu.show();
  menu.setFocus();
  // Row 1 is disabled and there is no row after it, so Down finds nowhere to go and the selection
  // stays on row 0.
  QTest::keyClick(&menu, Qt::Key_Down);
  EXPECT_EQ(menu.listIndex(), 0) << "the user passes over a disabled row";
  menu.setListIndex(1);
  EXPECT_EQ(menu.listIndex(), 1) << "code still selects it";
}

}  // namespace

TEST(PopupMenu, TheOpenListShowsItsWidestRowWholeHoweverNarrowTheButton) {
  struct widthCase {
    const char* name;
    int buttonWidth;
    int rowCount;  // beyond the visible rows, the list scrolls
  };
  const widthCase cases[] = {
      {"a narrow button", 80, 3},
      {"a narrow button with more rows than show at once", 80, 40},
      {"a button wider than its rows", 400, 3},
  };
  for (const widthCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(600, 400);
    auto* menu = new CountingPopup;
    // The window becomes the parent and deletes the menu when the round ends.
    menu->setParent(&window);
    menu->addRow("Choose");
    // Row 1 holds the widest text, much longer than "Choose" or "Row 2", so it sets the width the
    // list needs.
    for (int i = 1; i < c.rowCount; ++i) menu->addRow(i == 1 ? "From a file..." : "Row " + std::to_string(i));
    menu->setGeometry(10, 10, c.buttonWidth, 24);
    window.show();
    menu->showPopup();
    QAbstractItemView* list = menu->view();
    const int rowWidth = list->sizeHintForColumn(0);
    // The viewport is measured rather than the whole list, because with 40 rows a scroll bar can
    // take part of the list's width and cut the text.
    EXPECT_GE(list->viewport()->width(), rowWidth) << "the widest row is not cut";
    EXPECT_GE(list->width(), c.buttonWidth) << "never narrower than the button";
    menu->hidePopup();
  }
}

// The icon is 48 wide, so a button of 60 has no room for a row's text beside it, while one of 200
// has. Without icons the text stays even at 60, since dropping it would leave the face empty.
TEST(PopupMenu, AButtonTooNarrowForItsRowsIconAndTextShowsTheIconAlone) {
  QImage sample(48, 16, QImage::Format_ARGB32_Premultiplied);
  sample.fill(Qt::black);
  struct faceCase {
    const char* name;
    int buttonWidth;
    bool withIcon;
    bool showsText;
  };
  const faceCase cases[] = {
      {"a narrow button with row icons", 60, true, false},
      {"a wide button with row icons", 200, true, true},
      {"a narrow button without icons", 60, false, true},
  };
  for (const faceCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    auto* menu = new CountingPopup;
    menu->setParent(&window);
    for (const char* row : {"Solid", "Dotts", "Dashes"}) menu->addRow(row);
    if (c.withIcon) {
      for (int row = 0; row < 3; ++row) menu->setItemIcon(row, QIcon(QPixmap::fromImage(sample)));
      menu->setIconSize(QSize(48, 16));
    }
    menu->setGeometry(10, 10, c.buttonWidth, 20);
    menu->setListIndex(1);
    window.show();
    // The style option describes what the face shows, so the test can read the text and icon from
    // it without examining pixels.
    const QStyleOptionComboBox face = menu->faceOption();
    EXPECT_EQ(face.currentText.isEmpty(), !c.showsText);
    if (c.withIcon) {
      // Asks the style for the space it leaves between the frame and the arrow. The icon must fit
      // in that, not just in the button's full width.
      const QRect label = menu->style()->subControlRect(QStyle::CC_ComboBox, &face, QStyle::SC_ComboBoxEditField, menu);
      EXPECT_LE(face.iconSize.width(), label.width()) << "the icon fits the face";
      EXPECT_FALSE(face.currentIcon.isNull());
    }
    EXPECT_FALSE(menu->grab().isNull());  // paints
  }
}
