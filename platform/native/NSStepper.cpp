/*
 * Puts one auto-repeat setting on all the arrow buttons inside a stepper's widget and registers
 * the messages that set and read it.
 */
#include "platform/native/NSStepper.h"

#include <QAbstractButton>

#include "platform/runtime/Registry.h"

namespace native {

NSStepper::NSStepper(ClassRecord* cls, QWidget* arrows, bool ownsWidget) : NSControl(cls, arrows, ownsWidget) {}

ClassRecord& NSStepper::classRecord() {
  static ClassRecord record{"NSStepper"};
  return record;
}

// The flag is stored even when the widget is gone. The search covers nested buttons that exist
// now; one added later needs another call.
void NSStepper::setAutorepeat(bool autorepeat) {
  autorepeat_ = autorepeat;
  if (QWidget* arrows = widget()) {
    for (QAbstractButton* arrow : arrows->findChildren<QAbstractButton*>()) arrow->setAutoRepeat(autorepeat);
  }
}

void registerStepperClass() {
  ClassRecord* stepper = registerClass(NSStepper::classRecord(), "NSControl");
  addInstanceMethod(stepper, "setAutorepeat:", "v@:c", [](NSStepper* self, bool on) { self->setAutorepeat(on); });
  addInstanceMethod(stepper, "autorepeat", "c@:", [](NSStepper* self) { return self->autorepeat(); });
}

}  // namespace native
