#pragma once
// The least of the framework's menu item: a QAction with a name, a text, a
// tag and an Action event, whose handle is its NSMenuItem.
#include <QAction>
#include <string>

#include "platform/framework/Variant.h"

namespace native {
class Object;
}

namespace framework::ui {

class MenuItem : public QAction {
 public:
  explicit MenuItem(const std::string& text = std::string(), QObject* parent = nullptr);

  std::string name() const { return objectName().toStdString(); }
  void setName(const std::string& name) { setObjectName(QString::fromStdString(name)); }
  std::string text() const { return QAction::text().toStdString(); }
  void setText(const std::string& text) { QAction::setText(QString::fromStdString(text)); }
  const Variant& tag() const { return tag_; }
  void setTag(const Variant& tag) { tag_ = tag; }

  // The item's NSMenuItem, not retained for the caller (valid while the
  // item lives).
  native::Object* handle() const;

 protected:
  virtual void Action() {}

 private:
  Variant tag_;
};

}  // namespace framework::ui
