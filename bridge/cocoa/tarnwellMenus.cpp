/*
 * Builds the standard menu items and carries out their commands. The set-up functions give each
 * item a fixed name; handleAppKitMenuItem and updateManagedMenuItems later recognise it by that
 * name alone, so renaming an item cuts it off from both. managedItem also records items in
 * managedMenuItems, the list that the enable handler walks. The window commands ask for the
 * front-most document window at the moment they run, so no window is remembered between calls.
 */
#include "bridge/cocoa/tarnwellMenus.h"

#include <string>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/tarnwellApplication.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"
#include "platform/native/NSApplication.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

std::vector<framework::ui::WeakMenuItemRef> managedMenuItems;

namespace {

constexpr const char* kWindowMenu = "WindowMenu";
constexpr const char* kMinimizeItem = "WindowMinimize";
constexpr const char* kZoomItem = "WindowZoom";
constexpr const char* kBringAllToFrontItem = "WindowBringAllToFront";
constexpr const char* kAboutItem = "AppleAboutApplication";
constexpr const char* kFullScreenItem = "viewFullScreen";

framework::ui::MenuItem* checked(framework::ui::MenuItem* item, const char* operation) {
  if (!item) throw framework::NilObjectException(std::string(operation) + " the menu item is nil");
  return item;
}

// Compares as framework strings, which ignore letter case: an item named "windowzoom" still counts
// as "WindowZoom".
bool named(const framework::ui::MenuItem& item, const char* name) {
  return framework::String(item.name()) == framework::String(name);
}

void attachHandlers(framework::ui::MenuItem* item) {
  item->setActionHandler(handleAppKitMenuItem);
  item->setEnableHandler(updateManagedMenuItems);
}

// A new item with both handlers and automatic enabling off, kept in
// managedMenuItems.
framework::ui::MenuItem* managedItem(const std::string& caption, const char* name) {
  auto* item = new framework::ui::MenuItem(caption);
  item->setName(name);
  // With automatic enabling off, the enabled state is left to updateManagedMenuItems, which can
  // weigh the window's buttons.
  item->setAutoEnable(false);
  attachHandlers(item);
  managedMenuItems.emplace_back(item);
  return item;
}

// The About panel names the application as the rest of the program does.
void installAboutPanelTexts() {
  // The texts are worked out inside the callable, each time it is invoked, and not at this point.
  native::setAboutPanelSource([] {
    return native::AboutPanelContents{localizedAppName().toUTF8(), Mervane2015::versionString().toUTF8()};
  });
}

}  // namespace

void setAsWindowMenu(framework::ui::MenuItem* menu) {
  checked(menu, "tarnwell.setAsWindowMenu");
  menu->setName(kWindowMenu);
  menu->setText(kWindowMenuCaption());

  framework::ui::MenuItem* minimize = managedItem(kMinimizeMenuCaption(), kMinimizeItem);
  minimize->setKeyboardShortcut(kMinimizeShortcut);
  menu->append(minimize);

  framework::ui::MenuItem* zoom = managedItem(kZoomMenuItemCaption(), kZoomItem);
  zoom->setKeyboardShortcut("");
  menu->append(zoom);

  menu->append(new framework::ui::MenuItem("-"));
  // Made without managedItem: it keeps automatic enabling and stays out of managedMenuItems,
  // because its command needs no document window. It still gets both handlers.
  auto* bringAll = new framework::ui::MenuItem(kBringAllToFrontMenuCaption());
  bringAll->setName(kBringAllToFrontItem);
  attachHandlers(bringAll);
  menu->append(bringAll);
  menu->append(new framework::ui::MenuItem("-"));
  menu->append(new framework::ui::MenuItem("-"));

  // The Window menu is itself a menu item, so the native menu that AppKit wants is the submenu of
  // its handle. It is handed over last, when the fixed items are already in place.
  native::Object* submenu = native::guardedSend(menu->handle(), "submenu").object();
  native::guardedSend(sharedApplication(), "setWindowsMenu:", {submenu});
}

