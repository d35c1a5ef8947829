/*
 * Checks that the window list holds the windows that were shown and not yet closed or destroyed,
 * with the last activated one first. The list is shared by the whole program, so the windows of
 * one test must be gone before the next one counts. Activation and closing are followed by a run
 * of the event loop before the list is read.
 */
#include "platform/framework/ui/WindowList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "tests/support/TestSupport.h"

using framework::ui::Window;
using framework::ui::WindowList;

namespace {

void activate(Window& window) {
  window.activateWindow();
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return QApplication::activeWindow() == &window; }));
  // The list is waited for separately from Qt's active window, as the tests read the order from
  // the list.
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return WindowList::window(0) == &window; }));
}

// Refuses each close, so close() leaves it open.
class StubbornWindow : public Window {
 protected:
  bool CancelClose() override { return true; }
};

}  // namespace

TEST(WindowList, FollowsOpeningActivationClosingAndDestruction) {
  EXPECT_EQ(WindowList::count(), 0);
  auto first = std::make_unique<Window>();
  auto second = std::make_unique<Window>();
  auto third = std::make_unique<Window>();
  EXPECT_EQ(WindowList::count(), 0);  // not open before it is shown
  EXPECT_EQ(first->frameType(), Window::DocumentFrame);

  // Activation reaches a shown window only with the next events: until then
  // the windows are listed in opening order.
  for (Window* w : {first.get(), second.get(), third.get()}) w->show();
  EXPECT_EQ(WindowList::windows(), (std::vector<Window*>{first.get(), second.get(), third.get()}));

  activate(*third);
  // The latest activation goes to the front: first, then third, and second, which was not
  // activated, comes last.
  activate(*first);
  EXPECT_EQ(WindowList::windows(), (std::vector<Window*>{first.get(), third.get(), second.get()}));
  EXPECT_EQ(WindowList::window(3), nullptr);
  EXPECT_EQ(WindowList::window(-1), nullptr);

  first->close();
  QApplication::processEvents();
  EXPECT_EQ(WindowList::windows(), (std::vector<Window*>{third.get(), second.get()}));
  first.reset();

  second->hide();  // hidden, not closed: still listed
  EXPECT_EQ(WindowList::count(), 2);
  // Destroyed while still open: it leaves the list without a close.
  third.reset();
  EXPECT_EQ(WindowList::windows(), std::vector<Window*>{second.get()});
}

TEST(WindowList, ACancelledCloseKeepsTheWindowListed) {
  StubbornWindow window;
  window.show();
  window.close();
  QApplication::processEvents();
  // Hidden as well, so its place in the list cannot come from being visible.
  window.hide();
  EXPECT_EQ(WindowList::windows(), std::vector<Window*>{&window});
}
