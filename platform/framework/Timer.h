#pragma once
// The framework timer over QTimer: off, single or multiple, with a period in
// milliseconds. Action() runs on the main thread, guarded for unhandled
// exceptions.
#include <cstdint>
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

 protected:
  // Raised when the period has passed.
  virtual void Action() {}

 private:
  void apply();
  void fire();

  Mode mode_ = Mode::Off;
  int32_t period_ = 1000;
  std::unique_ptr<QTimer> timer_;
};

}  // namespace framework
