#pragma once
// The interface kit's standard menus (module tarnwell): the Window menu
// (Minimize, Zoom, Bring All to Front and the list of open windows), the
// About item and the Enter/Exit Full Screen item, recognised by their
// names (letter case ignored) by one action handler and kept enabled by one
// enable handler, both acting on the front-most document window.
//
// Shortcuts: Minimize Ctrl+M; full screen Ctrl+Meta+F, and F11.
//
// A nil menu or item raises NilObjectException; native exceptions come back
// as framework::ObjCException.
#include <vector>

#include "platform/framework/Localized.h"
#include "platform/framework/ui/MenuItem.h"

namespace tarnwell {

FRAMEWORK_K(kWindowMenuCaption, "tarnwell.kWindowMenuCaption", "Window")
FRAMEWORK_K(kMinimizeMenuCaption, "tarnwell.kMinimizeMenuCaption", "Minimize")
FRAMEWORK_K(kZoomMenuItemCaption, "tarnwell.kZoomMenuItemCaption", "Zoom")
FRAMEWORK_K(kBringAllToFrontMenuCaption, "tarnwell.kBringAllToFrontMenuCaption", "Bring All to Front")
FRAMEWORK_K(kAboutAppName, "tarnwell.kAboutAppName", "About <appName>")
FRAMEWORK_K(kfullScreenEnter, "tarnwell.kfullScreenEnter", "Enter Full Screen")
FRAMEWORK_K(kfullScreenExit, "tarnwell.kfullScreenExit", "Exit Full Screen")

inline constexpr const char* kMinimizeShortcut = "Ctrl+M";
inline constexpr const char* kFullScreenShortcut = "Ctrl+Meta+F";
inline constexpr const char* kFullScreenAlternateShortcut = "F11";

// The items whose enabling and caption updateManagedMenuItems keeps, in the
// order they were made; it only grows. An item whose menu has gone (with
// it) is passed over.
extern std::vector<framework::ui::WeakMenuItemRef> managedMenuItems;

// Turns the empty menu into the Window menu (Minimize, Zoom, -, Bring All
// to Front, -, -) and makes it the application's windows menu, which lists
// the open windows after these items.
void setAsWindowMenu(framework::ui::MenuItem* menu);
// "About <application name>", named for the action handler.
void setAsAboutMenuItem(framework::ui::MenuItem* item);
// A separator unless the menu is empty or ends in one, then the full-screen
// item (or, where the system supplies that item itself, one more
// separator).
void appendFullScreenMenuItem(framework::ui::MenuItem* menu);
// Whether the system adds a full-screen item to the program's menus by
// itself. This desktop never does.
bool systemSuppliesFullScreenMenuItem();

// The action handler: false only for the full-screen command without a
// document window.
bool handleAppKitMenuItem(framework::ui::MenuItem& item);
// The enable handler (its argument is not used): with a document window,
// enables the managed items its buttons allow and captions the full-screen
// item by its state; without one, leaves them disabled.
void updateManagedMenuItems(framework::ui::MenuItem& item);

}  // namespace tarnwell
