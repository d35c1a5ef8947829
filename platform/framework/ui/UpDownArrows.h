#pragma once
// The framework's up/down arrows: two small arrow buttons stacked in the
// control's rectangle; a press of the upper one raises Up, of the lower one
// Down (and again while held, once the native stepper repeats). Its native
// view is an NSStepper.
#include <QWidget>

#include "platform/framework/ui/RectControl.h"

class QToolButton;

namespace framework::ui {

class UpDownArrows : public QWidget, public RectControl {
 public:
  explicit UpDownArrows(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  QToolButton* upArrow() const { return up_; }
  QToolButton* downArrow() const { return down_; }

 protected:
  // Raised once, the first time the arrows are shown.
  virtual void Open() {}
  virtual void Up() {}
  virtual void Down() {}

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  bool opened_ = false;
};

}  // namespace framework::ui
