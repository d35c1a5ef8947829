/*
 * Extends QAction with enabling that runs just before it matters: when a submenu is about to show,
 * when a shortcut event arrives, and, through an application-wide event filter, when a key matches
 * a disabled item's shortcut. Each route uses the enabling pass if one is set, otherwise the
 * item's AutoEnable value followed by its handler or EnableMenu. The two shortcuts are kept as
 * fields, from which applyShortcuts either binds keys or, for a clone, rewrites the hint in the
 * shown text.
 */
#include "platform/framework/ui/MenuItem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <set>
#include <vector>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

namespace {

// Qt's shortcut map passes over disabled actions, so a key matching the
// shortcut of a disabled item would never reach the item's enabling. Qt
// offers every key to the focus object as a ShortcutOverride before it
// looks the key up; this filter runs the enabling of the disabled items
// whose shortcut the key is at that moment.
class ShortcutEnabling : public QObject {
 public:
  static ShortcutEnabling& instance() {
    // Never deleted, so items destroyed during static teardown can still call forget.
    static auto* enabling = new ShortcutEnabling;
    return *enabling;
  }

  void watch(MenuItem* item) {
    items_.insert(item);
    QCoreApplication* application = QCoreApplication::instance();
    // The filter is installed once per application object. The QPointer turns null when that
    // object dies, so a later one gets the filter too. With no application yet, the item is
    // recorded and a later watch call installs the filter.
    if (application && application != application_) {
      application->installEventFilter(this);
      application_ = application;
    }
  }
  void forget(MenuItem* item) { items_.erase(item); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || items_.empty()) return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    // Enabling code may create or destroy items, which would upset a walk over the set itself. The
    // walk uses a copy, and the count check skips items that have gone meanwhile.
    const std::vector<MenuItem*> items(items_.begin(), items_.end());
    for (MenuItem* item : items)
      if (items_.count(item) && !item->isEnabled() && item->shortcuts().contains(pressed))
        UnhandledException::guard([item] { item->runEnabling(); });
    // False lets the key travel on, so Qt's shortcut lookup comes next and finds an item that was
    // just enabled.
    return false;
  }

 private:
  std::set<MenuItem*> items_;
  QPointer<QCoreApplication> application_;
};

}  // namespace

MenuItem::MenuItem(const std::string& text, QObject* parent) : QAction(parent) {
  setText(text);
  // Clicks, shortcuts and trigger() all arrive here. The mark is put back before the handler runs,
  // so a mark the handler sets is kept.
  connect(this, &QAction::triggered, this, [this] {
    // Choosing a checkable action flips its mark; the mark is the program's.
    if (isChecked() != hasCheckMark_) setChecked(hasCheckMark_);
    UnhandledException::guard([this] {
      if (actionHandler_)
        actionHandler_(*this);
      else
        Action();
    });
  });
}

MenuItem::~MenuItem() {
  // The filter holds plain pointers, so the item must leave it before it goes. The submenu was
  // made without a parent and needs its own delete, which also destroys the items insert parented
  // to it.
  ShortcutEnabling::instance().forget(this);
  delete submenu_;
}

std::string MenuItem::text() const {
  if (isSeparator()) return "-";
  QString shown = QAction::text();
  if (shortcutIsHint_) {
    // Where the native hint reads Ctrl+O, a clone of Open holds "Open", a tab and "Ctrl+O";
    // cutting at the last tab gives back "Open".
    const int tab = shown.lastIndexOf(QLatin1Char('\t'));
    if (tab >= 0) shown.truncate(tab);
  }
  return shown.toStdString();
}

void MenuItem::setText(const std::string& text) {
  const bool separator = text == "-";
  // The dash is not stored: text() answers it from the separator flag.
  showText(separator ? QString() : QString::fromStdString(text));
  setSeparator(separator);
}

void MenuItem::showText(const QString& text) {
  const QString hint = shortcutIsHint_ ? shortcut_.toString(QKeySequence::NativeText) : QString();
  QAction::setText(hint.isEmpty() || text.isEmpty() ? text : text + QLatin1Char('\t') + hint);
}

std::string MenuItem::KeyboardShortcut() const { return shortcut_.toString(QKeySequence::PortableText).toStdString(); }

void MenuItem::setKeyboardShortcut(const std::string& shortcut) {
  // The portable spelling reads the same on every platform; only the hint uses the native one. An
  // empty string gives an empty sequence, which applyShortcuts leaves out.
  shortcut_ = QKeySequence(QString::fromStdString(shortcut), QKeySequence::PortableText);
  applyShortcuts();
}

std::string MenuItem::alternateKeyboardShortcut() const {
  return alternateShortcut_.toString(QKeySequence::PortableText).toStdString();
}

