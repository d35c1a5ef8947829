#pragma once
// The framework slider over QSlider. Its handle is the native slider
// control (class "NSSlider", an NSControl over the slider) that drives it:
// `setIntValue:` sent there sets the Qt slider's value, `intValue` reads
// it.
#include <QSlider>
#include <cstdint>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class Slider : public QSlider, public RectControl {
 public:
  explicit Slider(QWidget* parent = nullptr);
  ~Slider() override;
  using RectControl::height;
  using RectControl::width;

  int32_t value() const { return QSlider::value(); }
  void setValue(int32_t value) { QSlider::setValue(value); }
  int32_t minimumValue() const { return minimum(); }
  void setMinimumValue(int32_t value) { setMinimum(value); }
  int32_t maximumValue() const { return maximum(); }
  void setMaximumValue(int32_t value) { setMaximum(value); }
};

}  // namespace framework::ui
