#pragma once
// The pop-up slider: a white callout with a pointer at its top edge that
// shows beneath whichever linked unit field has the focus, with the
// field's range and value on a small slider. Dragging writes into the
// field; typing or stepping in the field moves the knob. One pop-up serves
// every linked field of a panel; the host places it in a view that
// encloses the fields' views.
//
// Shows and hides fade (the views' implicit animation); the opacity the
// pop-up is on its way to reads back at once through its native view's
// -alphaValue. The link to the field is weak and stays after a hide, so a
// hidden knob still follows that field's value.
#include <cstdint>

#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/Slider.h"
#include "ui/routedSlider.h"

namespace unitControl {
class unitControl;
}

namespace ucSliderControl {

class ucSliderControl : public framework::ui::ContainerControl {
 public:
  explicit ucSliderControl(QWidget* parent = nullptr);

  framework::ui::Slider* Slider1() const;

  // The field served; nil when none or it has gone.
  unitControl::unitControl* myControl() const;
  void setMyControl(unitControl::unitControl* field);

  // x of the pointer's tip in the pop-up's own coordinates.
  int32_t centerX = 0;
  // True while a slider movement is written into the field.
  bool updating = false;
  // Slider units per field unit: 100 for a field that shows decimals.
  double multiplier = 1;

  // Configures the slider for the field (range and value scaled by the
  // multiplier), moves the pop-up beneath it with the pointer at the
  // field's centre, and fades it in. A nil field does nothing.
  virtual void showFromUnitControl(unitControl::unitControl* field);
  // Fades out and disables the slider; the link stays.
  virtual void hideSlider();
  // Moves the knob to the linked field's value, except while a slider
  // movement is being written into the field.
  virtual void updateValue();

 protected:
  virtual void Slider1_Open() {}
  // Writes the knob's value ÷ multiplier into the linked field.
  virtual void Slider1_ValueChanged();
  // The callout and its pointer casting one shadow below them.
  virtual void Event_Paint(const framework::ui::GraphicsPtr& g);
  // centerX at the middle, then invisible until the first show.
  virtual void Event_Open();

  void Open() final { Event_Open(); }
  void Paint(const framework::ui::GraphicsPtr& g) final { Event_Paint(g); }

 private:
  void makeSmallSlider();
  void setOpacity(double value, bool animated);

  routedSlider* Slider1_;
  framework::ui::WeakControlRef mmyControl_{nullptr};
};

}  // namespace ucSliderControl
