#pragma once
// Turns a burst of changes to one property of one object (an opacity or a
// text size dragged in the property inspector) into one undo record. The
// record of the first change stays pending while further changes of the
// same property of the same object arrive, and goes to the undo engine when
// another property or object is edited, or once 500 ms have passed since
// the last change with no mouse button down. It is added only when the
// property's value then differs from its value before the burst.
//
// The manager is held by a shared pointer (its timer refers to it weakly)
// and holds its engine weakly. Main thread only; nothing is caught.
#include <memory>

#include "model/serializableObject.h"
#include "model/undoControl.h"
#include "model/undoItem.h"
#include "model/undoTimer.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"

class tempUndoManager : public framework::Object {
 public:
  // The delay after the last change, in milliseconds.
  static constexpr int32_t kCommitDelay = 500;

  tempUndoManager() = default;
  ~tempUndoManager() override = default;

  // The pending record of the burst in progress, or nil.
  undoItemPtr currentUndo;
  // Exists only while a record is pending.
  std::shared_ptr<undoTimer> myTimer;

  // The engine that receives the records, or nil when none was set or it is
  // gone.
  undoControlPtr undoEngine() const { return mundoEngine.lock(); }
  void undoEngine(const undoControlPtr& engine) { mundoEngine = engine; }

  // To be called before the property changes. A pending record for this
  // very object and a property of the same name (ignoring case) is kept,
  // addNow or not. Otherwise a pending record is committed, and a new one
  // records the property's current value: added at once with addNow, else
  // pending. While a record is pending the timer runs, restarted by each
  // call. Handing a record to a missing engine raises NilObjectException.
  void addUndo(const serializableObjectPtr& object, const framework::String& propertyName,
               const framework::String& caption, bool addNow);
  // Called by the timer: drops it and commits the pending record. Without a
  // timer, or with a pending record and no engine, raises
  // NilObjectException.
  void timerCheck();
  // Commits the pending record now, as the timer would, and stops and drops
  // the timer; with nothing pending it does nothing. For records that go to
  // the engine directly and must not overtake an edit still pending.
  void commitPending();

  std::string className() const override { return "tempUndoManager"; }

 private:
  // Hands the pending record to the engine's compareValue.
  void commit();
  undoControlPtr requireEngine(const char* operation) const;

  std::weak_ptr<undoControl> mundoEngine;
};
