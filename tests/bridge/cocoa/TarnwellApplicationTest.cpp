/*
 * Checks that the tarnwell application functions give the same answers as their Mervane2015
 * counterparts, and that arranging the windows in front leaves their order alone. Both tests build
 * a known front-to-back order by activating real windows one after another.
 */
#include "bridge/cocoa/tarnwellApplication.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/ui/WindowList.h"
#include "platform/native/NSApplication.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::Window;
using framework::ui::WindowList;

// Activation is completed by the window system through events, so this keeps processing them until
// Qt reports the window active. The result is false if that does not happen in time.
bool activate(Window& window) {
  window.show();
  window.activateWindow();
  return testing_support::processEventsUntil([&] { return QApplication::activeWindow() == &window; });
}

TEST(TarnwellApplication, ForwardersGiveTheIdentityModulesAnswers) {
  EXPECT_EQ(tarnwell::localizedAppName().toUTF8(), Mervane2015::localizedAppName().toUTF8());
  ASSERT_NE(tarnwell::sharedApplication(), nullptr);
  EXPECT_EQ(tarnwell::sharedApplication(), Mervane2015::sharedApplication());

  Window palette;
  palette.setFrameType(Window::FloatingFrame);
  ASSERT_TRUE(activate(palette));
  // A floating palette does not count as a document window, so with only the palette there is
  // nothing to return. Later the document is found although the palette is in front of it.
  EXPECT_EQ(tarnwell::firstDocWindow(), nullptr);
  Window document;
  ASSERT_TRUE(activate(document));
  ASSERT_TRUE(activate(palette));
  EXPECT_EQ(tarnwell::firstDocWindow(), &document);
  EXPECT_EQ(tarnwell::firstDocWindow(), Mervane2015::firstDocWindow());
}

TEST(TarnwellApplication, ArrangeInFrontKeepsTheWindowListOrder) {
  // What the framework application installs while it lives.
  native::setApplicationWindowOrder([] {
    std::vector<QWidget*> windows;
    for (Window* window : WindowList::windows()) windows.push_back(window);
    return windows;
  });
  Window back, middle, front;
  ASSERT_TRUE(activate(back));
  ASSERT_TRUE(activate(middle));
  ASSERT_TRUE(activate(front));
  const std::vector<Window*> before = WindowList::windows();
  ASSERT_EQ(before.front(), &front);

  tarnwell::arrangeInFront();
  // The condition is never true, so events run for the whole limit and a late reordering would
  // show up in the checks below.
  testing_support::processEventsUntil([] { return false; }, 200);

  EXPECT_EQ(WindowList::windows(), before);
  EXPECT_EQ(QApplication::activeWindow(), &front);
  // The hook is global, so it is removed before other tests run.
  native::setApplicationWindowOrder(nullptr);
}

}  // namespace
