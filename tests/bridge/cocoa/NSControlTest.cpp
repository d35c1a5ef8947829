// Hosting a native control in a canvas: the class by name, the action
// through the run-time target class, the maps back from native objects,
// comparison by native address and closing.
#include "bridge/cocoa/NSControl.h"

#include <gtest/gtest.h>

#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/native/NSView.h"
#include "platform/runtime/Registry.h"

namespace {

// Named after the native class it hosts (NSClassName answers "").
class NSButton : public NSControl {};

// No native class has this name, so looking it up fails and the control stays without a native
// object. The tests use it for the empty case.
class NoSuchNativeControl : public NSControl {};

// Hosts the native colour well and counts its events.
class CountingControl : public NSControl {
 public:
  int actions = 0;
  int opens = 0;
  CountingControl() {
    // Installed in the constructor, before a test can call show, so the very first opening is
    // counted.
    setOpenHandler([this](NSControl&) { ++opens; });
  }

 protected:
  // CountingControl is not the name of a native class, so the class to host has to be given
  // explicitly.
  framework::String NSClassName() override { return "NSColorWell"; }
  void Action() override { ++actions; }
};

// Gives null when nothing is hosted or the hosted object is not a control, so tests assert on the
// result before using it.
native::NSControl* nativeOf(const NSControl& control) { return dynamic_cast<native::NSControl*>(control.id()); }

// The static maps are keyed by the object's address as an integer. A key can be looked up without
// touching the object, even after its release.
uintptr_t keyOf(const native::Object* object) { return reinterpret_cast<uintptr_t>(object); }

// With no class name given, the C++ class's own name picks the native class, which is why the
// subclass above must be called exactly NSButton. The native frame takes the canvas size, 80 by
// 24.
TEST(NSControlTest, AnEmptyClassNameHostsTheSubclasssOwnName) {
  NSButton button;
  button.resize(80, 24);
  button.show();
  ASSERT_NE(button.id(), nullptr);
  EXPECT_EQ(button.id()->className(), "NSButton");
  EXPECT_EQ(NSControl::FindByID(button.id()), &button);
  EXPECT_FALSE(button.IsFlipped());
  EXPECT_TRUE(button.autoresizesSubviews());
  EXPECT_NE(button.Cell(), nullptr);
  button.setStringValue("OK");
  EXPECT_EQ(button.StringValue(), "OK");
  button.setDoubleValue(2.5);
  EXPECT_EQ(button.doubleValue(), 2.5);
  framework::ui::RectPtr frame = button.Frame();
  EXPECT_EQ(frame->Width, 80);
  EXPECT_EQ(frame->Height, 24);
}

// Opening fails quietly: setters do nothing, getters answer empty, zero, false or null, and Frame
// still returns a rectangle, so its result can be read without a null check.
TEST(NSControlTest, AnUnknownClassHostsNothingAndAnswersNeutralValues) {
  NoSuchNativeControl control;
  int opens = 0;
  control.setOpenHandler([&](NSControl&) { ++opens; });
  control.resize(50, 20);
  control.show();
  EXPECT_EQ(control.id(), nullptr);
  EXPECT_EQ(opens, 0) << "no Open without a native control";
  control.setStringValue("ignored");
  control.setDoubleValue(4);
  control.setFrame(Mervane2015::NSMakeRect(1, 2, 3, 4));
  EXPECT_EQ(control.StringValue(), "");
  EXPECT_EQ(control.doubleValue(), 0);
  EXPECT_FALSE(control.IsFlipped());
  EXPECT_FALSE(control.autoresizesSubviews());
  EXPECT_EQ(control.Cell(), nullptr);
  EXPECT_EQ(control.Frame()->Width, 0);
  EXPECT_TRUE(control.findChildren<QWidget*>().isEmpty()) << "nothing was inserted";
}

TEST(NSControlTest, TheActionArrivesOnlyWhileTheCanvasIsVisible) {
  CountingControl control;
  control.show();
  ASSERT_NE(nativeOf(control), nullptr);
  EXPECT_EQ(control.opens, 1);
  // Fires the native action directly, without a mouse event. It travels through the run-time
  // target object to the Action override.
  nativeOf(control)->sendAction();
  EXPECT_EQ(control.actions, 1);
  control.setVisible(false);
  nativeOf(control)->sendAction();
  EXPECT_EQ(control.actions, 1) << "a hidden canvas swallows the action";
}

// The order is that of the native addresses: 0 for the same object, otherwise -1 or 1. Two
// wrappers without a control are equal, since both addresses are null, but a null argument always
// gives 1.
TEST(NSControlTest, WrappersCompareByNativeAddressAndNeverEqualNil) {
  CountingControl a;
  CountingControl b;
  NoSuchNativeControl emptyOne;
  NoSuchNativeControl emptyTwo;
  EXPECT_EQ(emptyOne.Operator_Compare(&emptyTwo), 0) << "both host the nil pointer";
  EXPECT_EQ(emptyOne.Operator_Compare(nullptr), 1) << "not even a wrapper without a control equals nil";
  a.show();
  b.show();
  EXPECT_EQ(a.Operator_Compare(&a), 0);
  EXPECT_EQ(a.Operator_Compare(nullptr), 1);
  // The allocator decides which control lies lower in memory, so the expected sign is worked out
  // at run time. Swapping the operands must flip it.
  const bool aFirst = keyOf(a.id()) < keyOf(b.id());
  EXPECT_EQ(a.Operator_Compare(&b), aFirst ? -1 : 1);
  EXPECT_EQ(b.Operator_Compare(&a), aFirst ? 1 : -1);
  EXPECT_EQ(static_cast<native::Object*>(a), a.id());
}

TEST(NSControlTest, ClosingForgetsTheControlAndALateSignalDoesNothing) {
  CountingControl control;
  int closes = 0;
  control.setCloseHandler([&](NSControl&) { ++closes; });
  control.show();
  // The hosted control and its target are fetched before closing, because id() is null afterwards
  // and the target is detached.
  native::NSControl* hosted = nativeOf(control);
  ASSERT_NE(hosted, nullptr);
  native::Object* target = hosted->target();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->className(), "NSControlTarget");
  EXPECT_EQ(NSControl::TargetMap().count(keyOf(target)), 1u);
  hosted->retain();  // the canvas's view keeps it anyway; kept for the late signal
  control.close();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(control.id(), nullptr);
  EXPECT_EQ(NSControl::FindByID(hosted), nullptr);
  EXPECT_EQ(NSControl::ControlMap().count(keyOf(hosted)), 0u);
  // The target may already be gone here, so its pointer serves only as a number for the lookup.
  EXPECT_EQ(NSControl::TargetMap().count(keyOf(target)), 0u);
  EXPECT_EQ(hosted->target(), nullptr) << "no action may reach the released target";
  hosted->sendAction();
  EXPECT_EQ(control.actions, 0);
  hosted->release();
}

