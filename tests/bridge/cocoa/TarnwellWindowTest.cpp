/*
 * Tests the window helpers of the bridge: the rule that fits a frame into the visible part of a
 * screen, autosaved frames, style bits, layers and the title bar. The rule is checked first as
 * plain arithmetic on rectangles, then through real windows, where a spy records the frame
 * messages sent. Frames are in Cocoa coordinates, which grow upwards. The re-entry flag and the
 * preferences stores are process-wide, so the tests that touch them reset them before they end.
 */
#include "bridge/cocoa/tarnwellWindow.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "MessageSpy.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/native/NSView.h"
#include "platform/native/NSWindow.h"
#include "tests/support/TestSupport.h"

using framework::ui::Rect;
using testing_support::MessageSpy;

TEST(ScreenFittingRule, FitsFramesAsTheEdgeRulesSay) {
  // Top holds the lower edge here, since the coordinates grow upwards: the area runs from 40 to
  // 740. A frame at 470 with height 300 ends at 770, 30 too high, and comes down to 440.
  const Rect visible(0, 40, 1000, 700);  // upper edge 740, right edge 1000
  // option turns on the treatment of frames that reach below the area. A resizable window then
  // keeps its upper edge and shrinks, 10 + 300 = 40 + 270; a fixed one moves up and is also fitted
  // sideways, with its left edge at most 1000 - 10 = 990.
  const struct {
    const char* name;
    Rect frame;
    bool option;
    bool resizable;
    Rect expected;
  } cases[] = {
      {"inside: unchanged", Rect(100, 100, 400, 300), false, true, Rect(100, 100, 400, 300)},
      {"30 above: moved down", Rect(100, 470, 400, 300), false, true, Rect(100, 440, 400, 300)},
      {"below, option off: unchanged", Rect(100, 10, 400, 300), false, true, Rect(100, 10, 400, 300)},
      {"below, resizable: shrinks", Rect(100, 10, 400, 300), true, true, Rect(100, 40, 400, 270)},
      {"below, fixed: moves up", Rect(100, 10, 400, 300), true, false, Rect(100, 40, 400, 300)},
      {"below, 5 left of the right edge", Rect(995, 10, 400, 300), true, false, Rect(990, 40, 400, 300)},
      {"below, exactly right edge - 10", Rect(990, 10, 400, 300), true, false, Rect(990, 40, 400, 300)},
      {"below, left of the area", Rect(-50, 10, 400, 300), true, false, Rect(0, 40, 400, 300)},
      {"below, wider than the area", Rect(0, 10, 1200, 300), true, false, Rect(0, 40, 1000, 300)},
      {"taller, above, option off", Rect(100, 100, 400, 800), false, true, Rect(100, -60, 400, 800)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect fitted = tarnwell::fittedFrame(c.frame, visible, c.option, c.resizable);
    EXPECT_EQ(fitted, c.expected) << fitted.Left << " " << fitted.Top << " " << fitted.Width << " " << fitted.Height;
  }
}

namespace {

// A shown framework window with its frame in Cocoa screen coordinates.
struct ShownWindow {
  framework::ui::Window window;
  ShownWindow() {
    window.resize(300, 200);
    window.show();
    // EXPECT and not ASSERT, because a failing ASSERT returns a value-less result from the
    // function, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  native::NSRect32 frame() { return static_cast<native::NSWindow*>(window.handle())->frame(); }
  void setFrame(native::NSRect32 r) { static_cast<native::NSWindow*>(window.handle())->setFrame(r); }
};

// Qt measures from the upper left corner, so its geometry is converted before it can be compared
// with window frames.
native::NSRect32 visibleFrame() {
  return native::cocoaScreenRect(QGuiApplication::primaryScreen()->availableGeometry());
}

}  // namespace

TEST(WindowHelpers, TheRuleSendsWholePointFramesOnlyWhenSomethingChanges) {
  ShownWindow shown;
  const native::NSRect32 visible = visibleFrame();
  // A lower edge 230 under the top of the area and a height of 200 leave 30 free; with 170, as
  // below, the upper edge lies 30 above the area.
  shown.setFrame(native::NSRect32{50, visible.y + visible.height - 230, 300, 200});  // fully inside
  // The spy records messages, and the direct setFrame calls of this test are not among them, so
  // the one entry expected below comes from constrainToScreen.
  MessageSpy spy("NSWindow", "setFrame:display:");
  tarnwell::constrainToScreen(&shown.window, false);
  EXPECT_TRUE(spy.calls.empty());

  shown.setFrame(native::NSRect32{50, visible.y + visible.height - 170, 300, 200});  // 30 above
  tarnwell::constrainToScreen(&shown.window, false);
  ASSERT_EQ(spy.calls.size(), 1u);
  EXPECT_EQ(MessageSpy::floats(spy.calls[0][0]), (std::vector<float>{50, visible.y + visible.height - 200, 300, 200}));
  EXPECT_FALSE(tarnwell::disableconstrain);

  // The flag is global, so it is cleared right after the call; left on, it would stop the fitting
  // in later tests.
  tarnwell::disableconstrain = true;
  shown.setFrame(native::NSRect32{50, visible.y + visible.height - 170, 300, 200});
  tarnwell::constrainToScreen(&shown.window, false);
  tarnwell::disableconstrain = false;
  EXPECT_EQ(spy.calls.size(), 1u) << "the re-entry guard changes nothing";
}

TEST(WindowHelpers, AutosavedFramesAreRestoredAndNamesAreHeldByOneWindow) {
  testing_support::TempDir config;
  // Sends the preferences to a folder of this test. Stores already loaded are then discarded, so
  // that they are read from there.
  testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
  corefoundation::discardPreferencesStores();
  const native::NSRect32 visible = visibleFrame();
  const native::NSRect32 kept{70, visible.y + 40, 320, 210};
  {
    ShownWindow first;
    first.setFrame(kept);
    EXPECT_TRUE(tarnwell::setFrameAutoSave(&first.window, "tarnwellTestWindow"));
    ShownWindow second;
    second.setFrame(native::NSRect32{50, visible.y + visible.height - 170, 300, 200});  // 30 above
    EXPECT_FALSE(tarnwell::setFrameAutoSave(&second.window, "tarnwellTestWindow"));
    EXPECT_EQ(second.frame().y + second.frame().height, visible.y + visible.height) << "still fitted";
  }
  // The block has destroyed the earlier windows, which frees the name while the saved frame stays.
  ShownWindow later;
  EXPECT_TRUE(tarnwell::setFrameAutoSave(&later.window, "tarnwellTestWindow"));
  EXPECT_EQ(later.frame().x, kept.x);
  EXPECT_EQ(later.frame().y, kept.y);
  EXPECT_EQ(later.frame().width, kept.width);
  // Drops the stores read from the temporary folder before that folder and the variable go.
  corefoundation::discardPreferencesStores();
}

TEST(WindowHelpers, StyleMaskContentViewLayersAndTheTitleBar) {
  ShownWindow shown;
  // 8 is 1 << 3, the style bit of a resizable window.
  EXPECT_TRUE(tarnwell::styleMask(&shown.window) & 8);
  shown.window.setResizeable(false);
  EXPECT_FALSE(tarnwell::styleMask(&shown.window) & 8);
  EXPECT_FALSE(tarnwell::isFullScreen(&shown.window));

  auto* content = reinterpret_cast<native::NSView*>(tarnwell::contentView(&shown.window));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->widget(), shown.window.centralWidget());
  tarnwell::setWantsLayer(&shown.window, true);
  EXPECT_TRUE(content->wantsLayer());

  auto* control = new framework::ui::ContainerControl(shown.window.centralWidget());
  tarnwell::setFrame(control->handle(), 5, 6, 40, 20);
  tarnwell::setWantsLayer(control, true);
  EXPECT_TRUE(static_cast<native::NSView*>(control->handle())->wantsLayer());
  tarnwell::lockToTitleBar(control);
  // Locking a second time must leave the control where it is, with its frame unchanged.
  tarnwell::lockToTitleBar(control);
  EXPECT_EQ(control->parentWidget(), &shown.window) << "the frame view is the top-level widget";
  EXPECT_EQ(*tarnwell::frameRect(control->handle()), Rect(5, 6, 40, 20));

  tarnwell::setTitleVisibility(&shown.window, 1);  // no such selector here: nothing
  tarnwell::setAnimationBehaviour(&shown.window, 5);
  EXPECT_EQ(static_cast<native::NSWindow*>(shown.window.handle())->animationBehavior, 5);
  tarnwell::setColorPanelShowsAlpha(true);
  EXPECT_THROW(tarnwell::styleMask(nullptr), framework::NilObjectException);
}
