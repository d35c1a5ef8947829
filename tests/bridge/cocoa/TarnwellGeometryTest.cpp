/*
 * Checks the bridge's geometry: the 32-bit float point, size and rectangle structures with their
 * byte forms and conversions, and the calls that size, move, scroll and query native views.
 * Framework controls hold whole numbers while native views keep fractions, so many tests read the
 * same change from both sides. Callers count y from the top and the native view from the bottom,
 * so rectangles and mouse positions are flipped on the way. MessageSpy records the arguments that
 * actually reach the view.
 */
#include "bridge/cocoa/tarnwellGeometry.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "MessageSpy.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSView.h"

using testing_support::MessageSpy;

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(char(v));
  return out;
}

}  // namespace

TEST(TarnwellStructures, ByteFormsAreLittleEndianAndReverseEachFieldWithTheFlagFalse) {
  // The fields x, y, width and height take four bytes each, so the height starts at byte 12.
  tarnwell::TWRect32 rect{{1.0f, 2.0f}, {3.0f, -4.0f}};
  const std::string little = rect.StringValue(true);
  ASSERT_EQ(little.size(), 16u);
  EXPECT_EQ(little.substr(0, 4), bytes({0x00, 0x00, 0x80, 0x3F}));   // 1.0f
  EXPECT_EQ(little.substr(12, 4), bytes({0x00, 0x00, 0x80, 0xC0}));  // -4.0f
  const std::string big = rect.StringValue(false);
  EXPECT_EQ(big.substr(0, 4), bytes({0x3F, 0x80, 0x00, 0x00}));
  // Only the bytes inside a field are reversed, not the order of the fields: the height is still
  // found at byte 12.
  EXPECT_EQ(big.substr(12, 4), bytes({0xC0, 0x80, 0x00, 0x00}));
  EXPECT_EQ(rect.origin.x, 1.0f) << "reading the reversed form leaves the structure alone";

  tarnwell::TWRect32 back;
  back.setStringValue(false, big);
  EXPECT_EQ(back.StringValue(true), little);

  tarnwell::TWPoint32 point{0.5f, 8.0f};
  EXPECT_EQ(point.StringValue(true).size(), 8u);
  tarnwell::TWPoint32 pointBack;
  pointBack.setStringValue(false, point.StringValue(false));
  EXPECT_EQ(pointBack.x, 0.5f);
  EXPECT_EQ(pointBack.y, 8.0f);
  tarnwell::TWSize32 size{7.0f, 9.0f};
  tarnwell::TWSize32 sizeBack;
  sizeBack.setStringValue(true, size.StringValue(true));
  EXPECT_EQ(sizeBack.height, 9.0f);
  // Five bytes are fewer than the eight a size needs, and the setter refuses them instead of
  // filling part of the structure.
  EXPECT_THROW(sizeBack.setStringValue(true, "short"), framework::OutOfBoundsException);
}

TEST(TarnwellStructures, MakersNarrowToTheNearestFloatAndConvertersTruncate) {
  const tarnwell::TWRect32 r = tarnwell::rectOf(tarnwell::TWMakeRect(0.1, 0, 100, 5));
  EXPECT_EQ(r.origin.x, 0.1f);
  const framework::Variant value = tarnwell::TWMakeRect(-2.7, 3.9, 10.5, 20.99);
  EXPECT_EQ(value.structureValue().typeName, "tarnwell.TWRect32");
  const auto whole = tarnwell::VelaRect(value);
  // Conversion drops the fraction towards zero rather than rounding down: -2.7 becomes -2, not -3,
  // and 20.99 becomes 20.
  EXPECT_EQ(*whole, framework::ui::Rect(-2, 3, 10, 20));
  EXPECT_EQ(tarnwell::VelaSize(tarnwell::TWMakeSize(10.5, 7.9))->Width, 10);
  EXPECT_EQ(tarnwell::VelaPoint(tarnwell::TWMakePoint(1.9, -1.9))->Y, -1);
  EXPECT_EQ(*tarnwell::VelaRect(tarnwell::TWMakeRect(std::make_shared<framework::ui::Rect>(1, 2, 3, 4))),
            framework::ui::Rect(1, 2, 3, 4));
}

