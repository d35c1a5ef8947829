/*
 * Joins QSlider to a native slider and adds a dial form. As a plain slider, painting and the mouse
 * are left to QSlider; as a dial, the native slider paints and turns pointer positions into
 * values, and dialPressed_ marks a drag that this class follows from press to release.
 */
#include "platform/framework/ui/Slider.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSSlider.h"

namespace framework::ui {

Slider::Slider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent), RectControl(this), native_(new native::NSSlider(this)) {
  adoptNativeView(native_);
  setTickPosition(QSlider::NoTicks);
  // After the native slider's own connection, so that it reads the new
  // value when ValueChanged runs.
  connect(this, &QAbstractSlider::valueChanged, this,
          [this] { UnhandledException::guard([this] { ValueChanged(); }); });
}

Slider::~Slider() = default;

native::NSSlider* Slider::nativeSlider() const { return native_; }

bool Slider::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  return QSlider::event(event);
}

void Slider::paintEvent(QPaintEvent* event) {
  if (!native_->isDial()) {
    QSlider::paintEvent(event);
    return;
  }
  QPainter painter(this);
  native_->paintDial(painter);
}

void Slider::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  bool kept = false;
  // kept stays false if MouseDown does not complete, and the slider then takes the press.
  UnhandledException::guard([&] { kept = MouseDown(at.x(), at.y()); });
  if (kept) {
    event->accept();
    return;
  }
  if (!native_->isDial() || event->button() != Qt::LeftButton || !isEnabled()) {
    QSlider::mousePressEvent(event);
    return;
  }
  dialPressed_ = true;
  // Must precede the new position: with liveScroll off, QSlider holds back the value while the
  // slider is down.
  setSliderDown(true);
  setSliderPosition(native_->dialValueAt(event->position(), false));
  event->accept();
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
  if (!dialPressed_) {
    QSlider::mouseMoveEvent(event);
    return;
  }
  setSliderPosition(native_->dialValueAt(event->position(), true));
  event->accept();
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  if (!dialPressed_) {
    QSlider::mouseReleaseEvent(event);
    return;
  }
  dialPressed_ = false;
  // With liveScroll off, this is where the value takes on the dragged position and ValueChanged
  // follows.
  setSliderDown(false);
  event->accept();
}

}  // namespace framework::ui
