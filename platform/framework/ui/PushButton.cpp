/*
 * Routes Qt's mouse, context menu and paint events to the overridable handlers and the frame
 * styles. A left press is offered to MouseDown first and reaches QPushButton only if it is
 * declined, and it is QPushButton's clicked signal that raises Action. Handlers run inside a
 * guard, so a failing one does not unwind into Qt's event code.
 */
#include "platform/framework/ui/PushButton.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

PushButton::PushButton(const std::string& caption, QWidget* parent)
    : QPushButton(QString::fromStdString(caption), parent), RectControl(this) {
  adoptNativeView(new native::NSButton(&native::NSButton::classRecord(), this, false));
  connect(this, &QPushButton::clicked, this, [this] { UnhandledException::guard([this] { Action(); }); });
}

std::string PushButton::caption() const { return text().toStdString(); }

void PushButton::setCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

void PushButton::setFrameStyle(int32_t style) {
  frameStyle_ = style;
  setFlat(style == FlatPictureFrame);
  update();
}

void PushButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QPushButton::mousePressEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  bool consumed = false;
  // A MouseDown that fails has been reported; the press ends there.
  const bool ran = UnhandledException::guard([&] { consumed = MouseDown(at.x(), at.y()); });
  // Without the base call the button never goes down, so the release makes no click. Accepting the
  // event keeps it from passing on to the parent widget.
  if (consumed || !ran) {
    event->accept();
    return;
  }
  QPushButton::mousePressEvent(event);
}

void PushButton::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  MenuItem base;
  bool show = false;
  const QPoint at = event->pos();
  // If the handler throws, show stays false and no menu opens, even if items were already added.
  UnhandledException::guard([&] { show = ConstructContextualMenu(&base, at.x(), at.y()); });
  if (!show || base.count() == 0) return;
  MenuItem* chosen = base.PopUp();
  if (chosen) UnhandledException::guard([&] { ContextualMenuAction(chosen); });
}

void PushButton::paintHelpButton() {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(0.5);
  // Leaves 2 free on each side of the shorter dimension: a button of 24 by 20 gets a circle of 16
  // and a "?" 9 pixels high.
  const int side = std::min(QWidget::width(), QWidget::height()) - 4;
  QRectF circle(0, 0, side, side);
  circle.moveCenter(QRectF(rect()).center());
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.setBrush(isDown() ? palette().color(QPalette::Midlight) : palette().color(QPalette::Button));
  painter.drawEllipse(circle);
  QFont font = painter.font();
  font.setBold(true);
  // The floor of 8 takes over for small circles: a side of 10 would give 6.
  font.setPixelSize(std::max(8, int(side * 0.6)));
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
}

// Only the standard path hands over to QPushButton; the help and flat styles paint the whole face
// themselves, so they must also show the disabled state, by halving the opacity.
void PushButton::paintEvent(QPaintEvent* event) {
  if (frameStyle_ == HelpFrame) {
    paintHelpButton();
    return;
  }
  if (frameStyle_ != FlatPictureFrame) {
    QPushButton::paintEvent(event);
    return;
  }
  auto* button = dynamic_cast<native::NSButton*>(nativeView());
  // A flat button without a picture paints nothing at all.
  if (!button || !button->image()) return;
  QRect target(QPoint(), iconSize());
  target.moveCenter(rect().center());
  QPainter painter(this);
  if (!isEnabled()) painter.setOpacity(0.5);
  native::paintImage(painter, button->image(), QRectF(target));
}

}  // namespace framework::ui
