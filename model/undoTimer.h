#pragma once
// The timer that ends a burst of coalesced property edits: every period
// while it repeats, it asks whether a mouse button is down; if none is, it
// turns itself off and has its manager commit the pending record.
#include <memory>

#include "platform/framework/Timer.h"

class tempUndoManager;

class undoTimer : public framework::Timer {
 public:
  undoTimer() = default;
  ~undoTimer() override = default;

  // The manager to notify, or nil when none was set or it is gone; held
  // weakly.
  std::shared_ptr<tempUndoManager> undoEngine() const { return mundoEngine.lock(); }
  void undoEngine(const std::shared_ptr<tempUndoManager>& manager) { mundoEngine = manager; }

  // Raised every period. With a mouse button down it does nothing (the
  // timer fires again after another period); otherwise it turns the timer
  // off and calls the manager's timerCheck, which drops this timer. Public
  // so that a tick can be given by hand.
  void Action() override;

  std::string className() const override { return "undoTimer"; }

 private:
  std::weak_ptr<tempUndoManager> mundoEngine;
};