TEST(TarnwellStructures, ConvertersRefuseOtherStructures) {
  EXPECT_THROW(tarnwell::VelaRect(tarnwell::TWMakeSize(1, 2)), framework::TypeMismatchException);
  // A rectangle made by the Mervane2015 module is refused too; having the form of a rectangle is
  // not enough.
  EXPECT_THROW(tarnwell::VelaRect(Mervane2015::safeRect(Mervane2015::NSMakeRect(0, 0, 1, 1))),
               framework::TypeMismatchException);
  EXPECT_THROW(tarnwell::VelaSize(tarnwell::TWMakePoint(1, 2)), framework::TypeMismatchException);
  EXPECT_THROW(tarnwell::VelaPoint(framework::Variant(3)), framework::TypeMismatchException);
  EXPECT_THROW(tarnwell::TWMakeRect(framework::ui::RectPtr()), framework::NilObjectException);
}

TEST(TarnwellViews, SetSizeAssignsOnlyWhatDiffersAndGivesTheViewTheExactSize) {
  framework::ui::ContainerControl control;
  control.resize(120, 40);
  // The spy starts after the first resize, so it counts only the messages sent by setSize.
  MessageSpy spy("NSView", "setFrameSize:");
  tarnwell::setSize(&control, 120.5, 40);
  // The control can hold only 120 of the 120.5, so its size does not change, yet the view must
  // still be sent the exact value.
  EXPECT_EQ(control.width(), 120);
  EXPECT_EQ(control.height(), 40);
  ASSERT_EQ(spy.calls.size(), 1u);
  EXPECT_EQ(MessageSpy::floats(spy.calls[0][0]), (std::vector<float>{120.5f, 40.0f}));
  const auto frame = static_cast<native::NSView*>(control.handle())->frame();
  EXPECT_EQ(frame.width, 120.5f) << "the native view keeps the fraction";

  tarnwell::setSize(&control, 120, 40);
  // This call has nothing to change on the control, but it is what brings the view back from 120.5
  // to 120.
  EXPECT_EQ(spy.calls.size(), 2u) << "the own size still reaches the view";
  EXPECT_EQ(control.width(), 120);
}

TEST(TarnwellViews, SetOriginMovesTheControlAndKeepsTheExactOrigin) {
  framework::ui::ContainerControl parent;
  auto* control = new framework::ui::ContainerControl(&parent);
  control->resize(10, 10);
  tarnwell::setOrigin(control, 5.75, 6.25);
  EXPECT_EQ(control->left(), 5);
  EXPECT_EQ(control->top(), 6);
  EXPECT_EQ(static_cast<native::NSView*>(control->handle())->frame().x, 5.75f);
  // frameRect cuts the fractions off again, so it reports 5 and 6 although the view holds 5.75 and
  // 6.25. The bounds start at zero wherever the control is.
  EXPECT_EQ(*tarnwell::frameRect(control->handle()), framework::ui::Rect(5, 6, 10, 10));
  EXPECT_EQ(*tarnwell::boundsRect(control), framework::ui::Rect(0, 0, 10, 10));
}

