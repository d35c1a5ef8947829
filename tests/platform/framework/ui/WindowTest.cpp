// The framework window's events.
#include "platform/framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "platform/framework/ui/Toolbar.h"
#include "tests/support/TestSupport.h"

using testing_support::processEventsUntil;

namespace {

// Each overridden event hook appends its name to events, so a test can check both how often an
// event came and in which order. Open and CancelClose also run an optional callback, through which
// a test makes the handler throw.
class RecordingWindow : public framework::ui::Window {
 public:
  std::vector<std::string> events;
  // CancelClose returns this, so true keeps the window open.
  bool cancelClose = false;
  std::function<void()> onOpen;
  std::function<void()> onCancelClose;

  int count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }

 protected:
  void Open() override {
    // The two texts differ, so count("Open") counts only opens raised while the window was already
    // visible.
    events.push_back(isVisible() ? "Open" : "Open while hidden");
    // The entry is logged before the callback runs, so a callback that throws still leaves its
    // event in the list.
    if (onOpen) onOpen();
  }
  bool CancelClose() override {
    events.push_back("CancelClose");
    // A throw here skips the return below, so the caller gets no answer from cancelClose at all.
    if (onCancelClose) onCancelClose();
    return cancelClose;
  }
  void Close() override { events.push_back("Close"); }
  void Activate() override { events.push_back("Activate"); }
  void Deactivate() override { events.push_back("Deactivate"); }
  void Resizing() override { events.push_back("Resizing"); }
  void Resized() override { events.push_back("Resized"); }
  void Restore() override { events.push_back("Restore"); }
};

}  // namespace

TEST(Window, TitleIsUtf8) {
  framework::ui::Window window;
  window.setTitle("Grüße – Merrowick");
  EXPECT_EQ(window.title(), "Grüße – Merrowick");
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Grüße – Merrowick"));
}

TEST(Window, OpenComesOnceBeforeTheFirstShow) {
  RecordingWindow window;
  window.resize(200, 100);
  EXPECT_TRUE(window.events.empty());
  window.show();
  window.hide();
  window.show();
  QApplication::processEvents();
  // Hiding and showing again must not raise a second Open.
  EXPECT_EQ(window.count("Open"), 1);
  // The plain "Open" shows that isVisible() was already true inside the handler.
  EXPECT_EQ(window.events.front(), "Open");
  EXPECT_EQ(window.count("Resized"), 0);  // the sizes before the first show raise nothing
  EXPECT_EQ(window.count("Resizing"), 0);
}

TEST(Window, AFailingOpenIsReportedAndTheWindowShows) {
  testing_support::UnhandledProbe probe;
  RecordingWindow window;
  // The exception has to be caught on the way out of Open. If it left show(), the test would end
  // before the checks below.
  window.onOpen = [] { throw framework::OutOfBoundsException("toolbar item"); };
  window.show();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(probe.classNames, std::vector<std::string>{"OutOfBoundsException"});
}

TEST(Window, CancelCloseDecidesWhetherItCloses) {
  struct Case {
    const char* name;
    bool cancel;
    bool throws;
    bool closes;
  };
  // The failing case leaves cancel false, so only the exception can be what keeps that window
  // open.
  const std::vector<Case> cases = {
      {"cancelled", true, false, false},
      {"allowed", false, false, true},
      {"handler failed: stays open", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::UnhandledProbe probe;
    RecordingWindow window;
    window.cancelClose = c.cancel;
    if (c.throws) window.onCancelClose = [] { throw framework::IOException("save failed"); };
    window.show();
    // The flag is set before close() because a refused close is expected to clear it, while a
    // close that goes through leaves it set.
    framework::ui::Application::setQuitting(true);
    EXPECT_EQ(window.close(), c.closes);
    EXPECT_EQ(framework::ui::Application::quitting(), c.closes) << "a window that stays open stops the quit";
    // The flag is static and outlives the window, so it is reset before the next case.
    framework::ui::Application::setQuitting(false);
    EXPECT_EQ(window.isVisible(), !c.closes);
    EXPECT_EQ(window.count("CancelClose"), 1);
    // Close is raised only once closing was permitted; a cancelled or failed CancelClose ends the
    // sequence before it.
    EXPECT_EQ(window.count("Close"), c.closes ? 1 : 0);
    EXPECT_EQ(probe.classNames.size(), c.throws ? 1u : 0u);
  }
}

TEST(Window, TheContentSizeLimitsBoundResizing) {
  framework::ui::Window window;
  window.setMinimumContentSize(64, 64);
  window.setMaximumContentSize(32000, 32000);
  // Both sides lie under the minimum, so 10 x 10 becomes 64 x 64. The maximum is only read back.
  window.resize(10, 10);
  EXPECT_EQ(window.size(), QSize(64, 64));
  EXPECT_EQ(window.minimumContentSize(), QSize(64, 64));
  EXPECT_EQ(window.maximumContentSize(), QSize(32000, 32000));
}

TEST(Window, ASecondCloseDoesNothing) {
  RecordingWindow window;
  window.show();
  EXPECT_TRUE(window.close());
  window.show();
  // The window was shown again after closing. This close still returns true but asks and tells
  // nothing, so both counts stay at 1.
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.count("CancelClose"), 1);
  EXPECT_EQ(window.count("Close"), 1);
  EXPECT_TRUE(window.closed());
}

