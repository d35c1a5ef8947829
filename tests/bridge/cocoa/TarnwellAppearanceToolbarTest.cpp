/*
 * Checks the bridge's vibrancy, toolbar item and control style helpers by calling a tarnwell
 * function and then reading the native view, item or cell behind the framework control. The
 * answers about NSVisualEffectView are looked up once and kept, so a test that needs the class
 * defines it inside testing_support::runInChild and reports through the returned int: 0 for
 * success, any other number for the step that failed. The other tests run without that class and
 * so see the behaviour of a system that has no effect views. ToolbarWindow supplies a shown window
 * with three toolbar items, two of them sharing a name.
 */
#include <gtest/gtest.h>
#include <QTest>
#include <QToolButton>

#include "MessageSpy.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "bridge/cocoa/tarnwellToolbar.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSToolbar.h"
#include "tests/support/TestSupport.h"

using testing_support::MessageSpy;

// The order in the child matters. The first question must come before the class is defined, so
// that false is what gets kept; isTraditionalAqua() must not be asked until afterwards, so that
// its own first lookup finds the class and answers false.
TEST(Vibrancy, EachAnswerLooksTheClassUpOnceAndKeepsIt) {
  const int code = testing_support::runInChild([] {
    if (tarnwell::vibrancyAvailable()) return 1;
    native::defineClass("NSVisualEffectView", "NSView");
    if (tarnwell::vibrancyAvailable()) return 2;  // cached: still false
    if (tarnwell::isTraditionalAqua()) return 3;  // its own cache, asked now
    return 0;
  });
  EXPECT_EQ(code, 0);
  // The class defined in the child does not exist here, so the same question gets the opposite
  // answer.
  EXPECT_TRUE(tarnwell::isTraditionalAqua());
  EXPECT_TRUE(tarnwell::isElCapitanOrNewer());
}

// With no effect class, makeVibrant returns null but has already switched the content view to
// layer backing. Naming an appearance that cannot be found is no error either: the window's
// appearance name stays empty. Only the nil window raises.
TEST(Vibrancy, WithoutEffectViewsOnlyTheLayerBackingIsTurnedOn) {
  framework::ui::Window window;
  EXPECT_EQ(tarnwell::makeVibrant(&window, 8, false), nullptr);
  auto* content = reinterpret_cast<native::NSView*>(tarnwell::contentView(&window));
  EXPECT_TRUE(content->wantsLayer());
  EXPECT_EQ(tarnwell::appearanceNamed("NSAppearanceNameVibrantLight"), nullptr);
  tarnwell::setAppearance(&window, "NSAppearanceNameVibrantLight");
  EXPECT_EQ(tarnwell::appearance(&window).toUTF8(), "");
  EXPECT_EQ(tarnwell::NSAppearance(window.handle()), nullptr);
  EXPECT_THROW(tarnwell::makeVibrant(nullptr, 1, true), framework::NilObjectException);
}

