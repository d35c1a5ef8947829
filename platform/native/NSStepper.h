#pragma once
// NSStepper: the native control of the framework's up/down arrows, over a
// widget whose buttons are the arrows. -setAutorepeat: makes holding an
// arrow repeat it; -autorepeat reads it back.
#include "platform/native/NSView.h"

namespace native {

class NSStepper : public NSControl {
 public:
  NSStepper(ClassRecord* cls, QWidget* arrows, bool ownsWidget);
  static ClassRecord& classRecord();

  bool autorepeat() const { return autorepeat_; }
  void setAutorepeat(bool autorepeat);

 private:
  bool autorepeat_ = false;
};

void registerStepperClass();

}  // namespace native
