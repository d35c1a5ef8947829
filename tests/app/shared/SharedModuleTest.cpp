// The screen of a window: the middle of its top edge (x truncated) in a
// screen's available area, bounds included, the last such screen winning.
#include "app/shared/SharedModule.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/Window.h"

namespace {

// Poses made-up screens, places a window and checks the screen index that SharedModule::isOnScreen
// returns. The helper builds a screen whose available area equals its full area, and the second
// test narrows one by hand to tell the two apart. Index 0 is also the answer when no screen
// contains the point.
framework::ui::Screen screenAt(int32_t left, int32_t top, int32_t width, int32_t height) {
  framework::ui::Screen s;
  s.left = s.availableLeft = left;
  s.top = s.availableTop = top;
  s.width = s.availableWidth = width;
  s.height = s.availableHeight = height;
  return s;
}

}  // namespace

TEST(IsOnScreen, TheTopMiddleOfTheWindowPicksTheScreen) {
  framework::ui::PosedScreens pair({screenAt(0, 0, 1920, 1080), screenAt(1920, 0, 1280, 1024)});
  // The tested x is left + width / 2. 1520 + 400 = 1920 is the right bound of screen 0 and the
  // left bound of screen 1; 1919.5 must drop to 1919, since 1920 would match screen 1 too.
  const struct {
    const char* name;
    int32_t left, top, width;
    int32_t screen;
  } cases[] = {
      {"inside screen 0", 400, 100, 800, 0},
      {"inside screen 1", 2200, 300, 600, 1},
      {"x exactly 1920 is on both, the last wins", 1520, 0, 800, 1},
      {"outside every screen", 5000, 5000, 400, 0},
      {"above every screen", 400, -50, 400, 0},
      {"centre 1919.5 truncates to 1919", 1919, 10, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    framework::ui::Window window;
    window.setGeometry(c.left, c.top, c.width, 200);
    EXPECT_EQ(SharedModule::isOnScreen(&window), c.screen);
  }
}

TEST(IsOnScreen, TheAvailableAreaCountsNotTheFullScreen) {
  framework::ui::Screen withBar = screenAt(0, 0, 1024, 768);
  withBar.availableTop = 25;
  withBar.availableHeight = 743;
  framework::ui::PosedScreens posed({screenAt(-1024, 0, 1024, 768), withBar});
  framework::ui::Window window;
  window.setGeometry(100, 10, 200, 100);  // under the bar of screen 1
  // The point (200, 10) lies above y 25 and right of screen 0, which ends at x 0, so this 0 is the
  // fallback and not a match.
  EXPECT_EQ(SharedModule::isOnScreen(&window), 0);
  window.setGeometry(100, 25, 200, 100);
  EXPECT_EQ(SharedModule::isOnScreen(&window), 1);
  EXPECT_THROW(SharedModule::isOnScreen(nullptr), framework::NilObjectException);
}
