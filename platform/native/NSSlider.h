#pragma once
// NSSlider: the native control of the framework's slider, over a QSlider.
//
// -setIntValue: and -setDoubleValue: move the knob without reporting a
// change (the Qt slider's signals are held); the double is clamped to the
// slider's range and kept, and the knob shows it rounded half away from
// zero. -doubleValue answers the kept double until the knob moves by any
// other means (the user, the framework's own value), then the knob's
// value; -intValue answers the knob's value.
//
// The cell is an NSSliderCell: -setControlSize: 1 (small) makes the groove
// and knob smaller, 0 (regular) restores them; -setSliderType: 1 (circular)
// makes the slider a dial: the range goes once round the circle, the
// minimum at the top and growing clockwise, and a press or drag sets the
// value under the pointer's angle; a drag never wraps across the top from
// the maximum into the minimum or back. 0 (linear) restores the bar.
#include <QPointer>
#include <QSlider>
#include <cstdint>

#include "platform/native/NSView.h"

class QPainter;
class QProxyStyle;

namespace native {

// Cocoa's control sizes and slider types.
enum NSControlSize : int32_t { NSControlSizeRegular = 0, NSControlSizeSmall = 1, NSControlSizeMini = 2 };
enum NSSliderType : int32_t { NSSliderTypeLinear = 0, NSSliderTypeCircular = 1 };

class NSSliderCell : public NSCell {
 public:
  explicit NSSliderCell(NSView* controlView);
  static ClassRecord& classRecord();

  int32_t sliderType = NSSliderTypeLinear;
};

class NSSlider : public NSControl {
 public:
  explicit NSSlider(QSlider* slider);
  ~NSSlider() override;
  static ClassRecord& classRecord();

  QSlider* slider() const { return qobject_cast<QSlider*>(widget()); }
  NSSliderCell* sliderCell() const { return static_cast<NSSliderCell*>(cell()); }

  int32_t intValue() const;
  void setIntValue(int32_t value);
  double doubleValue() const;
  void setDoubleValue(double value);
  std::string stringValue() const override;
  void setStringValue(const std::string& text) override;

  // The cell's control size and slider type take effect.
  void attributesChanged() override;
  bool isDial() const { return sliderCell()->sliderType == NSSliderTypeCircular; }

  // The dial's look, and the value under a point of the widget (y down):
  // a press takes the point's angle; a drag that crosses the top stops at
  // the end the knob came from. The framework slider routes its paint and
  // pointer events here while isDial().
  void paintDial(QPainter& painter) const;
  int32_t dialValueAt(QPointF point, bool dragging) const;

 private:
  void setKnobQuietly(int32_t value);
  void applyControlSize();

  double value_ = 0;
  bool exact_ = false;  // value_ is what the knob shows
  QPointer<QProxyStyle> smallStyle_;
};

void registerSliderClass();

}  // namespace native
