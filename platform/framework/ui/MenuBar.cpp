/*
 * Walks a menu tree to show it in windows, refresh which items are enabled and route a chosen
 * command by name. showIn hooks each item through watch, so opening a menu or pressing a shortcut
 * leads to runEnablingPass, which refreshes the whole tree rather than one menu. An item given to
 * dispatchCommand ends up in the static dispatch, which needs no bar because it looks up the focus
 * and front window at that moment.
 */
#include "platform/framework/ui/MenuBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <cctype>

#include "platform/framework/String.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/Window.h"
#include "platform/framework/ui/WindowList.h"

namespace framework::ui {

namespace {

// Adds an item before its submenu's items: File holding Open and Save gives File, Open, Save. The
// null check also covers submenu entries that are no MenuItem, which item(i) answers as null.
void collect(MenuItem* item, std::vector<MenuItem*>& items) {
  if (!item) return;
  items.push_back(item);
  for (int32_t i = 0; i < item->count(); ++i) collect(item->item(i), items);
}

Window* frontWindow() {
  if (auto* active = dynamic_cast<Window*>(QApplication::activeWindow())) return active;
  return WindowList::window(0);
}

bool focusedControlTakes(const std::string& itemName) {
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
    if (auto* target = dynamic_cast<MenuCommandTarget*>(widget))
      if (target->handleMenuCommand(itemName)) return true;
    // Tested after the widget had its turn, so a window can itself be a target, but a dialog never
    // passes the command to the window owning it.
    if (widget->isWindow()) break;
  }
  return false;
}

// The focused control's own commands (and its parents') are enabled.
void enableFocusedControlCommands(const MenuBar& bar) {
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
    if (auto* target = dynamic_cast<MenuCommandTarget*>(widget))
      for (const std::string& name : target->menuCommandsTaken())
        if (MenuItem* item = bar.find(name)) item->setEnabled(true);
    if (widget->isWindow()) break;
  }
}

}  // namespace

std::string menuNameKey(std::string name) {
  // tolower is undefined for negative values, which bytes above 127 are where char is signed;
  // hence the cast.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

MenuBar::MenuBar() = default;

MenuBar::~MenuBar() {
  for (MenuItem* menu : menus_) delete menu;
}

MenuItem* MenuBar::item(int32_t index) const { return index >= 0 && index < count() ? menus_[size_t(index)] : nullptr; }

void MenuBar::append(MenuItem* menu) {
  if (!menu) return;
  // With no QObject parent to delete it, the menu is left to the destructor's delete alone.
  menu->setParent(nullptr);
  menus_.push_back(menu);
}

std::vector<MenuItem*> MenuBar::allItems() const {
  std::vector<MenuItem*> items;
  for (MenuItem* menu : menus_) collect(menu, items);
  return items;
}

MenuItem* MenuBar::find(const std::string& name) const {
  const String wanted(name);
  for (MenuItem* item : allItems())
    if (String(item->name()) == wanted) return item;
  return nullptr;
}

void MenuBar::watch(MenuItem* item) {
  item->setShortcutContext(Qt::ApplicationShortcut);
  item->setEnablingPass([this] { runEnablingPass(); });
}

void MenuBar::showIn(QMainWindow* window) {
  if (!window) return;
  auto* bar = new QMenuBar(window);
  for (MenuItem* item : allItems()) watch(item);
  for (MenuItem* menu : menus_) {
    menu->submenuMenu();  // a menu without items still shows its title
    bar->addAction(menu);
  }
  window->setMenuBar(bar);
}

void MenuBar::dispatchCommand(MenuItem* item) {
  if (!item) return;
  // The name is read when the item is chosen, so a later rename counts.
  item->setActionHandler([](MenuItem& chosen) { return dispatch(chosen.name()); });
}

bool MenuBar::dispatch(const std::string& itemName) {
  if (focusedControlTakes(itemName)) return true;
  if (Window* window = frontWindow())
    if (window->handleMenuCommand(itemName)) return true;
  Application* application = Application::instance();
  return application && application->handleMenuCommand(itemName);
}

void MenuBar::runEnablingPass() {
  if (inPass_) return;  // an item's own enabling asked again
  inPass_ = true;
  UnhandledException::guard([this] {
    for (MenuItem* item : allItems()) {
      watch(item);  // items other code added later take part too
      // Not runEnabling: that would call this pass again, be turned away by inPass_ and leave the
      // item unchanged.
      item->runOwnEnabling();
    }
    // Later steps can overwrite earlier ones, so these hooks must follow the loop, which resets
    // every item.
    enableFocusedControlCommands(*this);
    if (Window* window = frontWindow()) window->runMenuEnabling();
    if (Application* application = Application::instance()) application->runMenuEnabling();
  });
  inPass_ = false;
}

}  // namespace framework::ui
