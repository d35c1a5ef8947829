#pragma once
// The framework's text field over QLineEdit; its native view is an
// NSTextField (bezel style).
#include <QLineEdit>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class TextField : public QLineEdit, public RectControl {
 public:
  explicit TextField(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  std::string text() const { return QLineEdit::text().toStdString(); }
  void setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }

 protected:
  // Raised once, the first time the field is shown.
  virtual void Open() {}

  bool event(QEvent* event) override;

 private:
  bool opened_ = false;
};

}  // namespace framework::ui
