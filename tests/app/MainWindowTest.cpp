// The main window's frame: the controls made in order with their values at
// creation, the open phase, the window's geometry and its derived display
// mode. Runs offscreen on the real controls, with a posed 1280 × 800 screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "bridge/cocoa/NSVisualEffectView.h"
#include "library/cardAndStyleManager.h"
#include "platform/framework/ui/Screens.h"
#include "print/cardprinter.h"
#include "share/TQSharingDelegate.h"
#include "ui/TQScrollView2015r21.h"
#include "ui/iconList2015r2.h"

namespace {

using mainWindow::mainSegments;

// Records the open events it receives, in order, and what existed when the
// toolbar opened.
class recordingWindow : public mainWindow::mainWindow {
 public:
  // Filled while create() builds the window, so the list is complete before the body of a test
  // starts.
  std::vector<std::string> opened;
  bool laterControlsMadeAtToolbarOpen = false;
  // Each icon grid's values as its Open handler found them.
  std::map<std::string, std::string> gridAtOpen;

  // Puts the values into one string, so that one comparison covers them all and a failure prints
  // them all. Transparency and erasing come last, which lets a test match only the first part.
  static std::string valuesOf(const iconList2015r2& g) {
    std::string text = "iconSize " + std::to_string(g.iconSize) + ", buffer " + std::to_string(g.buffer);
    text += ", topBuffer " + std::to_string(g.topBuffer) + ", minListHeight " + std::to_string(g.minListHeight);
    text += std::string(g.useDropShadow ? ", shadow" : ", no shadow") + (g.allowsSelection ? ", selects" : "");
    text += ", listIndex " + std::to_string(g.listIndex()) + (g.acceptFocus() ? ", focus" : ", no focus");
    return text + (g.transparent() ? ", transparent" : "") + (g.eraseBackground() ? ", erased" : "");
  }

 protected:
  // This and most of the handlers below only record and do not call the base, so the base
  // handlers' work is not done in this window and the controls keep the values they were created
  // with.
  void Open() override { opened.push_back("window"); }
  void toolie_Open(::mainWindow::mainWindowToolbar&) override {
    opened.push_back("toolie");
    // Asks for controls that come after the toolbar in the creation order, tbNewButton being the
    // very last. All three existing here shows that every control is made before the first Open is
    // raised.
    laterControlsMadeAtToolbarOpen = tbNewButton() && tbPrintAndShareButton() && tbPanelSwitcher();
  }
  void tbNavigationButton_Open(mainSegments&) override { opened.push_back("tbNavigationButton"); }
  void tbPageSelector_Open(mainSegments&) override { opened.push_back("tbPageSelector"); }
  void tbPanelSwitcher_Open(mainSegments&) override { opened.push_back("tbPanelSwitcher"); }
  void myTextEditor_Open(::mainWindow::mainTextEditor&) override { opened.push_back("myTextEditor"); }
  void AddShapePanel_Open(AddListControl& grid) override {
    opened.push_back("AddShapePanel");
    // Taken inside the handler, so the test sees the grid as it was at that moment and not after
    // later changes.
    gridAtOpen["AddShapePanel"] = valuesOf(grid);
  }
  void clipartCategory_Open(::mainWindow::mainPopup&) override { opened.push_back("clipartCategory"); }
  void clipartList_Open(clipartListControl& grid) override {
    opened.push_back("clipartList");
    gridAtOpen["clipartList"] = valuesOf(grid);
  }
  void tbPrintAndShareButton_Open(mainSegments&) override { opened.push_back("tbPrintAndShareButton"); }
  void tbNewButton_Open(mainSegments&) override { opened.push_back("tbNewButton"); }
  void NSVisualEffectView1_Open(NSVisualEffectView& view) override {
    // Records and then passes on to the base handler, unlike the others, so the view's material
    // can be checked after construction.
    opened.push_back("NSVisualEffectView1");
    ::mainWindow::mainWindow::NSVisualEffectView1_Open(view);
  }
};

class MainWindowTest : public ::testing::Test {
 protected:
  // Declared before the window and so constructed first and destroyed last: the window is created,
  // and lives its whole life, with the posed screen in place.
  framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  std::unique_ptr<recordingWindow> window{::mainWindow::mainWindow::create<recordingWindow>()};