TEST(Window, ActivateAndDeactivateFollowTheActiveWindow) {
  RecordingWindow first;
  RecordingWindow second;
  first.show();
  second.show();
  first.activateWindow();
  // Activation arrives through the event loop, so the test waits for it. The count is tested with
  // >= because the two shows may already have activated the first window.
  ASSERT_TRUE(processEventsUntil([&] { return first.count("Activate") >= 1 && first.isActiveWindow(); }));
  second.activateWindow();
  ASSERT_TRUE(processEventsUntil([&] { return second.isActiveWindow() && first.count("Deactivate") >= 1; }));
  EXPECT_GE(second.count("Activate"), 1);
  // Only the last entry is compared, since earlier activations depend on the window system.
  EXPECT_EQ(first.events.back(), "Deactivate");
  EXPECT_EQ(second.events.back(), "Activate");
}

TEST(Window, ResizedFollowsSizeChangesOfAnOpenWindow) {
  RecordingWindow window;
  window.resize(300, 200);
  window.show();
  QApplication::processEvents();
  // Showing the window may raise some Resized events itself, so the count is taken here and only a
  // rise above it counts as the answer to the resize.
  const int before = window.count("Resized");
  window.resize(420, 260);
  ASSERT_TRUE(processEventsUntil([&] { return window.count("Resized") > before; }));
  EXPECT_EQ(window.size(), QSize(420, 260));
  EXPECT_EQ(window.count("Resizing"), window.count("Resized"));
  // The search runs backwards, so std::next(last) is the entry logged just before the last
  // Resized. With {"Open", "Resizing", "Resized"} it is "Resizing".
  const auto last = std::find(window.events.rbegin(), window.events.rend(), "Resized");
  // Guards the dereference below, in case Resized was the very first entry.
  ASSERT_NE(std::next(last), window.events.rend());
  EXPECT_EQ(*std::next(last), "Resizing") << "Resizing comes just before Resized";
}

TEST(Window, ResizesOfAWindowNotYetShownRaiseNothingEvenAfterItsOpenPhase) {
  // The subclass calls raiseOpenPhase with no controls, which runs the open phase without showing
  // the window.
  struct openedEarly : RecordingWindow {
    void openNow() { raiseOpenPhase({}); }
  } window;
  window.resize(300, 200);
  window.openNow();
  window.resize(360, 240);  // as a restored frame does, while hidden
  window.show();
  QApplication::processEvents();
  // Counts cannot be negative, so a sum of 0 means that neither event was raised.
  EXPECT_EQ(window.count("Resizing") + window.count("Resized"), 0);
}

TEST(Window, RestoreFollowsLeavingTheMinimisedState) {
  RecordingWindow window;
  window.resize(300, 200);
  window.show();
  QApplication::processEvents();
  // Going from maximised to normal also changes the window state, but must not count as a restore.
  window.showMaximized();
  window.showNormal();
  EXPECT_EQ(window.count("Restore"), 0) << "only the minimised state counts";
  window.showMinimized();
  EXPECT_EQ(window.count("Restore"), 0);
  window.showNormal();
  EXPECT_EQ(window.count("Restore"), 1);
}

TEST(Window, MenuHandlersAreFoundByNameIgnoringCaseAndTakeTheirShortcut) {
  framework::ui::Window window;
  // Both routes to the handler add to this counter: the command by name brings it to 1, the
  // shortcut to 2.
  int closes = 0;
  window.addMenuHandler(
      "FileClose",
      [&] {
        ++closes;
        return true;
      },
      "Ctrl+W");
  // A handler's false is passed on as the command's result, the same answer as for a name without
  // a handler.
  window.addMenuHandler("EditCopy", [] { return false; });
  EXPECT_TRUE(window.handleMenuCommand("fileclose"));
  EXPECT_FALSE(window.handleMenuCommand("EditCopy"));   // declined
  EXPECT_FALSE(window.handleMenuCommand("EditPaste"));  // none
  EXPECT_EQ(closes, 1);

  window.show();
  window.activateWindow();
  // Qt delivers a window's shortcuts only while that window is active, so the key press has to
  // wait for activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(closes, 2);
}

