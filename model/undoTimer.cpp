#include "model/undoTimer.h"

#include "model/tempUndoManager.h"
#include "platform/framework/InputState.h"

void undoTimer::Action() {
  if (framework::mouseButtonDown()) return;
  setMode(Mode::Off);
  // The manager drops this timer: nothing of it may be used after the call.
  if (const std::shared_ptr<tempUndoManager> manager = undoEngine()) manager->timerCheck();
}