namespace {

// A window with a toolbar of named items.
struct ToolbarWindow {
  framework::ui::Window window;
  framework::ui::Toolbar* toolbar = new framework::ui::Toolbar();
  // "navButton" is added twice on purpose, so that a lookup by name has two candidates. The
  // exposure check is an EXPECT because the fatal ASSERT macros return from the function and
  // cannot be used in a constructor.
  ToolbarWindow() {
    window.addToolBar(toolbar);
    toolbar->addItem("newButton", "New");
    toolbar->addItem("navButton", "Back");
    toolbar->addItem("navButton", "Again");
    window.resize(500, 300);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Indexes count from 0 in the order the items were added: 0 is New, 1 is Back and 2 is Again.
  native::NSToolbarItem* item(int index) { return native::NSToolbarItem::of(toolbar->item(index), toolbar); }
};

}  // namespace

// The name is matched without regard to case, so "NAVBUTTON" finds the item at index 1. The
// control's own 64 by 24 becomes the item's minimum and maximum size, and the control itself ends
// up as a child of the toolbar.
TEST(ToolbarItemControls, TheFirstItemOfTheNameTakesTheControlAtItsSize) {
  ToolbarWindow shown;
  auto* control = new framework::ui::SegmentedControl(shown.window.centralWidget());
  control->addSegment("<");
  control->addSegment(">");
  control->setGeometry(0, 0, 64, 24);
  // Both locks are switched on first so that the later false checks prove setItemControl clears
  // them.
  control->setLockRight(true);
  control->setLockBottom(true);
  tarnwell::setItemControl(shown.toolbar, "NAVBUTTON", control);
  EXPECT_EQ(shown.item(1)->view(), control->handle());
  EXPECT_EQ(shown.item(2)->view(), nullptr) << "only the first of two same-named items";
  EXPECT_EQ(shown.item(1)->minSize.width, 64);
  EXPECT_EQ(shown.item(1)->maxSize.height, 24);
  EXPECT_EQ(control->size(), QSize(64, 24));
  EXPECT_FALSE(control->lockRight());
  EXPECT_FALSE(control->lockBottom());
  EXPECT_EQ(control->parentWidget(), shown.toolbar);

  // A name that matches nothing is ignored, but an index past the three items raises the native
  // range exception. Callers that pass an index must therefore check it themselves.
  tarnwell::setItemControl(shown.toolbar, "noSuchItem", control);  // nothing
  EXPECT_THROW(tarnwell::setItemControl(shown.toolbar, 9, control), framework::ObjCException);

  tarnwell::setDisplayMode(shown.toolbar, 1);
  EXPECT_EQ(shown.toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  tarnwell::setDisplayMode(shown.toolbar, 2);
  EXPECT_EQ(shown.toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// Until the toolbar belongs to a window, placing a control and setting the display mode are
// silently dropped, and the button keeps having no parent. A nil control raises even so, which
// means the nil check does not wait for a window.
TEST(ToolbarItemControls, AToolbarOutsideAWindowChangesNothing) {
  framework::ui::Toolbar loose;
  loose.addItem("navButton");
  framework::ui::PushButton button("b");
  tarnwell::setItemControl(&loose, "navButton", &button);
  tarnwell::setDisplayMode(&loose, 3);
  EXPECT_NE(loose.toolButtonStyle(), Qt::ToolButtonTextOnly);
  EXPECT_EQ(button.parentWidget(), nullptr);
  EXPECT_THROW(tarnwell::setItemControl(&loose, 0, nullptr), framework::NilObjectException);
}

// For an ImageWell the scaling is stored on the native image view itself; for a button it is
// stored on the button's cell, as are the alignment and background style.
TEST(ControlStyleSetters, ScalingGoesToTheImageViewOrTheCell) {
  framework::ui::ImageWell well;
  tarnwell::setImageScaling(&well, 3);
  EXPECT_EQ(static_cast<native::NSImageView*>(well.handle())->imageScaling, 3);
  tarnwell::setImageFrameStyle(&well, 0);

  framework::ui::PushButton button("b");
  tarnwell::setImageScaling(&button, 0);
  auto* cell = reinterpret_cast<native::NSCell*>(tarnwell::cell(&button));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->imageScaling, 0);
  // Zero could also be the cell's starting value, so the change to 1 is what shows that the setter
  // writes it.
  tarnwell::setImageScaling(&button, 1);
  EXPECT_EQ(cell->imageScaling, 1);
  tarnwell::setAlignment(&button, 2);
  tarnwell::setBackgroundStyle(&button, 1);
  EXPECT_EQ(cell->alignment, 2);
  EXPECT_EQ(cell->backgroundStyle, 1);
  // The missing border is read back through Qt's flat flag.
  tarnwell::setBordered(&button, false);
  EXPECT_TRUE(button.isFlat());
  // The pointer is passed as a plain RectControl, so the style has to reach the NSButton without
  // the caller's static type saying that it is a button.
  tarnwell::setBezelStyle(static_cast<framework::ui::RectControl*>(&button), 11);
  EXPECT_EQ(static_cast<native::NSButton*>(button.handle())->bezelStyle, 11);

  framework::ui::TextField field;
  tarnwell::setBezelStyle(&field, 1);
  EXPECT_EQ(static_cast<native::NSTextField*>(field.handle())->bezelStyle(), 1);

  framework::ui::ContainerControl plain;
  EXPECT_THROW(tarnwell::cell(&plain), framework::ObjCException) << "a plain view answers no cell";
}

TEST(ControlStyleSetters, SegmentsByIndex) {
  framework::ui::SegmentedControl control;
  for (const char* title : {"a", "b", "c", "d"}) control.addSegment(title);
  control.setSelectionStyle(framework::ui::SegmentedControl::SelectAny);
  {
    // The bridge takes the segment first and the scaling second, while the selector takes them the
    // other way round: (2, 0) must arrive as scaling 0 for segment 2.
    MessageSpy spy("NSSegmentedControl", "setImageScaling:forSegment:");
    tarnwell::setImageScaling(&control, 2, 0);
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls[0][0].int32Value(), 0);
    EXPECT_EQ(spy.calls[0][1].int32Value(), 2);
  }
  // listindex gives the lowest selected segment, or -1 when none is. With 1 and 3 both selected
  // under SelectAny the answer is 1.
  EXPECT_EQ(tarnwell::listindex(&control), -1);
  control.item(1)->setSelected(true);
  control.item(3)->setSelected(true);
  EXPECT_EQ(tarnwell::listindex(&control), 1);

  control.setSelectionStyle(framework::ui::SegmentedControl::SelectOne);
  // Under SelectOne, choosing segment 2 also has to deselect segment 1.
  tarnwell::setListindex(&control, 2);
  EXPECT_EQ(tarnwell::listindex(&control), 2);
  EXPECT_FALSE(control.item(1)->selected());

  tarnwell::setSegmentWidth(&control, 0, 40);
  EXPECT_EQ(tarnwell::segmentWidth(&control, 0), 40);
  tarnwell::setSegmentEnabled(&control, 3, false);
  EXPECT_FALSE(tarnwell::segmentEnabled(&control, 3));
  tarnwell::setSegmentLabel(&control, 1, "Print");
  EXPECT_EQ(tarnwell::segmentLabel(&control, 1).toUTF8(), "Print");
  tarnwell::setSegmentHelpTag(&control, 1, "Prints the card");
  EXPECT_EQ(control.item(1)->helpTag(), "Prints the card");
  tarnwell::setBezelStyle(&control, 8);
  EXPECT_EQ(static_cast<native::NSSegmentedControl*>(control.handle())->segmentStyle(), 8);
  // Four segments make 0 to 3 the valid indexes, so 4 is the first one out of range.
  EXPECT_THROW(tarnwell::segmentLabel(&control, 4), framework::OutOfBoundsException);

  framework::ui::SegmentedControl empty;
  EXPECT_EQ(tarnwell::listindex(&empty), -1);
}

TEST(Vibrancy, WithEffectViewsTheViewGoesBelowTheContentAndFollowsItsSize) {
  const int code = testing_support::runInChild([] {
    native::ClassRecord* effect = native::defineClass("NSVisualEffectView", "NSView");
    // The recorders are static because the method lambdas capture nothing. The value -1 means that
    // the setter has not been called yet.
    static int32_t material = -1, state = -1;
    native::addInstanceMethod(effect, "setMaterial:", "v@:i", [](native::NSView*, int32_t m) { material = m; });
    native::addInstanceMethod(effect, "setState:", "v@:i", [](native::NSView*, int32_t s) { state = s; });
    framework::ui::Window window;
    window.resize(300, 200);
    auto* existing = new framework::ui::ContainerControl(window.centralWidget());
    existing->setGeometry(0, 0, 10, 10);
    window.show();
    auto* first = dynamic_cast<native::NSView*>(tarnwell::makeVibrant(&window, 8, false));
    // Passing false must leave the state unsent, so it is still -1 here; the second call passes
    // true and must send 1.
    if (!first || material != 8 || state != -1) return 1;
    auto* second = dynamic_cast<native::NSView*>(tarnwell::makeVibrant(&window, 1, true));
    if (!second || state != 1) return 2;
    const QObjectList& children = window.centralWidget()->children();
    // Qt stacks siblings in child order, so a smaller index lies further down.
    if (children.indexOf(second->widget()) > children.indexOf(existing)) return 3;  // below the others
    if (first->widget()->size() != window.centralWidget()->size()) return 4;
    window.resize(400, 260);
    // The sizes are compared once before and once after this resize, since a view sized only at
    // creation would pass the first check alone.
    QCoreApplication::processEvents();
    if (first->widget()->size() != window.centralWidget()->size()) return 5;
    first->release();
    second->release();
    return 0;
  });
  EXPECT_EQ(code, 0);
}
