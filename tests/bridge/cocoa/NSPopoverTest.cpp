// Popovers: the delegate calls reaching their own window, transient
// closing through BlockClose, closing by code, the numbered appearance,
// the content size, placement at an edge and the delegate class.
#include "bridge/cocoa/NSPopover.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/native/NSPopover.h"
#include "platform/runtime/Registry.h"

namespace {

class RecordingPopover : public NSPopover {
 public:
  std::vector<std::string> events;
  bool keepOpen = false;

 protected:
  bool BlockClose() override {
    events.push_back("BlockClose");
    return keepOpen;
  }
  void WillClose() override { events.push_back("WillClose"); }
  void DidClose() override { events.push_back("DidClose"); }
  void WillShow() override { events.push_back("WillShow"); }
  void DidShow() override { events.push_back("DidShow"); }
};

// A window with a control to point popovers at.
struct Anchor {
  framework::ui::Window window;
  framework::ui::Canvas* control = new framework::ui::Canvas;
  explicit Anchor(int controlTop = 300) {
    control->setParent(window.centralWidget());
    control->setGeometry(100, controlTop, 40, 20);
    window.setGeometry(0, 0, 400, 500);
    window.show();
  }
  void pressOutside() {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
  }
};

RecordingPopover* newPopover(int32_t behavior) {
  auto* popover = new RecordingPopover;
  popover->setBehavior(behavior);
  popover->setContentSize(std::make_shared<framework::ui::Size>(120, 60));
  return popover;
}

bool listed(const NSPopover* popover) {
  const auto& list = NSPopover::dispatchList();
  return std::find(list.begin(), list.end(), popover) != list.end();
}

void deleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

native::NSPopover* nativeOf(const NSPopover* popover) {
  return dynamic_cast<native::NSPopover*>(popover->popoverRef());
}

using Events = std::vector<std::string>;

TEST(NSPopoverTest, APressOutsideATransientPopoverClosesItAndItsWindow) {
  Anchor anchor;
  RecordingPopover* popover = newPopover(NSPopover::transient);
  QPointer<RecordingPopover> alive(popover);
  EXPECT_TRUE(listed(popover));
  popover->showPopover(anchor.control, NSPopover::maxYEdge);
  EXPECT_TRUE(popover->shown());
  EXPECT_FALSE(popover->isVisible()) << "the window itself is never shown";
  anchor.pressOutside();
  EXPECT_EQ(popover->events, (Events{"WillShow", "DidShow", "BlockClose", "WillClose", "DidClose"}));
  EXPECT_FALSE(popover->shown());
  EXPECT_TRUE(popover->closed());
  EXPECT_FALSE(listed(popover));
  ASSERT_TRUE(alive) << "not destroyed inside the event that closed it";
  deleteDeferred();
  EXPECT_FALSE(alive);
}

// Presses as the window system brings them: to the window first, which
// hands them to the widget under the pointer.
void pressThroughWindow(QWidget* widget, QPoint at) {
  QWidget* top = widget->window();
  const QPointF inWindow = widget->mapTo(top, QPointF(at));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, inWindow, inWindow, widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(top->windowHandle(), &event);
  }
}