// The handler may return a container of its own instead of the bare control. The container then
// becomes the direct child of the canvas's view, with the control inside it, and actions still
// arrive.
TEST(NSControlTest, ACreatedSubviewHoldsTheControlAndBothFollowTheCanvas) {
  CountingControl control;
  native::Object* container = nullptr;
  control.setCreateSubviewHandler([&](NSControl& c, const Mervane2015::TQRect64& frame) {
    container = tarnwell::initWithFrame("NSView", 0, 0, frame.size.width, frame.size.height);
    native::guardedSend(container, "addSubview:", {c.id()});
    return container;
  });
  control.resize(60, 30);
  control.show();
  ASSERT_NE(container, nullptr);
  auto* view = dynamic_cast<native::NSView*>(container);
  EXPECT_EQ(view->superview(), control.nativeView());
  // 18 is flexible width (2) plus flexible height (16). With this mask on both views, one canvas
  // resize from 60 by 30 to 90 by 50 passes through the container to the control.
  EXPECT_EQ(view->autoresizingMask(), 18);
  EXPECT_EQ(nativeOf(control)->autoresizingMask(), 18);
  nativeOf(control)->sendAction();
  EXPECT_EQ(control.actions, 1);
  control.resize(90, 50);
  EXPECT_EQ(view->frame().width, 90);
  EXPECT_EQ(view->frame().height, 50);
  EXPECT_EQ(control.Frame()->Width, 90);
  EXPECT_EQ(control.Frame()->Height, 50);
  container->release();  // the canvas's view keeps its own reference
}

// A class name can be registered only once, so later calls must answer the same record. In "v@:@"
// the last @ is the sender, matching the one colon in "action:".
TEST(NSControlTest, TheTargetClassIsMadeOncePerProcess) {
  native::ClassRecord* cls = NSControl::TargetClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(NSControl::TargetClass(), cls);
  EXPECT_EQ(native::classNamed("NSControlTarget"), cls);
  std::string types;
  EXPECT_TRUE(native::instanceMethodFor(cls, native::selectorNamed("action:"), &types));
  EXPECT_EQ(types, "v@:@");
}

}  // namespace
