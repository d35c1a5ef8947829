/*
 * Keeps at most one pending record and restarts a timer with every change that belongs to it. The
 * timer, an explicit commitPending or an edit to something else ends the burst, and all three go
 * through commit. An engine is needed only when a record is handed over, so a burst can begin
 * without one.
 */
#include "model/tempUndoManager.h"

#include <string>

#include "platform/framework/Exceptions.h"

void tempUndoManager::addUndo(const serializableObjectPtr& object, const framework::String& propertyName,
                              const framework::String& caption, bool addNow) {
  const bool continuesBurst =
      currentUndo && currentUndo->objectRef == object && currentUndo->propertyName == propertyName;
  if (!continuesBurst) {
    // Runs before the nil check, so even a call without an object flushes the earlier burst.
    if (currentUndo) commit();
    if (!object) throw framework::NilObjectException("tempUndoManager.addUndo has no object to record");
    auto item = std::make_shared<undoItem>();
    item->action = "objectChangeProperty";
    item->objectRef = object;
    item->propertyName = propertyName;
    item->caption = caption;
    // Read once, at the start of the burst: for an opacity dragged from 1.0 through 0.8 to 0.5,
    // the record keeps 1.0.
    item->Value = object->valueGet(propertyName);
    if (addNow)
      requireEngine("addUndo")->add(item);
    else
      currentUndo = item;
  }

  if (currentUndo) {
    if (!myTimer) myTimer = std::make_shared<undoTimer>();
    myTimer->undoEngine(std::static_pointer_cast<tempUndoManager>(shared_from_this()));
    // Switching off and on again restarts the delay: with changes at 0, 300 and 600 ms, the period
    // ends at 1100 ms.
    myTimer->setMode(framework::Timer::Mode::Off);
    myTimer->setPeriod(kCommitDelay);
    myTimer->setMode(framework::Timer::Mode::Multiple);
  } else if (myTimer) {
    myTimer->setMode(framework::Timer::Mode::Off);
    myTimer = nullptr;
  }
}

void tempUndoManager::timerCheck() {
  if (!myTimer) throw framework::NilObjectException("tempUndoManager.timerCheck has no timer");
  // Stopped before committing, so the timer is gone even if commit raises.
  myTimer->setMode(framework::Timer::Mode::Off);
  myTimer = nullptr;
  if (currentUndo) commit();
}

void tempUndoManager::commitPending() {
  if (!currentUndo) return;
  if (myTimer) {
    myTimer->setMode(framework::Timer::Mode::Off);
    myTimer = nullptr;
  }
  commit();
}

void tempUndoManager::commit() {
  // Fetched first, so a missing engine raises while the record is still pending. currentUndo is
  // then cleared before compareValue runs, leaving the manager ready for a new burst.
  const undoControlPtr engine = requireEngine("commit");
  engine->temporaryItem = currentUndo;
  currentUndo = nullptr;
  engine->compareValue();
}

undoControlPtr tempUndoManager::requireEngine(const char* operation) const {
  undoControlPtr engine = undoEngine();
  if (!engine) throw framework::NilObjectException(std::string("tempUndoManager.") + operation + " has no undo engine");
  return engine;
}
