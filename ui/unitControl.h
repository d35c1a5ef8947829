#pragma once
// The unit field: a text field showing a number, one blank and a unit text
// ("12 pt", "2.50 in"), with up/down arrows at its right edge. The text is
// the only place the value lives: every read parses it, so readers get the
// value as displayed (or as typed while the user types).
//
// Display: the number in the locale's form, grouped in threes, with
// decimalPlaces decimals when it is not whole, clamped to minValue..maxValue
// (maxValue wins when minValue exceeds it) unless useUnlimitedValues.
// Reports (valueChanged): every text change the user makes, and every write
// of the value properties, once each after the redisplay. Return, Enter,
// Ctrl+J and the loss of focus redisplay without a report. The arrows and
// the arrow keys step by incrementValue, ten times that while Option (Alt)
// is held.
//
// A linked pop-up slider (ucSlider, held weakly) shows beneath the field
// while its text has the focus, hides when it loses it, and follows the
// value before every report.
#include <cstdint>
#include <string>

#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/TextField.h"
#include "platform/framework/ui/UpDownArrows.h"

namespace ucSliderControl {
class ucSliderControl;
}

namespace unitControl {

class unitControl : public framework::ui::ContainerControl {
 public:
  explicit unitControl(QWidget* parent = nullptr);

  framework::ui::TextField* tf() const;
  framework::ui::UpDownArrows* uda() const;

  // Stored properties.
  double minValue = 0;
  double maxValue = 100;
  double incrementValue = 1;
  double multiplier = 1;  // caller units per displayed unit; never 0
  bool useUnlimitedValues = false;

  const std::string& unit() const { return munit_; }
  // Stores the unit, redisplays the current value, reports once.
  void setUnit(const std::string& unit);
  // The number read from the text; 0 when it holds none.
  double doubleValue() const;
  // Redisplays the value, then reports once.
  void setDoubleValue(double value);
  // doubleValue truncated to 32 bits (saturating; 0 for NaN).
  int32_t integerValue() const;
  // Writes doubleValue only when the integer differs from integerValue.
  void setIntegerValue(int32_t value);
  double multipliedValue() const { return doubleValue() * multiplier; }
  void setMultipliedValue(double value) { setDoubleValue(value / multiplier); }
  int32_t decimalPlaces() const { return mdecimalPlaces_; }
  // Stores the decimals, then writes doubleValue with its own value.
  void setDecimalPlaces(int32_t places);
  // Unit and multiplier, then multipliedValue = value: one redisplay and one
  // report for the three.
  void setInOneGo(double value, const std::string& unit, double multiplier);

  // The linked pop-up slider; nil when none was linked or it has gone.
  ucSliderControl::ucSliderControl* ucSlider() const;
  void setUcSlider(ucSliderControl::ucSliderControl* slider);

 protected:
  virtual void valueChanged() {}

  // Child-event handlers.
  virtual void tf_TextChange();
  virtual void tf_LostFocus();
  virtual void tf_GotFocus();
  // Consumes Enter (3), line feed (10), Return (13), up (30) and down (31).
  virtual bool tf_KeyDown(const std::string& key);
  virtual void uda_Down();
  virtual void uda_Up();
  // Turns on the arrows' auto-repeat (native "setAutorepeat:").
  virtual void uda_Open();
  // Right-aligns the field, then raises Open.
  virtual void Event_Open();

  void Open() final { Event_Open(); }
  // Raised to the host when the field opens.
  virtual void Opened() {}

 private:
  class Field;
  class Arrows;

  void selectNumber();
  void handleValueChanged();
  void updateDisplay(double x);
  void step(int direction);

  Field* tf_;
  Arrows* uda_;
  std::string munit_;
  int32_t mdecimalPlaces_ = 0;
  bool updateDisplay_ = false;
  framework::ui::WeakControlRef mucSlider_{nullptr};
};

}  // namespace unitControl
