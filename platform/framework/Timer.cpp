#include "platform/framework/Timer.h"

#include <QTimer>
#include <algorithm>

#include "platform/framework/UnhandledException.h"

namespace framework {

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { fire(); });
}

Timer::~Timer() {
  if (!destroyedDuringAction_) return;
  // Dropped by its own action: the QTimer is still delivering its signal.
  *destroyedDuringAction_ = true;
  timer_->stop();
  QObject::disconnect(timer_.get(), nullptr, nullptr, nullptr);
  timer_.release()->deleteLater();
}

void Timer::setMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  apply();
}

void Timer::setPeriod(int32_t ms) {
  ms = std::max<int32_t>(ms, 0);
  if (ms == period_) return;
  period_ = ms;
  if (mode_ != Mode::Off) apply();
}

void Timer::reset() {
  if (mode_ != Mode::Off) apply();
}

void Timer::apply() {
  if (mode_ == Mode::Off) {
    timer_->stop();
    return;
  }
  timer_->setSingleShot(mode_ == Mode::Single);
  timer_->start(period_);
}

void Timer::fire() {
  if (mode_ == Mode::Off) return;
  // A single timer is off while its action runs, so the action may arm it
  // again.
  if (mode_ == Mode::Single) mode_ = Mode::Off;

  bool destroyed = false;
  bool* outer = destroyedDuringAction_;
  destroyedDuringAction_ = &destroyed;
  UnhandledException::guard([this] { Action(); });
  if (destroyed) {
    if (outer) *outer = true;
    return;  // `this` is gone
  }
  destroyedDuringAction_ = outer;
}

}  // namespace framework
