#pragma once
// The framework's push button over QPushButton; its native view is an
// NSButton (image, bezel, border, and its cell's scaling and alignment).
// A click raises Action.
#include <QPushButton>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class PushButton : public QPushButton, public RectControl {
 public:
  explicit PushButton(const std::string& caption = std::string(), QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

 protected:
  virtual void Action() {}
};

}  // namespace framework::ui