void MenuItem::setAlternateKeyboardShortcut(const std::string& shortcut) {
  alternateShortcut_ = QKeySequence(QString::fromStdString(shortcut), QKeySequence::PortableText);
  applyShortcuts();
}

void MenuItem::applyShortcuts() {
  // text() drops the old hint before showText adds the current one, so hints don't pile up.
  if (shortcutIsHint_) return showText(QString::fromStdString(text()));
  QList<QKeySequence> shortcuts;
  for (const QKeySequence& sequence : {shortcut_, alternateShortcut_})
    if (!sequence.isEmpty()) shortcuts.append(sequence);
  // This replaces the whole list, so both sequences are gathered each time; otherwise setting one
  // would unbind the other.
  setShortcuts(shortcuts);
  if (!shortcuts.isEmpty()) ShortcutEnabling::instance().watch(this);
}

void MenuItem::setHasCheckMark(bool shown) {
  hasCheckMark_ = shown;
  // Clearing the mark leaves the item checkable, so choosing it still flips the mark and the
  // triggered handler has to undo that.
  if (shown) setCheckable(true);
  setChecked(shown);
}

QMenu* MenuItem::ensureSubmenu() {
  if (!submenu_) {
    submenu_ = new QMenu;
    submenu_->setTitle(QAction::text());
    setMenu(submenu_);
    connect(submenu_, &QMenu::aboutToShow, this, [this] {
      UnhandledException::guard([this] {
        // A pass stands in for the loop over the children. Without one, each child runs its own
        // enabling, or its own pass if it has one.
        if (enablingPass_) return enablingPass_();
        for (int32_t i = 0; i < count(); ++i)
          if (MenuItem* child = item(i)) child->runEnabling();
      });
    });
  }
  return submenu_;
}

MenuItem* MenuItem::PopUp() {
  QMenu* menu = ensureSubmenu();
  return dynamic_cast<MenuItem*>(menu->exec(QCursor::pos()));
}

int32_t MenuItem::count() const { return submenu_ ? int32_t(submenu_->actions().size()) : 0; }

MenuItem* MenuItem::item(int32_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return dynamic_cast<MenuItem*>(submenu_->actions().at(index));
}

void MenuItem::append(MenuItem* child) { insert(count(), child); }

void MenuItem::insert(int32_t index, MenuItem* child) {
  if (!child) return;
  QMenu* menu = ensureSubmenu();
  // Adding an action to a QMenu does not transfer ownership; the parent does.
  child->setParent(menu);
  const auto actions = menu->actions();
  if (index < 0) index = 0;
  if (index >= actions.size())
    menu->addAction(child);
  else
    menu->insertAction(actions.at(index), child);
}

void MenuItem::remove(int32_t index) {
  if (index < 0 || index >= count()) return;
  QAction* child = submenu_->actions().at(index);
  submenu_->removeAction(child);
  // Deferred, so an item's own handler can remove that item while it is still running.
  child->deleteLater();
}

void MenuItem::runEnabling() {
  if (enablingPass_)
    enablingPass_();
  else
    runOwnEnabling();
}

void MenuItem::runOwnEnabling() {
  // Comes first so the handler can overrule it. A state set by hand between passes is lost here.
  setEnabled(autoEnable_);
  if (enableHandler_)
    enableHandler_(*this);
  else
    EnableMenu();
}

bool MenuItem::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    UnhandledException::guard([this] { runEnabling(); });
    // True marks the event as handled without reaching QAction::event, which would trigger the
    // action.
    if (!isEnabled() || !isVisible()) return true;
  }
  return QAction::event(event);
}

MenuItem* MenuItem::Clone() const {
  auto* copy = new MenuItem;
  // The flag and shortcut_ must be in place before setText, because showText builds the hint from
  // them. text() leaves out the source's hint, so a clone of a clone shows it once.
  copy->shortcutIsHint_ = true;
  copy->shortcut_ = shortcut_;
  copy->alternateShortcut_ = alternateShortcut_;
  copy->setText(text());
  copy->setName(name());
  copy->tag_ = tag_;
  if (native::NSImage* image = native::NSMenuItem::of(const_cast<MenuItem*>(this))->image())
    native::NSMenuItem::of(copy)->setImage(image);
  else
    copy->setIcon(icon());
  copy->setEnabled(isEnabled());
  copy->setVisible(isVisible());
  copy->setHasCheckMark(hasCheckMark_);
  copy->autoEnable_ = autoEnable_;
  copy->actionHandler_ = actionHandler_;
  copy->enableHandler_ = enableHandler_;
  // An empty function still counts as a set pass, so runEnabling calls it and skips runOwnEnabling
  // with the copied handler.
  copy->enablingPass_ = [] {};  // the states were taken with the copy
  return copy;
}

native::Object* MenuItem::handle() const { return native::NSMenuItem::of(const_cast<MenuItem*>(this)); }

}  // namespace framework::ui
