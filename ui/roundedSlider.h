#pragma once
// A framework slider shown as a dial (the native circular slider type),
// from the moment it opens; its value and ValueChanged are the slider's.
// It handles the slider's open event itself, so hosts get none.
#include "platform/framework/ui/Slider.h"

class roundedSlider : public framework::ui::Slider {
 public:
  explicit roundedSlider(QWidget* parent = nullptr);

  // The native view takes the control's own size again, so that it lays
  // itself out for its cell's slider type.
  virtual void tickleFrame();

 protected:
  // Makes the slider circular, then tickleFrame.
  virtual void Event_Open();
  void Open() final { Event_Open(); }
};
