#pragma once
// The framework's menu item: a QAction with a name, a text, a tag, an
// Action event and an EnableMenu event, whose handle is its NSMenuItem.
// An item whose text is "-" is a separator. An item may hold a submenu (a
// QMenu made on first use) of items it owns.
//
// Enabling: before a submenu opens, and before an item's keyboard shortcut
// fires, every item concerned is enabled when it has AutoEnable and
// disabled when it has not, and then its EnableMenu event runs, which may
// change Enabled. A shortcut of an item that is disabled after that does
// nothing; a shortcut of a disabled item runs its enabling too, and fires
// when that enables it. A hidden item's shortcut never fires.
//
// HasCheckMark shows a check mark beside the item; choosing the item
// leaves the mark as it was (only the program changes it).
//
// A clone (Clone) stands for its item in another menu, such as a
// contextual one: it shows the item's shortcut beside its text as a hint
// without binding it a second time, and keeps the states it was made with
// when its menu opens.
#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <string>
#include <utility>

#include "platform/framework/Variant.h"

class QMenu;

namespace native {
class Object;
}

namespace framework::ui {

class MenuItem : public QAction {
 public:
  explicit MenuItem(const std::string& text = std::string(), QObject* parent = nullptr);
  ~MenuItem() override;

  std::string name() const { return objectName().toStdString(); }
  void setName(const std::string& name) { setObjectName(QString::fromStdString(name)); }
  std::string text() const;
  // "-" makes the item a separator (which shows no text).
  void setText(const std::string& text);
  const Variant& tag() const { return tag_; }
  void setTag(const Variant& tag) { tag_ = tag; }

  bool Visible() const { return isVisible(); }
  void setVisible(bool visible) { QAction::setVisible(visible); }
  bool Enabled() const { return isEnabled(); }
  void setEnabled(bool enabled) { QAction::setEnabled(enabled); }
  // Enabled by the framework at each enabling pass (true for a new item);
  // without it the pass disables the item and only EnableMenu enables it.
  bool AutoEnable() const { return autoEnable_; }
  void setAutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
  // The shortcut as text ("Ctrl+O"); "" for none.
  std::string KeyboardShortcut() const;
  void setKeyboardShortcut(const std::string& shortcut);
  // A second shortcut for the same command, kept beside KeyboardShortcut
  // ("" for none); setting KeyboardShortcut keeps it.
  std::string alternateKeyboardShortcut() const;
  void setAlternateKeyboardShortcut(const std::string& shortcut);
  bool HasCheckMark() const { return hasCheckMark_; }
  void setHasCheckMark(bool shown);

  // The submenu's items.
  int32_t count() const;
  // The item at the position (0 first); nil outside the submenu or for an
  // entry that is no framework item.
  MenuItem* item(int32_t index) const;
  // Adds the item at the end of the submenu, which takes it over.
  void append(MenuItem* item);
  // Inserts the item at the position (appended past the end).
  void insert(int32_t index, MenuItem* item);
  // Takes the item at the position out of the submenu and deletes it (once
  // control returns to the event loop); nothing outside the submenu.
  void remove(int32_t index);
  // Shows the submenu as a pop-up menu at the mouse position and waits
  // until it closes; answers the item chosen (after its Action), nil when
  // the menu was dismissed.
  MenuItem* PopUp();
  // The submenu; nil when the item has none yet.
  QMenu* submenu() const { return submenu_; }
  // The submenu, made now when the item has none yet.
  QMenu* submenuMenu() { return ensureSubmenu(); }

  // Runs enabling for the item: the enabling pass when one is set (a menu
  // bar's, which covers the item), else runOwnEnabling.
  void runEnabling();
  // The item's own enabling: AutoEnable, then EnableMenu.
  void runOwnEnabling();
  // The pass that runs in place of the item's own enabling, before its
  // submenu opens and before its shortcut fires; nil for none.
  void setEnablingPass(std::function<void()> pass) { enablingPass_ = std::move(pass); }
  // Raises the Action event, as choosing the item does.
  void trigger() { QAction::trigger(); }

  // A new item copying this one as it is now: text, name, tag, icon, the
  // enabled, checked and visible states, AutoEnable, the shortcut (shown as
  // a hint, not bound) and the attached action and enable handlers, so a
  // clone of a menu-bar item runs the bar's command dispatch by its name.
  // No enabling runs for the clone: its states stay as copied. The submenu
  // is not copied. The caller owns the clone.
  MenuItem* Clone() const;
  // Whether the shortcut is only shown (a clone's).
  bool shortcutIsHint() const { return shortcutIsHint_; }

  // The item's NSMenuItem, not retained for the caller (valid while the
  // item lives).
  native::Object* handle() const;

  // The action handler attached from outside (the framework's AddHandler):
  // it runs in place of Action; its answer says whether it handled the
  // command.
  using ActionHandler = std::function<bool(MenuItem&)>;
  void setActionHandler(ActionHandler handler) { actionHandler_ = std::move(handler); }
  // The enable handler attached from outside: it runs in place of
  // EnableMenu.
  using EnableHandler = std::function<void(MenuItem&)>;
  void setEnableHandler(EnableHandler handler) { enableHandler_ = std::move(handler); }

 protected:
  virtual void Action() {}
  // The framework prepares the item for showing; the item may set Enabled.
  virtual void EnableMenu() {}

  bool event(QEvent* event) override;

 private:
  QMenu* ensureSubmenu();
  void applyShortcuts();
  // The Qt text: the text, then a tab and the hint for a clone.
  void showText(const QString& text);

  Variant tag_;
  ActionHandler actionHandler_;
  EnableHandler enableHandler_;
  std::function<void()> enablingPass_;
  QKeySequence shortcut_;
  QKeySequence alternateShortcut_;
  bool autoEnable_ = true;
  bool hasCheckMark_ = false;
  bool shortcutIsHint_ = false;
  QMenu* submenu_ = nullptr;
};

// A weak reference to a menu item: nil once the item has gone.
class WeakMenuItemRef {
 public:
  explicit WeakMenuItemRef(MenuItem* item) : item_(item) {}
  MenuItem* value() const { return item_; }

 private:
  QPointer<MenuItem> item_;
};

}  // namespace framework::ui
