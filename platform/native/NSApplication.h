#pragma once
// The application object ("NSApplication", +sharedApplication).
//
// -arrangeInFront: raises the program's windows in the order the interface
// framework keeps (front-most first), the back-most first, so that the
// front-most ends in front. Without an installed order, Qt's top-level
// widgets are raised as they are listed. The window system may refuse to
// raise (Wayland).
//
// -setWindowsMenu: (an NSMenu over a QMenu; nil gives none) and
// -windowsMenu: before the menu opens, everything after its own items is
// rebuilt as one entry per listed window, in the window order (front-most
// first), the front-most with a check mark; choosing an entry shows the
// window, restores it when minimised, raises and activates it. A window is
// listed when it is a visible top-level window with a title bar and a
// title, not floating (the property "merrowickFloating"), and no tool
// window, popup, dialog or sheet.
//
// -orderFrontStandardAboutPanel: shows the program's About panel (one at a
// time; again brings it to the front): the application's icon, its name,
// "Version <version>" and the credits of the resources folder's
// "Credits.html" when there is one.
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace native {

using WindowOrder = std::function<std::vector<QWidget*>()>;
// Installs the order "arrangeInFront:" and the windows menu follow; an
// empty function restores Qt's listing.
void setApplicationWindowOrder(WindowOrder order);

// Whether the windows menu lists the window.
bool listedInWindowsMenu(const QWidget* window);
// Rebuilds the windows menu's window entries now, as its opening does.
void rebuildWindowsMenu();

// What the About panel names: the application and its version text.
struct AboutPanelContents {
  std::string name;
  std::string version;
};
using AboutPanelSource = std::function<AboutPanelContents()>;
// Installs where the About panel takes its texts when it opens; an empty
// function restores the default (Qt's application display name and
// version).
void setAboutPanelSource(AboutPanelSource source);
// The About panel while it is open; nil otherwise.
QWidget* aboutPanel();

}  // namespace native
