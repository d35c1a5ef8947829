// The standard menus: the Window menu with its list of windows, the About
// item and panel, the full-screen item, and the handlers that act on the
// front-most document window.
#include "bridge/cocoa/tarnwellMenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>
#include <memory>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/tarnwellApplication.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "platform/framework/ui/WindowList.h"
#include "platform/native/NSApplication.h"
#include "platform/native/NSPopUpMenus.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::MenuItem;
using framework::ui::Window;

// The window list's order, as the framework application installs it.
struct WindowListOrder {
  // The order is one process-wide function, so the destructor clears it; otherwise a later test
  // would still get its windows from here.
  WindowListOrder() {
    native::setApplicationWindowOrder([] {
      std::vector<QWidget*> windows;
      for (Window* window : framework::ui::WindowList::windows()) windows.push_back(window);
      return windows;
    });
  }
  ~WindowListOrder() { native::setApplicationWindowOrder(nullptr); }
};

// Activation arrives through the event loop, so events are run until Qt reports this window as
// active. Callers assert the answer, since what they test depends on which window is in front.
bool activate(Window& window) {
  window.show();
  window.activateWindow();
  return testing_support::processEventsUntil([&] { return QApplication::activeWindow() == &window; });
}

// Reads the Qt actions and not the framework items, since the entries for open windows exist only
// as actions.
std::vector<std::string> texts(const QMenu* menu) {
  std::vector<std::string> shown;
  for (const QAction* action : menu->actions())
    shown.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  return shown;
}

// Opening the menu: its enabling pass, then the windows list.
void open(MenuItem& menu) { emit menu.submenu()->aboutToShow(); }

// Looks at the menu's own items, not into submenus. An item can be null, so it is tested before
// its name is read; with no match the answer is null, which the tests assert against.
MenuItem* itemNamed(MenuItem& menu, const std::string& name) {
  for (int32_t i = 0; i < menu.count(); ++i)
    if (MenuItem* item = menu.item(i); item && item->name() == name) return item;
  return nullptr;
}

class StandardMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    tarnwell::setAsWindowMenu(&windowMenu);
    viewMenu.append(new MenuItem("Actual Size"));
    tarnwell::appendFullScreenMenuItem(&viewMenu);
  }

  // Declared first and so destroyed last: the window order stays installed until both menus are
  // gone.
  WindowListOrder order;
  MenuItem windowMenu;
  MenuItem viewMenu{"View"};
};

TEST_F(StandardMenus, TheWindowMenuHoldsItsOwnItemsThenOneEntryPerListedWindowFrontMostChecked) {
  EXPECT_EQ(windowMenu.name(), "WindowMenu");
  EXPECT_EQ(windowMenu.text(), "Window");
  // Six actions before the first opening. The window entries are added when the menu opens, after
  // the last separator, and so start at index 6.
  EXPECT_EQ(texts(windowMenu.submenu()),
            (std::vector<std::string>{"Minimize", "Zoom", "-", "Bring All to Front", "-", "-"}));
  MenuItem* minimize = itemNamed(windowMenu, "WindowMinimize");
  MenuItem* zoom = itemNamed(windowMenu, "WindowZoom");
  ASSERT_TRUE(minimize && zoom && itemNamed(windowMenu, "WindowBringAllToFront"));
  EXPECT_EQ(minimize->KeyboardShortcut(), "Ctrl+M");
  EXPECT_EQ(zoom->KeyboardShortcut(), "");
  // The framework's automatic enabling must leave these two items alone, because their state
  // follows the front document window.
  EXPECT_FALSE(minimize->AutoEnable());
  EXPECT_FALSE(zoom->AutoEnable());
  native::Object* windowsMenu = native::guardedSend(tarnwell::sharedApplication(), "windowsMenu").object();
  EXPECT_EQ(windowsMenu, native::NSMenu::of(windowMenu.submenu())) << "the application's windows menu";

  // Two of the four must not be listed: the palette for its floating frame and the untitled window
  // for its missing title. They are activated in turn, which puts front first in the window order
  // and back after it, so 6 + 2 = 8 actions are expected.
  Window back, palette, untitled, front;
  back.setTitle("Back & Forth");
  palette.setTitle("Palette");
  palette.setFrameType(Window::FloatingFrame);
  front.setTitle("Birthday Card");
  for (Window* window : {&back, &palette, &untitled, &front}) ASSERT_TRUE(activate(*window));

  open(windowMenu);
  const QList<QAction*> actions = windowMenu.submenu()->actions();
  ASSERT_EQ(actions.size(), 8);
  EXPECT_EQ(actions[6]->text().toStdString(), "Birthday Card");
  EXPECT_TRUE(actions[6]->isChecked());
  // Qt takes a single ampersand in an action's text as the mnemonic mark, so the one in the title
  // has to be doubled.
  EXPECT_EQ(actions[7]->text().toStdString(), "Back && Forth") << "an ampersand shows as itself";
  EXPECT_FALSE(actions[7]->isChecked());
  EXPECT_EQ(windowMenu.item(6), nullptr) << "the window entries are no framework items";

  // Opening builds the window entries afresh, so the actions are read again and the pointers of
  // the first list are not used any more.
  open(windowMenu);
  const QList<QAction*> rebuilt = windowMenu.submenu()->actions();
  EXPECT_EQ(rebuilt.size(), 8) << "rebuilt, not added again";

  back.showMinimized();
  QAction* backEntry = rebuilt.at(7);
  // Triggering a checkable QAction flips its mark, so the last expectation holds only if the
  // entry's mark is set back.
  backEntry->trigger();
  EXPECT_FALSE(back.windowState() & Qt::WindowMinimized) << "choosing restores the window";
  EXPECT_TRUE(back.isVisible());
  EXPECT_FALSE(backEntry->isChecked()) << "the mark follows the window order, not the click";
}

