// The screen list: the window system's screens by default, posed screens
// while a test poses them.
#include "platform/framework/ui/Screens.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

using framework::ui::PosedScreens;
using framework::ui::Screen;

namespace {

// Builds a screen whose available area is the whole screen less a menu bar at the top. A height of
// 1080 with a bar of 25 gives an available top of 25 and an available height of 1055. The index is
// left unset.
Screen screenAt(int32_t left, int32_t top, int32_t width, int32_t height, int32_t menuBar = 0) {
  Screen s;
  s.left = s.availableLeft = left;
  s.top = top;
  s.width = s.availableWidth = width;
  s.height = height;
  s.availableTop = top + menuBar;
  s.availableHeight = height - menuBar;
  return s;
}

}  // namespace

// Qt's offscreen platform poses one screen of 800 x 800 at the origin.
TEST(Screens, TheOffscreenPlatformHasOneScreenOf800By800) {
  ASSERT_EQ(framework::ui::screenCount(), 1);
  const Screen s = framework::ui::screen(0);
  EXPECT_EQ(s.index, 0);
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 800);
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.top, 0);
  EXPECT_LE(s.availableHeight, s.height);
  EXPECT_THROW(framework::ui::screen(1), framework::OutOfBoundsException);
  EXPECT_THROW(framework::ui::screen(-1), framework::OutOfBoundsException);
}

TEST(Screens, PosedScreensReplaceTheWindowSystemsAndNest) {
  {
    // The posed screens hold for as long as this object lives. The second starts at 1920, right
    // where the first ends.
    PosedScreens pair({screenAt(0, 0, 1920, 1080, 25), screenAt(1920, 0, 1280, 1024)});
    ASSERT_EQ(framework::ui::screenCount(), 2);
    const Screen second = framework::ui::screen(1);
    // screenAt sets no index, so the 1 comes from the screen's place in the list.
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.left, 1920);
    EXPECT_EQ(second.height, 1024);
    EXPECT_EQ(framework::ui::screen(0).availableTop, 25);
    EXPECT_EQ(framework::ui::screen(0).availableHeight, 1055);
    {
      // An empty list means no screens at all and does not fall back to the outer pair or to the
      // window system.
      PosedScreens none({});
      EXPECT_EQ(framework::ui::screenCount(), 0);
      EXPECT_TRUE(framework::ui::screens().empty());
      EXPECT_THROW(framework::ui::screen(0), framework::OutOfBoundsException);
    }
    // The end of the inner scope brings back the pair, and the end of the outer one brings back
    // the platform's single screen.
    EXPECT_EQ(framework::ui::screenCount(), 2);
  }
  EXPECT_EQ(framework::ui::screenCount(), 1);
  EXPECT_EQ(framework::ui::screen(0).width, 800);
}