void setAsAboutMenuItem(framework::ui::MenuItem* item) {
  checked(item, "tarnwell.setAsAboutMenuItem");
  item->setText(Mervane2015::withAppName(kAboutAppName()));
  item->setName(kAboutItem);
  // Only the action handler is attached. The item is not in managedMenuItems, so the enable
  // handler never alters it.
  item->setActionHandler(handleAppKitMenuItem);
  installAboutPanelTexts();
}

bool systemSuppliesFullScreenMenuItem() { return false; }

void appendFullScreenMenuItem(framework::ui::MenuItem* menu) {
  checked(menu, "tarnwell.appendFullScreenMenuItem");
  const int32_t count = menu->count();
  // With three items this looks at index 2. If its text is "-", no second separator is added; an
  // empty menu has no last item and gets no leading separator.
  framework::ui::MenuItem* last = count > 0 ? menu->item(count - 1) : nullptr;
  if (count > 0 && !(last && last->text() == "-")) menu->append(new framework::ui::MenuItem("-"));
  if (systemSuppliesFullScreenMenuItem()) {
    menu->append(new framework::ui::MenuItem("-"));
    return;
  }
  framework::ui::MenuItem* fullScreen = managedItem(kfullScreenEnter(), kFullScreenItem);
  fullScreen->setKeyboardShortcut(kFullScreenShortcut);
  fullScreen->setAlternateKeyboardShortcut(kFullScreenAlternateShortcut);
  menu->append(fullScreen);
}

// An item whose name matches none of the branches also answers true, as do Minimize and Zoom when
// they find no window to act on.
bool handleAppKitMenuItem(framework::ui::MenuItem& item) {
  if (named(item, kFullScreenItem)) {
    framework::ui::Window* window = firstDocWindow();
    if (!window) return false;
    // The same message enters and leaves full screen, so one item serves both and only its caption
    // changes.
    native::guardedSend(window->handle(), "toggleFullScreen:", {native::Value()});
  } else if (named(item, kAboutItem)) {
    native::Object* application = sharedApplication();
    native::guardedSend(application, "orderFrontStandardAboutPanel:", {application});
  } else if (named(item, kMinimizeItem)) {
    framework::ui::Window* window = firstDocWindow();
    // The button is tested here as well as in the enable handler, so the command leaves a window
    // without it alone however it was invoked.
    if (window && window->minimizeButton()) window->Minimize();
  } else if (named(item, kZoomItem)) {
    framework::ui::Window* window = firstDocWindow();
    if (window && window->maximizeButton()) window->Maximize();
  } else if (named(item, kBringAllToFrontItem)) {
    arrangeInFront();
  }
  return true;
}

void updateManagedMenuItems(framework::ui::MenuItem&) {
  framework::ui::Window* window = firstDocWindow();
  if (!window) return;
  // One call refreshes the whole list, whichever item caused it. The loop does not stop at a
  // match, so several items of the same name, for instance after two calls of
  // appendFullScreenMenuItem, are all updated.
  for (const framework::ui::WeakMenuItemRef& ref : managedMenuItems) {
    framework::ui::MenuItem* item = ref.value();
    if (!item) continue;
    if (named(*item, kFullScreenItem)) {
      // Items are only switched on in this loop; nothing here switches one off. The caption below
      // follows the window's state even when the button is absent.
      if (window->fullScreenButton()) item->setEnabled(true);
      item->setText(isFullScreen(window) ? kfullScreenExit() : kfullScreenEnter());
    } else if (named(*item, kMinimizeItem)) {
      if (window->minimizeButton()) item->setEnabled(true);
    } else if (named(*item, kZoomItem)) {
      if (window->maximizeButton()) item->setEnabled(true);
    }
  }
}

}  // namespace tarnwell
