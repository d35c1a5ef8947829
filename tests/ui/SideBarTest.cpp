// As a user sees them: the clip-art panel and the Add panel as documents of
// a side-bar scroll view (alignment 1, a vertical scroll bar) in a
// framework window: clicking, dragging and double-clicking icons there,
// scrolling to the end and back, and a panel that grows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <vector>

#include "elements/elementKinds.h"
#include "images/imageElementKinds.h"
#include "images/imageRef.h"
#include "images/libraryTheme.h"
#include "platform/framework/ui/Window.h"
#include "tests/ui/GridFixtures.h"
#include "ui/AddListControl.h"
#include "ui/TQScrollView2015r21.h"
#include "ui/clipartListControl.h"

namespace {

// Steps of 37 degrees share no factor with 360, so the hue repeats only after 360 icons and
// neighbours differ clearly. Icon 10 has hue 370 % 360 = 10.
QColor colourOf(int i) { return QColor::fromHsv((i * 37) % 360, 220, 230).toRgb(); }

// Colours as the screen shows them: within a step of rounding.
::testing::AssertionResult near(QColor shown, QColor expected) {
  // Red, green and blue may each be off by 2: 228 passes for an expected 230, 227 does not.
  if (std::abs(shown.red() - expected.red()) <= 2 && std::abs(shown.green() - expected.green()) <= 2 &&
      std::abs(shown.blue() - expected.blue()) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << shown.name().toStdString() << " shown, " << expected.name().toStdString()
                                       << " expected";
}

// An image without a file: its preview is a single colour, so one pixel at the middle of a cell
// tells which image is drawn there. At size 86 the picture is 86 x 64.
class ColouredReference : public imageManagement::imageRef {
 public:
  explicit ColouredReference(QColor colour) : colour_(colour) {}
  Pixelbrae::PBPicturePtr previewIcon(int32_t size) override {
    return grid_fixtures::solidPicture(size, size * 3 / 4, colour_);
  }

 private:
  QColor colour_;
};

// Image i gets colour i. As the panel's list begins with the first image at index 0, an index can
// be checked against colourOf() directly.
imageManagement::libraryThemePtr themeOf(int images) {
  auto theme =
      std::make_shared<imageManagement::libraryTheme>(std::make_shared<jollipostTheme::theme>("THEME", "Test theme"));
  for (int i = 0; i < images; ++i) theme->item.push_back(std::make_shared<ColouredReference>(colourOf(i)));
  return theme;
}

// Records the panel's events. The overrides do not call the base class, so a drag is counted here
// without a real one starting.
class RecordingClipart : public clipartListControl {
 public:
  using clipartListControl::clipartListControl;
  int changes = 0;
  std::vector<int32_t> doubleClicks;
  int drags = 0;

 protected:
  void changed() override { ++changes; }
  using clipartListControl::DoubleClick;
  void DoubleClick(int32_t index) override { doubleClicks.push_back(index); }
  void beginDrag(int32_t, int32_t) override { ++drags; }
};

class SideBar : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(520, 320);
    sideBar = new TQScrollView2015r21(window.centralWidget());
    // Set before the window is shown, because the clip view is chosen when the control opens.
    sideBar->viewAlignment = 1;
    sideBar->setGeometry(10, 10, 300, 300);
    sideBar->drawsbackground(true);
    panel = new RecordingClipart(window.centralWidget());
    panel->iconSize = 86;
    panel->buffer = 4;
    panel->useDropShadow = true;
    panel->setGeometry(0, 0, 280, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The panel becomes the document once the side bar is open, and moves from the window into its
    // viewport.
    sideBar->document(static_cast<framework::ui::RectControl*>(panel));
  }
  // The owner's part: the panel as wide as the visible area, once the
  // scroll bar has come or gone.
  void fill(int images) {
    panel->updateList(themeOf(images));
    // Lets the scroll bar appear or vanish first. The viewport's width depends on it, and the new
    // width can change the number of columns, so the layout runs again afterwards.
    QApplication::processEvents();
    panel->setWidth(sideBar->viewport()->width());
    panel->updateIconLayout();
  }
  QPoint centreOf(int32_t index) const {
    const framework::ui::RectPtr cell = panel->cellOf(index);
    return QPoint(cell->Left + cell->Width / 2, cell->Top + cell->Height / 2);
  }
  // Reads the pixel from a picture of the whole window, so the scroll position and clipping count
  // as they do on screen. The icon must be in view for the answer to mean anything.
  QColor shownAt(int32_t index) {
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    return shot.pixelColor(panel->mapTo(&window, centreOf(index)));
  }
  // Judges by the middle of the cell, so an icon cut off at its edge can still count as in view.
  bool inView(int32_t index) const {
    const QPoint at = panel->mapTo(sideBar->viewport(), centreOf(index));
    return sideBar->viewport()->rect().contains(at);
  }

  framework::ui::Window window;
  TQScrollView2015r21* sideBar = nullptr;
  RecordingClipart* panel = nullptr;
};

TEST_F(SideBar, IconsAnswerThePointerInsideTheScrollView) {
  fill(40);
  grid_fixtures::Pointer pointer(panel);
  pointer.click(centreOf(4));
  EXPECT_EQ(panel->listIndex(), 4);
  EXPECT_EQ(panel->changes, 1);
  pointer.press(centreOf(1));
  // 6 points down is just past the limit of 5, so one drag begins.
  pointer.drag(centreOf(1) + QPoint(0, 6));
  pointer.release(centreOf(1) + QPoint(0, 6));
  EXPECT_EQ(panel->drags, 1);
  pointer.doubleClick(centreOf(2));
  EXPECT_EQ(panel->doubleClicks, std::vector<int32_t>{2});
  pointer.press(centreOf(0), Qt::RightButton);
  pointer.release(centreOf(0), Qt::RightButton);
  // The double click selected icon 2, and the right press on icon 0 must not change that.
  EXPECT_EQ(panel->listIndex(), 2);
}

TEST_F(SideBar, ScrollingToTheEndShowsTheLastRowAndBack) {
  fill(40);
  EXPECT_GT(panel->height(), sideBar->viewport()->height());
  // The range ends exactly where the bottom of the panel meets the bottom of the viewport, so the
  // last row can be reached with no empty space below it.
  EXPECT_EQ(sideBar->verticalScrollBar()->maximum(), panel->height() - sideBar->viewport()->height());
  EXPECT_TRUE(near(shownAt(0), colourOf(0)));

  sideBar->verticalScrollBar()->setValue(sideBar->verticalScrollBar()->maximum());
  EXPECT_TRUE(inView(39));
  EXPECT_FALSE(inView(0));
  EXPECT_TRUE(near(shownAt(39), colourOf(39)));
  window.grab().save("side-bar-clipart.png");

  // The panel itself asks to be scrolled here, and the side bar has to follow all the way to 0.
  panel->scrollToShowItem(0);
  EXPECT_EQ(sideBar->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(near(shownAt(0), colourOf(0)));
}

TEST_F(SideBar, AGrowingPanelScrollsToItsLastItem) {
  fill(12);
  EXPECT_TRUE(inView(0));
  // Replaces the list while the panel is already a document, so the scroll range must grow before
  // item 59 can be reached.
  fill(60);
  panel->scrollToShowItem(59);
  EXPECT_TRUE(inView(59));
  EXPECT_TRUE(near(shownAt(59), colourOf(59)));
}

TEST_F(SideBar, TheAddPanelInTheSideBar) {
  pageLayout::registerElementKinds();
  pageLayout::registerImageElementKinds();
  auto* add = new AddListControl(window.centralWidget());
  add->iconSize = 86;
  add->buffer = 4;
  add->setGeometry(0, 0, sideBar->viewport()->width(), 100);
  // Replaces the clip-art panel, which is still alive and must be hidden from now on.
  sideBar->document(static_cast<framework::ui::RectControl*>(add));
  add->generateIcons();
  // The same order as in fill(): let the scroll bar settle, take the viewport's width, lay out
  // again. The second round of events brings the scroll range up to date before it is checked.
  QApplication::processEvents();
  add->setWidth(sideBar->viewport()->width());
  add->updateIconLayout();
  QApplication::processEvents();
  EXPECT_FALSE(panel->isVisible()) << "the clip-art panel went back to its window";
  EXPECT_TRUE(add->isVisible());
  EXPECT_EQ(sideBar->verticalScrollBar()->maximum(), add->height() - sideBar->viewport()->height());
  window.grab().save("side-bar-add.png");
}

}  // namespace
