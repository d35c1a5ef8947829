/*
 * Lays out two tool buttons one above the other and turns their presses into the virtual Up and
 * Down. The first show event raises Open before the widget itself handles the event. All three
 * calls go through UnhandledException::guard, since they start inside Qt's event delivery.
 */
#include "platform/framework/ui/UpDownArrows.h"

#include <QEvent>
#include <QToolButton>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSStepper.h"

namespace framework::ui {

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType direction) {
  auto* arrow = new QToolButton(parent);
  arrow->setArrowType(direction);
  // Without a focus policy, a click on an arrow leaves the keyboard focus where it was.
  arrow->setFocusPolicy(Qt::NoFocus);
  arrow->setAutoRaise(true);
  return arrow;
}

}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), RectControl(this), up_(makeArrow(this, Qt::UpArrow)), down_(makeArrow(this, Qt::DownArrow)) {
  adoptNativeView(new native::NSStepper(&native::NSStepper::classRecord(), this, false));
  connect(up_, &QToolButton::pressed, this, [this] { UnhandledException::guard([this] { Up(); }); });
  connect(down_, &QToolButton::pressed, this, [this] { UnhandledException::guard([this] { Down(); }); });
  // A held, repeating arrow sends pressed again at each repeat.
  resize(13, 23);
}

bool UpDownArrows::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  return QWidget::event(event);
}

void UpDownArrows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The lower arrow takes the odd point: at height 23 the upper one gets 11 and the lower one 12.
  const int half = QWidget::height() / 2;
  up_->setGeometry(0, 0, QWidget::width(), half);
  down_->setGeometry(0, half, QWidget::width(), QWidget::height() - half);
}

}  // namespace framework::ui