TEST(NSPopoverTest, APressTheWindowSystemBringsClosesOnlyOutsideThePopoverAndTheWindowsItOpened) {
  struct Row {
    const char* name;
    bool inPopover;  // the menu pressed is the popover's own, else the anchor window's
    bool closes;
  };
  const Row rows[] = {
      {"a row of the popover's own menu", true, false},
      {"a row of a menu of the anchor's window", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Anchor anchor;
    auto* outsideMenu = new framework::ui::PopupMenu(anchor.window.centralWidget());
    outsideMenu->setGeometry(200, 20, 120, 24);
    RecordingPopover* popover = newPopover(NSPopover::transient);
    QPointer<RecordingPopover> alive(popover);
    auto* ownMenu = new framework::ui::PopupMenu(popover->centralWidget());
    ownMenu->setGeometry(5, 5, 110, 24);
    framework::ui::PopupMenu* pressed = row.inPopover ? ownMenu : outsideMenu;
    for (const char* text : {"one", "two", "three"}) pressed->addRow(text);
    pressed->setListIndex(0);
    popover->showPopover(anchor.control, NSPopover::maxYEdge);
    ASSERT_TRUE(popover->shown());
    pressed->showPopup();
    QAbstractItemView* list = pressed->view();
    ASSERT_TRUE(list->isVisible());
    pressThroughWindow(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(pressed->listIndex(), 2) << "the row is chosen";
    EXPECT_EQ(popover->shown(), !row.closes);
    deleteDeferred();
    ASSERT_EQ(bool(alive), !row.closes);
    if (alive) popover->closePopover(false);
    deleteDeferred();
  }
}

TEST(NSPopoverTest, EscapeClosesAnOpenMenuListFirstAndThenTheTransientPopover) {
  Anchor anchor;
  RecordingPopover* popover = newPopover(NSPopover::transient);
  auto* menu = new framework::ui::PopupMenu(popover->centralWidget());
  menu->setGeometry(5, 5, 110, 24);
  for (const char* text : {"one", "two"}) menu->addRow(text);
  popover->showPopover(anchor.control, NSPopover::maxYEdge);
  menu->showPopup();
  QAbstractItemView* list = menu->view();
  ASSERT_TRUE(list->isVisible());
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible()) << "the list closes";
  EXPECT_TRUE(popover->shown()) << "the popover stays";
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_FALSE(popover->shown());
  deleteDeferred();
}

TEST(NSPopoverTest, APressOnTheAnchorWindowThroughTheWindowSystemClosesATransientPopover) {
  Anchor anchor;
  RecordingPopover* popover = newPopover(NSPopover::transient);
  popover->showPopover(anchor.control, NSPopover::maxYEdge);
  pressThroughWindow(anchor.control, QPoint(5, 5));
  EXPECT_EQ(popover->events, (Events{"WillShow", "DidShow", "BlockClose", "WillClose", "DidClose"}));
  EXPECT_FALSE(popover->shown());
  deleteDeferred();
}

TEST(NSPopoverTest, BlockCloseKeepsItOpenAndBehaviourZeroIgnoresThePress) {
  const struct {
    const char* name;
    int32_t behavior;
    bool keepOpen;
    Events events;
  } cases[] = {
      {"vetoed", NSPopover::transient, true, {"WillShow", "DidShow", "BlockClose"}},
      {"application-defined", NSPopover::applicationDefined, false, {"WillShow", "DidShow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Anchor anchor;
    RecordingPopover* popover = newPopover(c.behavior);
    popover->keepOpen = c.keepOpen;
    popover->showPopover(anchor.control, NSPopover::maxYEdge);
    anchor.pressOutside();
    EXPECT_EQ(popover->events, c.events);
    EXPECT_TRUE(popover->shown());
    EXPECT_TRUE(listed(popover));
    popover->keepOpen = false;
    popover->closePopover(false);
    deleteDeferred();
  }
}

TEST(NSPopoverTest, ClosingByCodeAsksNothingWhateverTheArgument) {
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "not animated");
    Anchor anchor;
    RecordingPopover* popover = newPopover(NSPopover::transient);
    popover->setAnimates(true);
    popover->showPopover(anchor.control, NSPopover::maxYEdge);
    popover->closePopover(animated);
    EXPECT_EQ(popover->events, (Events{"WillShow", "DidShow", "WillClose", "DidClose"}));
    EXPECT_FALSE(popover->shown());
    EXPECT_FALSE(listed(popover));
    EXPECT_TRUE(popover->closed());
    deleteDeferred();
  }
}

TEST(NSPopoverTest, TwoPopoversEachHearOnlyTheirOwnCalls) {
  Anchor anchor;
  RecordingPopover* first = newPopover(NSPopover::applicationDefined);
  RecordingPopover* second = newPopover(NSPopover::applicationDefined);
  first->showPopover(anchor.control, NSPopover::maxYEdge);
  second->showPopover(anchor.control, NSPopover::minYEdge);
  first->closePopover(false);
  EXPECT_EQ(first->events, (Events{"WillShow", "DidShow", "WillClose", "DidClose"}));
  EXPECT_EQ(second->events, (Events{"WillShow", "DidShow"}));
  EXPECT_TRUE(second->shown());
  second->closePopover(false);
  deleteDeferred();
}

TEST(NSPopoverTest, TheNumberedAppearanceReadsBackByName) {
  auto* popover = new RecordingPopover;
  popover->setAppearance("nsappearancenamevibrantdark");
  EXPECT_EQ(popover->Appearance(), "NSAppearanceNameVibrantDark");
  EXPECT_EQ(nativeOf(popover)->appearance(), 1);
  popover->setAppearance("NSAppearanceNameDarkAqua");
  EXPECT_EQ(popover->Appearance(), "NSAppearanceNameAqua");
  popover->closePopover(false);  // never shown: stays listed, as a window never shown does
  EXPECT_TRUE(listed(popover));
}

TEST(NSPopoverTest, TheContentSizeResizesTheWindow) {
  auto* popover = new RecordingPopover;
  popover->setContentSize(std::make_shared<framework::ui::Size>(210, 95));
  EXPECT_EQ(popover->width(), 210);
  EXPECT_EQ(popover->height(), 95);
  EXPECT_EQ(popover->contentSize()->Width, 210);
  EXPECT_EQ(popover->contentSize()->Height, 95);
  EXPECT_THROW(popover->setContentSize(nullptr), framework::NilObjectException);
}

TEST(NSPopoverTest, AboveTheAnchorOrBelowWhenThereIsNoRoom) {
  const struct {
    const char* name;
    int controlTop;
    int32_t edge;
  } cases[] = {{"room above", 300, 3}, {"no room above", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Anchor anchor(c.controlTop);
    RecordingPopover* popover = newPopover(NSPopover::transient);
    popover->showPopover(anchor.control, NSPopover::maxYEdge);
    native::NSPopover* shown = nativeOf(popover);
    ASSERT_NE(shown->popup(), nullptr);
    EXPECT_EQ(shown->shownEdge(), c.edge);
    const QRect control(anchor.control->mapToGlobal(QPoint(0, 0)), anchor.control->size());
    const QRect popup = shown->popup()->frameGeometry();
    if (c.edge == 3)
      EXPECT_LE(popup.bottom(), control.top());
    else
      EXPECT_GE(popup.top(), control.bottom());
    EXPECT_EQ(popup.size(), QSize(120, 60));
    popover->closePopover(false);
    deleteDeferred();
  }
}

TEST(NSPopoverTest, TheDelegateClassIsMadeOnceWithItsProtocolAndMethods) {
  delete new RecordingPopover;  // construction makes the class; destruction unlists
  native::ClassRecord* cls = NSPopover::delegateClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(NSPopover::delegateClass(), cls);
  EXPECT_EQ(native::classNamed("MySimplePopoverViewDelegate"), cls);
  EXPECT_TRUE(native::conformsToProtocol(cls, "NSPopoverDelegate"));
  const struct {
    const char* selector;
    const char* types;
  } methods[] = {{"detachableWindowForPopover:", "@@:@"},
                 {"popoverShouldClose:", "B@:@"},
                 {"popoverDidClose:", "v@:@"},
                 {"popoverDidShow:", "v@:@"},
                 {"popoverWillClose:", "v@:@"},
                 {"popoverWillShow:", "v@:@"}};
  for (const auto& m : methods) {
    SCOPED_TRACE(m.selector);
    std::string types;
    EXPECT_TRUE(native::instanceMethodFor(cls, native::selectorNamed(m.selector), &types));
    EXPECT_EQ(types, m.types);
  }
}

}  // namespace
