#pragma once
// The framework's push button over QPushButton; its native view is an
// NSButton (image, bezel, border, and its cell's scaling and alignment).
// A click raises Action.
//
// In a framework window, Return or Enter presses the window's enabled
// default button and Escape its enabled cancel button (Window's keys).
#include <QPushButton>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class PushButton : public QPushButton, public RectControl {
 public:
  explicit PushButton(const std::string& caption = std::string(), QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  std::string caption() const;
  void setCaption(const std::string& caption);
  // The default button is drawn as such and pressed by Return and Enter.
  bool isDefaultButton() const { return QPushButton::isDefault(); }
  void setDefaultButton(bool isDefault) { QPushButton::setDefault(isDefault); }
  // The cancel button is pressed by Escape.
  bool isCancelButton() const { return cancel_; }
  void setCancelButton(bool isCancel) { cancel_ = isCancel; }
  // Presses the button as a click does (raises Action when enabled).
  void push() { click(); }

 protected:
  virtual void Action() {}

 private:
  bool cancel_ = false;
};

}  // namespace framework::ui