namespace {

// A toolbar and a segmented control that log their Open into one list.
class loggingToolbar : public framework::ui::Toolbar {
 public:
  loggingToolbar(std::vector<std::string>& log, QWidget* parent) : Toolbar(parent), log_(log) {}

 protected:
  // The object name is read when Open runs, so it must be set before the open phase.
  void Open() override { log_.push_back(objectName().toStdString()); }

 private:
  std::vector<std::string>& log_;
};

class loggingSegments : public framework::ui::SegmentedControl {
 public:
  loggingSegments(std::vector<std::string>& log, QWidget* parent) : SegmentedControl(parent), log_(log) {}

 protected:
  void Open() override { log_.push_back(objectName().toStdString()); }

 private:
  std::vector<std::string>& log_;
};

// Makes raiseOpenPhase callable from a test, with a chosen list of controls and before any show.
class builtWindow : public RecordingWindow {
 public:
  void open(const std::vector<QWidget*>& controls) { raiseOpenPhase(controls); }
};

}  // namespace

TEST(Window, TheOpenPhaseOpensControlsInOrderHiddenOnesTooThenTheWindowOnce) {
  builtWindow window;
  // The controls log into the window's own list, which makes their order relative to the window's
  // Open visible.
  auto* toolbar = new loggingToolbar(window.events, &window);
  toolbar->setObjectName("toolie");
  window.addToolBar(toolbar);
  auto* hidden = new loggingSegments(window.events, window.centralWidget());
  hidden->setObjectName("hiddenSegments");
  hidden->hide();
  auto* shown = new loggingSegments(window.events, window.centralWidget());
  shown->setObjectName("shownSegments");

  // The list differs from the order of creation (toolbar, hidden, shown), so the log proves that
  // the phase follows the list.
  window.open({hidden, toolbar, shown});
  // The window comes last, and as hidden, because nothing has shown it yet.
  const std::vector<std::string> order = {"hiddenSegments", "toolie", "shownSegments", "Open while hidden"};
  EXPECT_EQ(window.events, order);
  window.show();
  // Showing a control that was opened while hidden must not open it a second time.
  hidden->show();
  QApplication::processEvents();
  // Activation is the window system's business here.
  window.events.erase(std::remove(window.events.begin(), window.events.end(), "Activate"), window.events.end());
  EXPECT_EQ(window.events, order) << "a later first show opens nothing again, nor tells a size change";

  EXPECT_EQ(window.control("SHOWNsegments"), shown) << "found by name, letter case ignored";
  EXPECT_EQ(window.control("toolie"), toolbar);
  EXPECT_EQ(window.control("missing"), nullptr);
  EXPECT_EQ(window.control(""), nullptr) << "unnamed widgets are not controls by name";

  // A control found once is found again only while it is still so named,
  // still in the window and alive.
  shown->setObjectName("renamedSegments");
  EXPECT_EQ(window.control("shownSegments"), nullptr);
  EXPECT_EQ(window.control("renamedSegments"), shown);
  EXPECT_EQ(window.control("hiddenSegments"), hidden);
  hidden->setParent(nullptr);
  EXPECT_EQ(window.control("hiddenSegments"), nullptr) << "out of the window";
  // Without a parent nothing would delete the control; back under the central widget it is
  // destroyed with the window.
  hidden->setParent(window.centralWidget());
  delete shown;
  EXPECT_EQ(window.control("renamedSegments"), nullptr) << "gone";
  // The new control takes the name of the deleted one, so the lookup must find the living widget
  // and not remember the old result.
  auto* successor = new loggingSegments(window.events, window.centralWidget());
  successor->setObjectName("renamedSegments");
  EXPECT_EQ(window.control("RENAMEDsegments"), successor);
}

TEST(Toolbar, ItemsCarryTheirStyleAndHelpTag) {
  framework::ui::Toolbar toolbar;
  framework::ui::ToolItem* button = toolbar.addItem("navButton", "Back");
  framework::ui::ToolItem* space = toolbar.addItem("space");
  EXPECT_EQ(button->style(), framework::ui::ToolItem::ButtonStyle);
  space->setStyle(framework::ui::ToolItem::FlexibleSpaceStyle);
  // The style is compared with the plain number to pin the enumerator's value, which must stay 6.
  EXPECT_EQ(space->style(), 6);
  button->setHelpTag("Go back to your cards");
  EXPECT_EQ(button->helpTag(), "Go back to your cards");
  // An item whose help tag was never set reads as an empty text.
  EXPECT_EQ(space->helpTag(), "");
}