  QWidget* content() const { return window->centralWidget(); }
};

TEST_F(MainWindowTest, ControlsAreMadeInOrderWithTheirCreationValues) {
  struct expected {
    const char* name;
    const char* parent;  // nullptr: the content area; "window": the toolbar area
    int32_t left, top, width, height;
    bool shown;
  };
  // Rows are in creation order. Negative positions park a control outside the visible content:
  // propsEditor starts at -327 and is 284 wide, so it ends at -43. The toolbar's row has -1 for
  // its geometry, meaning it is not checked.
  const std::vector<expected> table = {
      {"NSVisualEffectView1", nullptr, -15, -146, 100, 100, true},
      {"toolie", "window", -1, -1, -1, -1, true},
      {"tbNavigationButton", nullptr, 277, -146, 54, 24, true},
      {"tbPageSelector", nullptr, 429, -146, 240, 24, true},
      {"tbPanelSwitcher", nullptr, 696, -146, 195, 24, true},
      {"propsEditor", nullptr, -327, 0, 284, 600, true},
      {"cardShelf", nullptr, -279, -146, 100, 100, true},
      {"myEditor", nullptr, 0, 0, 723, 650, true},
      {"myTextEditor", "myEditor", 20, 20, 100, 100, false},
      {"AddShapePanel", nullptr, -327, 620, 284, 100, true},
      {"sideBar", nullptr, 724, -1, 300, 652, true},
      {"clipartPanel", nullptr, -327, 749, 284, 150, true},
      {"clipartCategory", "clipartPanel", 20, 7, 260, 20, true},
      {"clipartList", "clipartPanel", 0, 28, 284, 122, true},
      {"tbPrintAndShareButton", nullptr, 410, -208, 99, 24, true},
      {"myPrintOptions", nullptr, -96, -337, 422, 189, true},
      {"printableEditor", nullptr, 0, 677, 100, 100, true},
      {"tbNewButton", nullptr, 313, -85, 70, 24, false},
  };
  const std::vector<QWidget*>& made = window->controlsInCreationOrder();
  // Fatal, because the loop indexes both lists with the same i. A control added to the window
  // needs a row at its own place in the table.
  ASSERT_EQ(made.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const expected& e = table[i];
    SCOPED_TRACE(e.name);
    QWidget* control = made[i];
    EXPECT_EQ(control->objectName().toStdString(), e.name);
    // A lookup by name must lead to the same object as the creation list, not merely to one with
    // an equal name.
    EXPECT_EQ(dynamic_cast<QWidget*>(window->control(e.name)), control);
    // Three cases: no parent name means the content area, a control's name means that control, and
    // "window" leaves the parent unchecked.
    if (!e.parent) {
      EXPECT_EQ(control->parentWidget(), content());
    } else if (std::string(e.parent) != "window") {
      EXPECT_EQ(control->parentWidget()->objectName().toStdString(), e.parent);
    }
    // isHidden and not isVisible: the window has not been shown yet, so no child is visible, while
    // isHidden tells only whether the control itself was hidden.
    EXPECT_EQ(!control->isHidden(), e.shown);
    EXPECT_TRUE(control->isEnabled());
    if (e.width < 0) continue;
    // Segmented controls are sized to fit their segments.
    if (!dynamic_cast<mainSegments*>(control)) {
      EXPECT_EQ(control->size(), QSize(e.width, e.height));
    }
    EXPECT_EQ(control->pos(), QPoint(e.left, e.top));
  }
  EXPECT_NE(window->undoEngine(), nullptr);
  EXPECT_NE(window->sharingService(), nullptr);
  EXPECT_EQ(window->sharingService()->period(), 1000);
  const std::string grid =
      "iconSize 64, buffer 8, topBuffer 0, minListHeight 0, no shadow, selects, listIndex 0, no focus";
  EXPECT_EQ(window->gridAtOpen["AddShapePanel"], grid + ", transparent, erased");
  // rfind from position 0 with the result 0 is a "starts with" test, so whatever valuesOf adds
  // after "transparent" is left open for this grid. The message prints the full text on failure.
  EXPECT_EQ(window->gridAtOpen["clipartList"].rfind(grid + ", transparent", 0), 0u)
      << window->gridAtOpen["clipartList"];
  EXPECT_EQ(window->control("MYEDITOR"), window->control("myEditor")) << "names match ignoring case";
  EXPECT_EQ(window->control("noSuchControl"), nullptr);
  EXPECT_EQ(window->cardShelf()->nextInFocusChain(), window->myEditor()) << "tab order 8, then 10";
}

TEST_F(MainWindowTest, SegmentsAtCreation) {
  struct expected {
    const char* name;
    int32_t selectionStyle;
    std::vector<std::string> titles;
    std::vector<int32_t> widths;
    // Compared with the segment's index, so -1 matches no segment and the momentary controls are
    // expected to have nothing selected.
    int32_t selected;  // -1: none
  };
  const std::vector<expected> table = {
      {"tbNavigationButton", mainSegments::Momentary, {"", ""}, {27, 27}, -1},
      {"tbPageSelector", mainSegments::SelectOne, {"Front", "Left", "Right", "Back"}, {60, 60, 60, 60}, 0},
      {"tbPanelSwitcher", mainSegments::SelectOne, {"Add", "Clipart", "Edit"}, {65, 65, 65}, 0},
      {"tbPrintAndShareButton", mainSegments::Momentary, {"", "", ""}, {33, 33, 33}, -1},
      {"tbNewButton", mainSegments::Momentary, {"\xF0\x9F\x8C\x9F New"}, {70}, -1},
  };
  for (const expected& e : table) {
    SCOPED_TRACE(e.name);
    auto* control = dynamic_cast<mainSegments*>(window->control(e.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->selectionStyle(), e.selectionStyle);
    // Fatal, because the loop runs to the control's own count and indexes titles and widths with
    // it; one segment too many would read past their end.
    ASSERT_EQ(control->segmentCount(), int32_t(e.titles.size()));
    for (int32_t i = 0; i < control->segmentCount(); ++i) {
      EXPECT_EQ(control->item(i)->title(), e.titles[size_t(i)]);
      EXPECT_EQ(control->item(i)->width(), e.widths[size_t(i)]);
      EXPECT_EQ(control->item(i)->selected(), i == e.selected);
    }
  }
}

TEST_F(MainWindowTest, OpenPhaseRaisesControlsInCreationOrderThenTheWindowOnce) {
  // The same relative order as the creation table, without the controls that have no recording
  // handler in this class, such as propsEditor and cardShelf. The window's own Open comes after
  // all of them.
  const std::vector<std::string> order = {"NSVisualEffectView1",   "toolie",          "tbNavigationButton",
                                          "tbPageSelector",        "tbPanelSwitcher", "myTextEditor",
                                          "AddShapePanel",         "clipartCategory", "clipartList",
                                          "tbPrintAndShareButton", "tbNewButton",     "window"};
  EXPECT_EQ(window->opened, order);
  EXPECT_TRUE(window->laterControlsMadeAtToolbarOpen);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
  // The New button and the text editor are the two controls created hidden, so this is the first
  // time either of them is shown.
  window->tbNewButton()->show();
  window->myTextEditor()->show();
  EXPECT_EQ(window->opened, order) << "a first show raises no Open again";
}

TEST_F(MainWindowTest, WindowSettingsAndAfterConstruction) {
  EXPECT_EQ(window->title(), "Cards");
  window->show();
  // The toolbar and the content get their final places only when the window is really laid out on
  // the screen, so the geometry is read after this wait.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
  EXPECT_EQ(content()->size(), QSize(1024, 650));
  // QRect::bottom() is the last row inside the rectangle, so one more is the first row beneath the
  // toolbar.
  EXPECT_EQ(window->toolie()->geometry().bottom() + 1, content()->geometry().top()) << "the toolbar is above";
  EXPECT_EQ(window->height() - content()->geometry().top(), 650) << "650 under the toolbar, to the bottom edge";
  EXPECT_EQ(window->width(), 1024);
  // The mode matches the state at creation: the shelf is at its parked width of 100 and the
  // switcher's first segment, "Add", is selected.
  EXPECT_EQ(window->displayMode(), ::mainWindow::mainWindow::editorWithAdd);
  EXPECT_EQ(window->NSVisualEffectView1()->material(), 8);
  EXPECT_EQ(window->myEditor()->myCard(), nullptr);
  EXPECT_TRUE(window->myEditor()->host() == window.get());
}

TEST_F(MainWindowTest, ResizingKeepsTheEditorSideBarAndPrintViewAnchored) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
  // What the toolbar and any frame add to the content size, measured and not assumed, so that the
  // test can ask for a content area of exactly 800 by 500.
  const QSize around = window->size() - content()->size();
  window->resize(QSize(800, 500) + around);
  // A resize may take effect only after events have been handled, so the size is polled for up to
  // five seconds.
  QTRY_COMPARE_WITH_TIMEOUT(content()->size(), QSize(800, 500), 5000);
  // At creation the editor is 723 wide in a content area of 1024, which leaves 301 on its right.
  // At 800 that gives 800 - 301 = 499, and the height follows the content from 650 to 500.
  EXPECT_EQ(window->myEditor()->widget()->geometry(), QRect(0, 0, 499, 500));
  // The side bar keeps its width and stays on the right edge: 800 - 300 = 500. It reaches one
  // pixel past the content at top and bottom, so 652 at a height of 650 becomes 502 at 500.
  EXPECT_EQ(window->sideBar()->widget()->geometry(), QRect(500, -1, 300, 502));
  // Created at 677 under a content height of 650, which is 27 below the edge, so at a height of
  // 500 it belongs at 527. It moves but does not grow.
  EXPECT_EQ(window->printableEditor()->top(), 527) << "keeps its distance below the bottom edge";
  EXPECT_EQ(window->printableEditor()->height(), 100);

  // Asks for less than the window allows, so the window stops at its minimum size, which
  // corresponds to 600 by 400 of content.
  window->resize(QSize(300, 200) + around);
  QTRY_COMPARE_WITH_TIMEOUT(window->size(), window->minimumSize(), 5000);
  EXPECT_EQ(content()->size(), QSize(600, 400)) << "the least content size holds";
}

TEST_F(MainWindowTest, DisplayModeFollowsTheShelfAndThePanelSwitcher) {
  struct step {
    const char* name;
    int32_t shelfWidth;
    int32_t segment;
    int32_t mode;
  };
  // With the shelf at 100, its width at creation, the segment decides: 0, 1 and 2 give modes 1, 2
  // and 4. In the last step the shelf is as wide as the content and the mode is 0 although "Edit"
  // is still selected, so the shelf goes before the switcher.
  for (const step& s : std::vector<step>{{"parked, Add", 100, 0, 1},
                                         {"parked, Clipart", 100, 1, 2},
                                         {"parked, Edit", 100, 2, 4},
                                         {"shelf shown", 1024, 2, 0}}) {
    SCOPED_TRACE(s.name);
    // Only the width changes, not the position, and nothing sets a mode directly: displayMode
    // works it out from the two controls when asked.
    window->cardShelf()->setWidth(s.shelfWidth);
    window->tbPanelSwitcher()->item(s.segment)->setSelected(true);
    EXPECT_EQ(window->displayMode(), s.mode);
  }
}

}  // namespace
