#pragma once
// The framework slider over QSlider. Its handle is the native slider
// control (native::NSSlider) that drives it: `setIntValue:` and
// `setDoubleValue:` sent there move the knob without a ValueChanged,
// `intValue` and `doubleValue` read it; its cell's slider type 1 makes the
// slider a dial, which this class paints and follows the pointer for.
//
// Events: Open once at the first show; ValueChanged for every change of
// the value made by the user or through this class (value, minimum,
// maximum), during a drag too while liveScroll is on (the default);
// MouseDown before the slider takes a press, whose true answer keeps the
// press from the slider.
#include <QSlider>
#include <cstdint>

#include "platform/framework/ui/RectControl.h"

namespace native {
class NSSlider;
}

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
  int32_t lineStep() const { return singleStep(); }
  void setLineStep(int32_t step) { setSingleStep(step); }
  int32_t pageStep() const { return QSlider::pageStep(); }
  void setPageStep(int32_t step) { QSlider::setPageStep(step); }
  bool liveScroll() const { return hasTracking(); }
  void setLiveScroll(bool live) { setTracking(live); }

  native::NSSlider* nativeSlider() const;

 protected:
  virtual void Open() {}
  virtual void ValueChanged() {}
  // True keeps the press from the slider.
  virtual bool MouseDown(int32_t x, int32_t y) {
    (void)x;
    (void)y;
    return false;
  }

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  native::NSSlider* native_;
  bool opened_ = false;
  bool dialPressed_ = false;
};

}  // namespace framework::ui
