#include "platform/framework/ui/MenuItem.h"

#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

MenuItem::MenuItem(const std::string& text, QObject* parent) : QAction(parent) {
  setText(text);
  connect(this, &QAction::triggered, this, [this] {
    UnhandledException::guard([this] {
      if (actionHandler_)
        actionHandler_(*this);
      else
        Action();
    });
  });
}

MenuItem::~MenuItem() { delete submenu_; }

void MenuItem::setText(const std::string& text) {
  QAction::setText(QString::fromStdString(text));
  setSeparator(text == "-");
}

std::string MenuItem::KeyboardShortcut() const { return shortcut().toString(QKeySequence::PortableText).toStdString(); }

void MenuItem::setKeyboardShortcut(const std::string& shortcut) {
  setShortcut(QKeySequence(QString::fromStdString(shortcut), QKeySequence::PortableText));
}

QMenu* MenuItem::ensureSubmenu() {
  if (!submenu_) {
    submenu_ = new QMenu;
    submenu_->setTitle(QAction::text());
    setMenu(submenu_);
    connect(submenu_, &QMenu::aboutToShow, this, [this] {
      UnhandledException::guard([this] {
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
  child->deleteLater();
}

void MenuItem::runEnabling() {
  if (autoEnable_) setEnabled(true);
  EnableMenu();
}

bool MenuItem::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    UnhandledException::guard([this] { runEnabling(); });
    if (!isEnabled()) return true;
  }
  return QAction::event(event);
}

native::Object* MenuItem::handle() const { return native::NSMenuItem::of(const_cast<MenuItem*>(this)); }

}  // namespace framework::ui
