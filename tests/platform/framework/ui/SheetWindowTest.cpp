// Sheet windows: placed under the middle of the parent's top edge before
// they show, shown window-modal without title-bar buttons and at a fixed
// size; other frame types show window-modal where they are.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/framework/ui/Window.h"

using framework::ui::Window;

TEST(SheetWindow, IsPlacedUnderTheMiddleOfTheParentsTopEdge) {
  Window parent;
  parent.setTitle("Birthday");
  parent.setGeometry(100, 80, 1000, 700);
  parent.show();

  Window sheet;
  sheet.setFrameType(Window::SheetFrame);
  sheet.resize(400, 300);
  sheet.placeWithin(&parent);
  EXPECT_FALSE(sheet.isVisible()) << "placing shows nothing";
  EXPECT_EQ(sheet.left(), 100 + (1000 - 400) / 2);
  EXPECT_EQ(sheet.top(), 80);

  sheet.resize(600, 350);  // grown after it was placed
  sheet.showWithin(&parent);
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_EQ(sheet.left(), 300);
  EXPECT_EQ(sheet.top(), 80);
  EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
  EXPECT_EQ(sheet.parentWidget(), &parent);
  EXPECT_FALSE(sheet.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(sheet.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(sheet.minimumSize(), sheet.maximumSize()) << "a sheet is not resizable";
  EXPECT_EQ(sheet.size(), QSize(600, 350));
  sheet.close();
}

TEST(SheetWindow, AnotherFrameTypeShowsModalWhereItIs) {
  Window parent;
  parent.setGeometry(100, 80, 1000, 700);
  parent.show();
  Window dialog;
  dialog.setFrameType(Window::MovableModalFrame);
  dialog.setGeometry(5, 6, 200, 100);
  dialog.showWithin(&parent);
  EXPECT_EQ(dialog.left(), 5);
  EXPECT_EQ(dialog.top(), 6);
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  dialog.close();

  Window alone;
  alone.setFrameType(Window::SheetFrame);
  alone.showWithin(nullptr);
  EXPECT_TRUE(alone.isVisible());
  EXPECT_EQ(alone.parentWidget(), nullptr);
  alone.close();
}
