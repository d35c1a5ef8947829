// The canvas's double click and contextual menu, and the text area's open
// and close events and native scroll view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/TextArea.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSScrollView.h"
#include "tests/support/PopupMenus.h"

namespace {

// Writes each event down as its name and position in one list, so a test can check order and
// coordinates with a single comparison.
class MenuCanvas : public framework::ui::Canvas {
 public:
  std::vector<std::string> events;
  bool offersMenu = false;

 protected:
  bool MouseDown(int32_t x, int32_t y) override {
    // Both buttons arrive through this one method, and isContextualClick tells them apart while
    // the click is being handled.
    record(isContextualClick() ? "ContextualMouseDown" : "MouseDown", x, y);
    return true;
  }
  void MouseUp(int32_t x, int32_t y) override { record("MouseUp", x, y); }
  void DoubleClick(int32_t x, int32_t y) override { record("DoubleClick", x, y); }
  bool ConstructContextualMenu(framework::ui::MenuItem* base, int32_t x, int32_t y) override {
    record("ConstructContextualMenu", x, y);
    // The request is recorded before it is declined, so a test can tell a canvas that said no from
    // one that was never asked.
    if (!offersMenu) return false;
    auto* item = new framework::ui::MenuItem("Copy");
    // The action is recorded by this name and not by the caption, so choosing Copy is expected as
    // EditCopy.
    item->setName("EditCopy");
    base->append(item);
    return true;
  }
  bool ContextualMenuAction(framework::ui::MenuItem* item) override {
    events.push_back("ContextualMenuAction " + item->name());
    return true;
  }

 private:
  void record(const char* name, int32_t x, int32_t y) {
    events.push_back(std::string(name) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

class CanvasMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(200, 200);
    canvas = new MenuCanvas;
    // The parent widget now owns the canvas and deletes it with the window, so the fixture has no
    // delete of its own.
    canvas->setParent(window.centralWidget());
    canvas->setGeometry(0, 0, 100, 100);
    window.show();
    // The tests send mouse events to the native window handle, which is there only once the window
    // has been shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Events go to the window, so a point on the canvas is translated first; the canvas then reports
  // it in its own coordinates again, as 10,20 for QPoint(10, 20).
  QPoint inWindow(QPoint local) const { return canvas->mapTo(&window, local); }
  framework::ui::Window window;
  MenuCanvas* canvas = nullptr;
};

TEST_F(CanvasMenus, ADoubleClickComesAfterTheSecondPressesMouseDown) {
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, inWindow(QPoint(10, 20)));
  // The second press gives an ordinary MouseDown before its DoubleClick, so code that acts on
  // MouseDown runs twice in a double click.
  EXPECT_EQ(canvas->events, (std::vector<std::string>{"MouseDown 10,20", "MouseUp 10,20", "MouseDown 10,20",
                                                      "DoubleClick 10,20", "MouseUp 10,20"}));
}

TEST_F(CanvasMenus, ADeclinedMenuShowsNothing) {
  QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, inWindow(QPoint(30, 40)));
  EXPECT_EQ(canvas->events[0], "ContextualMouseDown 30,40");
  EXPECT_EQ(canvas->events[1], "ConstructContextualMenu 30,40");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(CanvasMenus, AnOfferedMenuShowsAndItsChoiceComesBack) {
  canvas->offersMenu = true;
  bool shown = false;
  // Has to be arranged before the click, because it applies to the next menu and the click below
  // is what opens that one.
  testing_support::chooseFirstItemOfNextMenu(shown);
  QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, inWindow(QPoint(30, 40)));
  QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, inWindow(QPoint(30, 40)));
  EXPECT_TRUE(shown);
  const std::vector<std::string> expected = {"ContextualMouseDown 30,40", "ConstructContextualMenu 30,40",
                                             "ContextualMenuAction EditCopy"};
  // Only the first three events are compared, so whatever the release adds after the choice does
  // not matter.
  EXPECT_EQ(std::vector<std::string>(canvas->events.begin(), canvas->events.begin() + 3), expected);
}

class EventArea : public framework::ui::TextArea {
 public:
  using TextArea::TextArea;
  std::vector<std::string> events;

 protected:
  void Open() override { events.push_back("Open"); }
  void Close() override { events.push_back("Close"); }
};

TEST(TextAreaEvents, OpenAtTheFirstShowAndCloseOnceWithItsWindow) {
  framework::ui::Window window;
  auto* area = new EventArea(window.centralWidget());
  window.show();
  // Hiding and showing the area again must not raise a second Open.
  area->hide();
  area->show();
  window.close();
  // The window has already closed the area, so this further request must add nothing to the list.
  area->raiseClose();
  EXPECT_EQ(area->events, (std::vector<std::string>{"Open", "Close"}));
}

TEST(TextAreaEvents, ItsNativeViewIsAScrollViewShowingItsText) {
  framework::ui::TextArea area;
  native::NSScrollView* view = area.scrollView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->className(), "NSScrollView");
  // The document view and the text view are one object, and its widget is the viewport of the text
  // area, so the native view describes the Qt control itself and not a copy.
  EXPECT_EQ(view->documentView(), view->textView());
  EXPECT_EQ(view->textView()->widget(), area.viewport());
  EXPECT_FALSE(view->showsForeignDocument());
}

}  // namespace
