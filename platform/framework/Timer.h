#pragma once
// The framework timer over QTimer: off, single or multiple, with a period in
// milliseconds. Action() runs on the main thread, guarded for unhandled
// exceptions. Switching to single or multiple starts the countdown (setting
// the mode it already has changes nothing); a new period restarts a running
// countdown; a single timer turns off just before its Action runs.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/framework/Object.h"

class QTimer;

namespace framework {

class Timer : public Object {
 public:
  enum class Mode { Off = 0, Single = 1, Multiple = 2 };

  Timer();
  ~Timer() override;
  std::string className() const override { return "Timer"; }

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  int32_t period() const { return period_; }
  void setPeriod(int32_t ms);
  // Restarts the countdown of a running timer.
  void reset();

  // An action handler attached from outside (the framework's AddHandler);
  // the default Action() calls it.
  using ActionHandler = std::function<void(Timer&)>;
  void setActionHandler(ActionHandler handler) { handler_ = std::move(handler); }

 protected:
  // Raised when the period has passed.
  virtual void Action() {
    if (ActionHandler handler = handler_) handler(*this);
  }

 private:
  void apply();
  void fire();

  Mode mode_ = Mode::Off;
  int32_t period_ = 1000;
  std::unique_ptr<QTimer> timer_;
  ActionHandler handler_;
  // Points into fire() while Action() runs: a timer dropped by its own action
  // marks it and leaves its QTimer to be deleted later.
  bool* destroyedDuringAction_ = nullptr;
};

}  // namespace framework
