#pragma once
// The framework's toolbar over QToolBar, with its items (ToolItem, a
// QAction with a name) in order. Its window is the framework window that
// holds it; the native toolbar is that window's.
#include <QAction>
#include <QPointer>
#include <QToolBar>
#include <cstdint>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class ToolItem : public QAction {
 public:
  explicit ToolItem(const std::string& name, const std::string& caption = std::string(), QObject* parent = nullptr);
  std::string name() const { return objectName().toStdString(); }
  void setName(const std::string& name) { setObjectName(QString::fromStdString(name)); }

  // The item's kind: a button (0, the default) or a flexible space (6).
  // In a toolbar a flexible space shows as an empty stretch in its place.
  enum Style : int32_t { ButtonStyle = 0, FlexibleSpaceStyle = 6 };
  int32_t style() const { return style_; }
  void setStyle(int32_t style);
  // The tip shown while the pointer rests on the item.
  // (An empty tag stays empty: the caption does not stand in for it.)
  const std::string& helpTag() const { return helpTag_; }
  void setHelpTag(const std::string& tag) {
    helpTag_ = tag;
    setToolTip(QString::fromStdString(tag));
  }

 private:
  int32_t style_ = ButtonStyle;
  std::string helpTag_;
  QPointer<QAction> space_;  // the stretch shown for a flexible space
};

class Toolbar : public QToolBar, public RectControl {
 public:
  explicit Toolbar(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  // Adds an item at the end; the toolbar takes it over.
  ToolItem* addItem(const std::string& name, const std::string& caption = std::string());
  int32_t count() const;
  // The item at an index; nil outside the items.
  ToolItem* item(int32_t index) const;

 protected:
  // Raised once, at the toolbar's first show event.
  virtual void Open() {}
  bool event(QEvent* event) override;

 private:
  bool opened_ = false;
};

}  // namespace framework::ui
