// The framework's page panel.
#include "platform/framework/ui/PagePanel.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Label.h"

namespace {

TEST(PagePanel, ShowsOnePageAtATimeByIndex) {
  framework::ui::PagePanel panel(2);
  EXPECT_EQ(panel.pageCount(), 2);
  EXPECT_EQ(panel.value(), 0);
  // The label is a child of page 1, so whether it is visible tells which page is showing.
  auto* second = new framework::ui::Label("second", panel.page(1));
  panel.show();
  QApplication::processEvents();
  EXPECT_FALSE(second->isVisible());
  panel.setValue(1);
  EXPECT_EQ(panel.value(), 1);
  EXPECT_TRUE(second->isVisible());
  // Two pages have indexes 0 and 1. A refused index leaves the value at 1, as checked below.
  EXPECT_THROW(panel.setValue(2), framework::OutOfBoundsException);
  EXPECT_THROW(panel.page(-1), framework::OutOfBoundsException);
  EXPECT_EQ(panel.value(), 1);
  panel.appendPage();
  EXPECT_EQ(panel.pageCount(), 3);

  framework::ui::PagePanel empty;
  // With no pages there is nothing to show, and the value is -1 rather than 0.
  EXPECT_EQ(empty.value(), -1);
}

}  // namespace
