#pragma once
// The framework's progress wheel: an indeterminate spinner that turns
// while it is visible and stops when hidden; it draws twelve spokes in
// the palette's window-text colour, the brightest one stepping round.
#include <QWidget>
#include <cstdint>

#include "platform/framework/ui/RectControl.h"

class QTimer;

namespace framework::ui {

class ProgressWheel : public QWidget, public RectControl {
 public:
  explicit ProgressWheel(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  // Whether the wheel is turning (visible on screen).
  bool turning() const;
  // The spoke that is brightest now, 0 to 11.
  int32_t step() const { return step_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer* timer_;
  int32_t step_ = 0;
};

}  // namespace framework::ui