TEST(TarnwellViews, RectanglesFromTheTopLeftAreFlippedForTheView) {
  QScrollArea area;
  area.resize(100, 100);
  auto* content = new framework::ui::ContainerControl();
  content->resize(80, 400);
  area.setWidget(content);
  area.show();
  auto* canvasParent = new framework::ui::ContainerControl(content);
  // The parent begins 150 down in the content, so the requested strip covers 160 to 190 there,
  // outside the first 100 that the scroll area shows.
  canvasParent->setGeometry(0, 150, 80, 200);

  MessageSpy spy("NSView", "scrollRectToVisible:");
  EXPECT_TRUE(tarnwell::scrollRectToVisible(canvasParent, 0, 10, 50, 30)) << "the area had to scroll";
  ASSERT_EQ(spy.calls.size(), 1u);
  // The flip is the view's height minus the rectangle's bottom edge: 200 - (10 + 30) = 160. The
  // canvas further down is also 200 high, so it expects the same numbers.
  EXPECT_EQ(MessageSpy::floats(spy.calls[0][0]), (std::vector<float>{0, 160, 50, 30}));
  EXPECT_GT(area.verticalScrollBar()->value(), 0);
  EXPECT_FALSE(tarnwell::scrollRectToVisible(canvasParent, 0, 10, 50, 30)) << "already in view";

  framework::ui::Canvas canvas;
  canvas.resize(50, 200);
  MessageSpy needs("NSView", "needsToDrawRect:");
  EXPECT_FALSE(tarnwell::needsToDrawRect(&canvas, 0, 10, 50, 30)) << "no paint event runs";
  ASSERT_EQ(needs.calls.size(), 1u);
  EXPECT_EQ(MessageSpy::floats(needs.calls[0][0]), (std::vector<float>{0, 160, 50, 30}));
}

TEST(TarnwellViews, MousePositionCountsFromTheTopWithFlip) {
  framework::ui::Window window;
  window.resize(300, 300);
  auto* control = new framework::ui::ContainerControl(window.centralWidget());
  control->setGeometry(0, 0, 100, 300);
  window.show();
  // The control's global position is dependable only once the window is on screen, and the cursor
  // is placed by it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCursor::setPos(control->mapToGlobal(QPoint(10, 20)));  // 280 above the bottom
  EXPECT_EQ(tarnwell::currentMousePosition(control, true)->Y, 20);
  // Without the flip, y counts from the bottom of the 300 high control: 300 - 20 = 280. The x
  // value is the same either way.
  EXPECT_EQ(tarnwell::currentMousePosition(control, false)->Y, 280);
  EXPECT_EQ(tarnwell::currentMousePosition(control, false)->X, 10);
}

TEST(TarnwellViews, ViewsByClassNameAndNilViews) {
  EXPECT_EQ(tarnwell::initWithFrame("NoSuchViewClass", 0, 0, 10, 10), nullptr);
  native::Object* view = tarnwell::initWithFrame("NSView", 1, 2, 30.5, 40);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(static_cast<native::NSView*>(view)->frame().width, 30.5f);
  EXPECT_TRUE(tarnwell::respondsToSelector(view, "setFrame:"));
  EXPECT_FALSE(tarnwell::respondsToSelector(view, "cell"));
  // The caller holds the view that initWithFrame returned and has to release it.
  view->release();

  // Nil native objects behave as in Objective-C messaging: queries answer false or an empty
  // rectangle, and nothing is raised. A nil framework control, by contrast, raises
  // NilObjectException.
  EXPECT_FALSE(tarnwell::respondsToSelector(nullptr, "frame"));
  EXPECT_FALSE(tarnwell::scrollRectToVisible(static_cast<native::Object*>(nullptr), 0, 0, 1, 1));
  EXPECT_EQ(*tarnwell::frameRect(nullptr), framework::ui::Rect());
  EXPECT_EQ(*tarnwell::boundsRect(static_cast<native::Object*>(nullptr)), framework::ui::Rect());
  // These two calls have no result to compare; the test passes if they return without raising.
  tarnwell::setFrame(static_cast<native::Object*>(nullptr), 0, 0, 1, 1);
  tarnwell::setFrame(intptr_t(0), std::make_shared<framework::ui::Rect>(0, 0, 1, 1));
  EXPECT_THROW(tarnwell::setSize(static_cast<framework::ui::RectControl*>(nullptr), 1, 1),
               framework::NilObjectException);
}
