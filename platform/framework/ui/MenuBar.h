#pragma once
// The framework's menu bar: a tree of menu items whose top-level items are
// the menus (each holding its items as a submenu). Every window that shows
// the bar shares its items, and the items' shortcuts work in every window
// of the application (the report window's included), not only in those
// showing it.
//
// Enabling pass, run before any menu of the bar opens and before one of
// its shortcuts fires: every item is enabled when it has AutoEnable and
// disabled when it has not, then its own EnableMenu runs; the items the
// focused control (or one of its parents) takes are enabled, then the
// front window's EnableMenuItems runs, then the application's. A shortcut fires only
// when its item is visible and enabled after the pass.
//
// Items whose command the bar dispatches (dispatchCommands) go, by name
// with letter case ignored, first to the focused control (a widget that is
// a MenuCommandTarget, or one of its parents), then to the front window's
// handler, then to the application's; a handler answering false passes the
// command on.
#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/ui/MenuItem.h"

class QMainWindow;

namespace framework::ui {

class Window;

// The key a handler of a menu-item name is filed under: the name in lower
// case, so that names match whatever their letter case.
std::string menuNameKey(std::string name);

// A control that takes menu commands while it (or a child) has the focus.
class MenuCommandTarget {
 public:
  virtual ~MenuCommandTarget() = default;
  // Whether the control took the command of that item name.
  virtual bool handleMenuCommand(const std::string& itemName) = 0;
  // The names of the items the control takes; the enabling pass enables
  // them while the control has the focus.
  virtual std::vector<std::string> menuCommandsTaken() const { return {}; }
};

class MenuBar : public QObject {
 public:
  MenuBar();
  ~MenuBar() override;

  // The menus, in order.
  int32_t count() const { return int32_t(menus_.size()); }
  MenuItem* item(int32_t index) const;
  // Adds a menu (a title item) at the end; the bar takes it over.
  void append(MenuItem* menu);
  // The first item of that name anywhere in the tree, letter case ignored;
  // nil for none.
  MenuItem* find(const std::string& name) const;
  // Every item of the tree, depth first in menu order (menus included).
  std::vector<MenuItem*> allItems() const;

  // Shows the bar as the window's menu bar (the window keeps showing it).
  void showIn(QMainWindow* window);
  // Makes the item's command go through the bar's dispatch (see above).
  static void dispatchCommand(MenuItem* item);
  // Offers the command to the focused control, the front window and the
  // application in turn; whether one took it.
  static bool dispatch(const std::string& itemName);

  // The enabling pass over the whole bar (see above).
  void runEnablingPass();

 private:
  void watch(MenuItem* item);

  std::vector<MenuItem*> menus_;
  bool inPass_ = false;
};

}  // namespace framework::ui
