/*
 * Animates a spinner by letting a timer advance one step counter, from which each repaint works
 * out the fading of the spokes. Show and hide events start and stop the timer, so a hidden wheel
 * costs no repaints and goes on from the same step when shown again.
 */
#include "platform/framework/ui/ProgressWheel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace framework::ui {

namespace {
constexpr int kSpokes = 12;
constexpr int kStepMs = 80;
}  // namespace

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), RectControl(this), timer_(new QTimer(this)) {
  resize(32, 32);
  timer_->setInterval(kStepMs);
  connect(timer_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % kSpokes;
    update();
  });
}

bool ProgressWheel::turning() const { return timer_->isActive(); }

void ProgressWheel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_->start();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->stop();
}

void ProgressWheel::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::min(QWidget::width(), QWidget::height());
  painter.translate(QWidget::width() / 2.0, QWidget::height() / 2.0);
  QPen pen(palette().color(QPalette::WindowText));
  // A side of 32 gives a pen about 2.7 wide; below 18 the minimum of 1.5 takes over.
  pen.setWidthF(std::max<qreal>(1.5, side / 12.0));
  pen.setCapStyle(Qt::RoundCap);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The spoke at `step_` is opaque; those behind it fade out.
    const int behind = (step_ - spoke + kSpokes) % kSpokes;
    QColor color = pen.color();
    // Opacity falls evenly from 1.0 at the leading spoke to 0.2 at the one 11 behind. It replaces
    // the alpha left in the pen by the previous spoke, so the fading does not add up.
    color.setAlphaF(1.0 - 0.8 * behind / (kSpokes - 1));
    pen.setColor(color);
    painter.setPen(pen);
    painter.save();
    painter.rotate(spoke * 360.0 / kSpokes);
    painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
    painter.restore();
  }
}

}  // namespace framework::ui