TEST_F(StandardMenus, ManagedItemsFollowTheFrontDocumentWindowsButtons) {
  MenuItem* minimize = itemNamed(windowMenu, "WindowMinimize");
  MenuItem* zoom = itemNamed(windowMenu, "WindowZoom");
  MenuItem* fullScreen = itemNamed(viewMenu, "viewFullScreen");
  ASSERT_TRUE(minimize && zoom && fullScreen);

  Window palette;
  // With just a palette open there is no document window in front, so the three items must be
  // disabled.
  palette.setFrameType(Window::FloatingFrame);
  ASSERT_TRUE(activate(palette));
  // The enabled state is worked out when a menu opens, so both are opened after a change of window
  // and before the items are read.
  open(windowMenu);
  open(viewMenu);
  EXPECT_FALSE(minimize->Enabled());
  EXPECT_FALSE(zoom->Enabled());
  EXPECT_FALSE(fullScreen->Enabled());

  // A row switches off at most one button, which shows that an item follows its own button and not
  // a neighbour's.
  const struct {
    const char* name;
    bool minimizeButton, maximizeButton, fullScreenButton;
  } cases[] = {
      {"every button", true, true, true},
      {"no zoom button", true, false, true},
      {"no minimise button", false, true, true},
      {"no full-screen button", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window document;  // buttons are set before the window shows
    document.setMinimizeButton(c.minimizeButton);
    document.setMaximizeButton(c.maximizeButton);
    document.setFullScreenButton(c.fullScreenButton);
    ASSERT_TRUE(activate(document));
    open(windowMenu);
    open(viewMenu);
    EXPECT_EQ(minimize->Enabled(), c.minimizeButton);
    EXPECT_EQ(zoom->Enabled(), c.maximizeButton);
    EXPECT_EQ(fullScreen->Enabled(), c.fullScreenButton);
  }
}

TEST_F(StandardMenus, MinimizeAndZoomActOnTheFrontDocumentWindowOnlyThroughItsButtons) {
  MenuItem* minimize = itemNamed(windowMenu, "WindowMinimize");
  MenuItem* zoom = itemNamed(windowMenu, "WindowZoom");
  EXPECT_TRUE(tarnwell::handleAppKitMenuItem(*minimize)) << "handled without a document window";
  EXPECT_TRUE(tarnwell::handleAppKitMenuItem(*zoom));

  {
    // The block destroys this window before the next one is made, so it cannot be taken for the
    // front window later. Without the buttons the items still count as handled, but the window
    // keeps its state.
    Window fixed;
    fixed.setMaximizeButton(false);
    fixed.setMinimizeButton(false);
    ASSERT_TRUE(activate(fixed));
    EXPECT_TRUE(tarnwell::handleAppKitMenuItem(*zoom));
    EXPECT_TRUE(tarnwell::handleAppKitMenuItem(*minimize));
    EXPECT_FALSE(fixed.isMaximized());
    EXPECT_FALSE(fixed.isMinimized());
  }
  Window document;
  ASSERT_TRUE(activate(document));
  EXPECT_TRUE(tarnwell::handleAppKitMenuItem(*zoom));
  EXPECT_TRUE(document.isMaximized());
  EXPECT_TRUE(tarnwell::handleAppKitMenuItem(*minimize));
  EXPECT_TRUE(document.isMinimized());
}

TEST_F(StandardMenus, TheFullScreenItemTogglesTheFrontDocumentWindowAndItsCaptionFollows) {
  EXPECT_EQ(texts(viewMenu.submenu()), (std::vector<std::string>{"Actual Size", "-", "Enter Full Screen"}));
  MenuItem* fullScreen = itemNamed(viewMenu, "viewFullScreen");
  ASSERT_NE(fullScreen, nullptr);
  // Compared as key sequences, so the order in which the modifiers are written does not matter.
  EXPECT_EQ(QKeySequence(QString::fromStdString(fullScreen->KeyboardShortcut())), QKeySequence("Ctrl+Meta+F"));
  EXPECT_EQ(fullScreen->alternateKeyboardShortcut(), "F11");
  EXPECT_FALSE(fullScreen->AutoEnable());
  EXPECT_FALSE(tarnwell::systemSuppliesFullScreenMenuItem());

  Window palette;
  palette.setFrameType(Window::FloatingFrame);
  ASSERT_TRUE(activate(palette));
  // Minimize and Zoom differ here: they answer true even without a document window.
  EXPECT_FALSE(tarnwell::handleAppKitMenuItem(*fullScreen)) << "only palettes: left to the other handlers";
  EXPECT_FALSE(palette.isFullScreen());

  Window document;
  ASSERT_TRUE(activate(document));
  // A separate item that is in no menu and whose name differs in the case of its first letter: the
  // handler must go by the name, ignoring case, and not by the item object.
  MenuItem differentCase("Full");
  differentCase.setName("ViewFullScreen");
  EXPECT_TRUE(tarnwell::handleAppKitMenuItem(differentCase));
  EXPECT_TRUE(tarnwell::isFullScreen(&document));
  // 16384 is 1 << 14, the style bit that is set in full screen and clear again after the second
  // toggle.
  EXPECT_TRUE(tarnwell::styleMask(&document) & 16384);
  // The caption is brought up to date when the menu opens, so it is read after that.
  open(viewMenu);
  EXPECT_EQ(fullScreen->text(), "Exit Full Screen");

  EXPECT_TRUE(tarnwell::handleAppKitMenuItem(*fullScreen));
  EXPECT_FALSE(tarnwell::styleMask(&document) & 16384);
  open(viewMenu);
  EXPECT_EQ(fullScreen->text(), "Enter Full Screen");

  native::guardedSend(document.handle(), "invalidateShadow");  // the compositor's: nothing to do
}

TEST(FullScreenItem, ASeparatorGoesBeforeItOnlyWhereTheMenuDoesNotEndInOne) {
  // items fills the menu beforehand, with "-" giving a separator, and reads is the whole menu
  // afterwards. An empty menu gets no separator, so it does not start with a line.
  const struct {
    const char* name;
    std::vector<const char*> items;
    std::vector<std::string> reads;
  } cases[] = {
      {"empty menu", {}, {"Enter Full Screen"}},
      {"ends in a separator", {"Zoom In", "-"}, {"Zoom In", "-", "Enter Full Screen"}},
      {"ends in an item", {"Zoom In"}, {"Zoom In", "-", "Enter Full Screen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuItem menu("View");
    for (const char* text : c.items) menu.append(new MenuItem(text));
    tarnwell::appendFullScreenMenuItem(&menu);
    EXPECT_EQ(texts(menu.submenu()), c.reads);
  }
  EXPECT_THROW(tarnwell::appendFullScreenMenuItem(nullptr), framework::NilObjectException);
  EXPECT_THROW(tarnwell::setAsWindowMenu(nullptr), framework::NilObjectException);
  EXPECT_THROW(tarnwell::setAsAboutMenuItem(nullptr), framework::NilObjectException);
}

TEST(AboutItem, ItsCaptionNamesTheApplicationAndItOpensTheAboutPanel) {
  MenuItem about("About");
  tarnwell::setAsAboutMenuItem(&about);
  const std::string name = tarnwell::localizedAppName().toUTF8();
  EXPECT_EQ(about.text(), "About " + name);
  EXPECT_EQ(about.name(), "AppleAboutApplication");
  // Holds as long as nothing earlier in this process has opened the panel, since the panel is kept
  // and used again.
  ASSERT_EQ(native::aboutPanel(), nullptr);

  about.trigger();
  QWidget* panel = native::aboutPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  // The parts of the panel are found by object name, so the names name, version, icon and credits
  // must be kept when the panel changes.
  EXPECT_EQ(panel->findChild<QLabel*>("name")->text().toStdString(), name);
  EXPECT_EQ(panel->findChild<QLabel*>("version")->text().toStdString(),
            "Version " + Mervane2015::versionString().toUTF8());
  EXPECT_FALSE(panel->findChild<QLabel*>("icon")->pixmap().isNull());
  auto* credits = panel->findChild<QTextBrowser*>("credits");
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->toPlainText().isEmpty()) << "the credits of the resources folder";

  about.trigger();
  EXPECT_EQ(native::aboutPanel(), panel) << "one panel, brought to the front again";
  EXPECT_FALSE(native::listedInWindowsMenu(panel));
  panel->close();
}

}  // namespace
