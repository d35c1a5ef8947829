#pragma once
// A horizontal slider with a narrow number field at its right end, kept in
// step both ways: dragging writes the knob's whole value into the field,
// typing (up to three digits) moves the knob. Value reads the field's
// number, also beyond the slider's range while the user types. Changed
// follows every slider change, every typed change and every write of
// Value, once each. The field widens with a border while it has the focus.
//
// Of the container's events only Open reaches the host.
#include <cstdint>
#include <string>

#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/Slider.h"
#include "platform/framework/ui/TextField.h"
#include "ui/routedSlider.h"

namespace sliderAndText {

class sliderAndText : public framework::ui::ContainerControl {
 public:
  explicit sliderAndText(QWidget* parent = nullptr);

  framework::ui::TextField* TextField1() const;
  framework::ui::Slider* Slider1() const;

  // The slider's range; written values are truncated to whole numbers.
  float Minimum() const;
  void setMinimum(float value);
  float Maximum() const;
  void setMaximum(float value);
  // The field's number (0 for an empty field).
  float Value() const;
  // Knob and field show the value; Changed once.
  void setValue(float value);
  std::string HelpTag() const;
  // Both children's tip.
  void setHelpTag(const std::string& tag);

 protected:
  virtual void Changed() {}

  // Child-event handlers.
  virtual void TextField1_TextChange();
  // The rounded bezel.
  virtual void TextField1_Open();
  virtual void TextField1_GotFocus();
  virtual void TextField1_LostFocus();
  virtual void Slider1_ValueChanged();
  // The press goes on to the slider.
  virtual bool Slider1_MouseDown(int32_t x, int32_t y);

 private:
  class Field;

  Field* TextField1_;
  routedSlider* Slider1_;
  bool updating = false;  // the control writes its own text
};

}  // namespace sliderAndText
