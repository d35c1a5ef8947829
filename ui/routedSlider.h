#pragma once
// A framework slider inside a kit control, with the kit's designer
// settings (range 0 to 100, value 0, line step 1, page step 20, live
// scrolling, no tick marks); its events go to the handlers the control
// sets (none set: the slider's own behaviour).
#include <cstdint>
#include <functional>

#include "platform/framework/ui/Slider.h"

class routedSlider : public framework::ui::Slider {
 public:
  explicit routedSlider(QWidget* parent) : Slider(parent) {
    setMinimumValue(0);
    setMaximumValue(100);
    setValue(0);
    setLineStep(1);
    setPageStep(20);
    setLiveScroll(true);
  }

  std::function<void()> onOpen;
  std::function<void()> onValueChanged;
  // True keeps the press from the slider.
  std::function<bool(int32_t x, int32_t y)> onMouseDown;

 protected:
  void Open() override {
    if (onOpen) onOpen();
  }
  void ValueChanged() override {
    if (onValueChanged) onValueChanged();
  }
  bool MouseDown(int32_t x, int32_t y) override { return onMouseDown && onMouseDown(x, y); }
};
