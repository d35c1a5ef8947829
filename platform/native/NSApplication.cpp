// "NSApplication": the one application object of the process.
#include "platform/native/NSApplication.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/framework/UnhandledException.h"
#include "platform/native/ClassList.h"
#include "platform/native/FoundationClasses.h"
#include "platform/native/NSAboutPanel.h"
#include "platform/native/NSPopUpMenus.h"

namespace native {

namespace {

// Marks the actions rebuildWindowsMenu adds, so that the next rebuild removes those and leaves the
// menu's own items alone.
constexpr const char* kWindowEntry = "merrowickWindowEntry";

ClassRecord& applicationRecord() {
  static ClassRecord record{"NSApplication"};
  return record;
}

// Created on first use and made permanent. Both +sharedApplication and the creation function
// passed to registerClass return this one object.
Object* sharedApplication() {
  static Object* application = [] {
    auto* object = new Object(&applicationRecord());
    object->makePermanent();
    return object;
  }();
  return application;
}

WindowOrder& windowOrder() {
  static WindowOrder order;
  return order;
}

// The program's windows, front-most first.
std::vector<QWidget*> orderedWindows() {
  std::vector<QWidget*> windows;
  // An installed order is taken as it comes, even without a QApplication. It may hold null or
  // hidden windows, so the callers test each entry; only the Qt fallback is filtered here.
  if (windowOrder()) {
    windows = windowOrder()();
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) windows.push_back(widget);
  }
  return windows;
}

// Raises the windows back to front; the front-most is activated last.
void arrangeInFront() {
  const std::vector<QWidget*> windows = orderedWindows();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window)
    if (*window && (*window)->isVisible()) (*window)->raise();
  // For the order A, B, C the loop raises C, B, A, and A is activated here. When A is hidden, no
  // other window is activated in its place.
  if (!windows.empty() && windows.front() && windows.front()->isVisible()) windows.front()->activateWindow();
}

// The menu given to setWindowsMenu:, and its native for -windowsMenu.
struct WindowsMenu {
  // Turns null when the menu is destroyed, after which a rebuild does nothing.
  QPointer<QMenu> menu;
  QMetaObject::Connection opening;
};

WindowsMenu& windowsMenu() {
  static auto* menu = new WindowsMenu;
  return *menu;
}

void bringBack(QWidget* window) {
  if (!window) return;
  // Clears only the minimised bit, so a window that was also maximised or full screen comes back
  // that way.
  if (window->windowState() & Qt::WindowMinimized) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

// "&" in a window's title shows as itself, not as a mnemonic marker.
QString entryText(const QWidget* window) {
  QString text = window->windowTitle();
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void setWindowsMenu(QMenu* menu) {
  WindowsMenu& held = windowsMenu();
  // Setting the same menu again must not add a second connection, which would rebuild the entries
  // twice per opening.
  if (held.menu == menu) return;
  // Without this, opening the former menu would still rebuild the entries of the new one, since
  // the rebuild works on the held menu.
  QObject::disconnect(held.opening);
  held.menu = menu;
  if (menu)
    held.opening = QObject::connect(menu, &QMenu::aboutToShow, menu,
                                    [] { framework::UnhandledException::guard([] { rebuildWindowsMenu(); }); });
}

}  // namespace

void setApplicationWindowOrder(WindowOrder order) { windowOrder() = std::move(order); }

bool listedInWindowsMenu(const QWidget* window) {
  if (!window || !window->isWindow() || !window->isVisible() || window->windowTitle().isEmpty()) return false;
  const Qt::WindowFlags flags = window->windowFlags();
  if (flags & Qt::FramelessWindowHint) return false;
  switch (window->windowType()) {
    // A dialog or tool window is also a top-level window to Qt, so isWindow() above does not
    // exclude these types.
    case Qt::Tool:
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer: return false;
    default: break;
  }
  // A window without the property gives an invalid QVariant, which reads as false, so it is
  // listed.
  return !window->property("merrowickFloating").toBool();
}

void rebuildWindowsMenu() {
  QMenu* menu = windowsMenu().menu;
  if (!menu) return;
  // actions() returns a copy of the list, so removing actions from the menu does not disturb the
  // loop.
  for (QAction* action : menu->actions()) {
    if (!action->property(kWindowEntry).toBool()) continue;
    menu->removeAction(action);
    delete action;
  }
  // The mark goes to the first window that is listed, not simply the first in the order: with a
  // tool window in front of two documents, the first document gets it.
  bool front = true;
  for (QWidget* window : orderedWindows()) {
    if (!listedInWindowsMenu(window)) continue;
    auto* entry = new QAction(entryText(window), menu);
    entry->setProperty(kWindowEntry, true);
    entry->setCheckable(front);
    entry->setChecked(front);
    front = false;
    // The window may be destroyed while its entry still exists; the pointer is then null and
    // bringBack does nothing.
    QPointer<QWidget> target(window);
    QObject::connect(entry, &QAction::triggered, entry, [entry, target] {
      // A click toggles a checkable action and would take the mark off the front window's entry.
      // This sets it again; an entry that is not checkable stays unmarked.
      entry->setChecked(entry->isCheckable());  // the mark follows the window order, not the click
      bringBack(target);
    });
    menu->addAction(entry);
  }
}

void registerApplicationClass() {
  ClassRecord* cls = registerClass(applicationRecord(), "NSObject", [] { return sharedApplication(); });
  addClassMethod(cls, "sharedApplication", "@#:", [](ClassRecord*) { return sharedApplication(); });
  addInstanceMethod(cls, "arrangeInFront:", "v@:@", [](const Value&, SEL, const Arguments&) -> Value {
    arrangeInFront();
    return Value();
  });
  addInstanceMethod(cls, "setWindowsMenu:", "v@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    Object* given = args.empty() ? nullptr : args[0].object();
    auto* menu = dynamic_cast<NSMenu*>(given);
    // nil is allowed and detaches the current menu. An object that is no NSMenu, or an NSMenu
    // without a QMenu behind it, raises.
    if (given && (!menu || !menu->menu()))
      raiseNativeException(kNSInvalidArgumentException, "-[NSApplication " + selectorName(cmd) + "]: no menu given");
    setWindowsMenu(menu ? menu->menu() : nullptr);
    return Value();
  });
  addInstanceMethod(cls, "windowsMenu",
                    "@@:", [](const Value&, SEL, const Arguments&) -> Value { return NSMenu::of(windowsMenu().menu); });
  addInstanceMethod(cls, "orderFrontStandardAboutPanel:", "v@:@", [](const Value&, SEL, const Arguments&) -> Value {
    orderFrontAboutPanel();
    return Value();
  });
}

}  // namespace native
