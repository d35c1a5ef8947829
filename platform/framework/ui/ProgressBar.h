#pragma once
// The framework's progress bar over QProgressBar: Value runs from 0 to
// Maximum; a Maximum of 0 shows a busy bar.
#include <QProgressBar>
#include <cstdint>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class ProgressBar : public QProgressBar, public RectControl {
 public:
  explicit ProgressBar(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  int32_t maximumValue() const { return maximum_; }
  // A negative maximum counts as 0 (busy).
  void setMaximumValue(int32_t maximum);
  int32_t value() const { return value_; }
  // Shown clamped to 0..Maximum; the value is kept as given.
  void setValue(int32_t value);
  bool busy() const { return maximum_ == 0; }

 private:
  int32_t maximum_ = 100;
  int32_t value_ = 0;
};

}  // namespace framework::ui
