/*
 * Shows a short-lived puff of cloud on the screen and tells a delegate when it has faded. The
 * entry function turns Cocoa coordinates into a Qt rectangle, opens a window there and starts its
 * opacity animation. When that ends, the window hides, sends the end message and deletes itself,
 * so the caller has nothing to keep or free.
 */
#include "platform/native/NSShowAnimationEffect.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <cmath>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/Variant.h"

namespace native {

namespace {

// The primary screen's lower edge in Qt's global coordinates: Cocoa's
// screen y counts up from it.
int primaryBottom() {
  QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->geometry().y() + primary->geometry().height() : 0;
}

int side(float requested) {
  // Written as a negation so that NaN gets the default side too, along with zero, negative sizes
  // and fractions below 1.
  if (!(requested >= 1)) return kAnimationEffectDefaultSide;
  return std::max(1, framework::truncateToInt32(requested));
}

// One puff of the cloud: a soft grey ball, lighter at its centre.
void drawPuff(QPainter& painter, QPointF centre, double radius) {
  // The gradient's centre lies up and to the left of the ball's. The lower right edge is about
  // 1.42 radii from it, past the gradient's end at 1.3, and fades out completely, while the upper
  // left edge stays mostly opaque.
  QRadialGradient shade(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
  shade.setColorAt(0, QColor(250, 250, 250, 235));
  shade.setColorAt(0.7, QColor(205, 205, 205, 215));
  shade.setColorAt(1, QColor(160, 160, 160, 0));
  painter.setBrush(shade);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

AnimationEffectWindow::AnimationEffectWindow(const QRect& globalGeometry, Object* delegate, SEL endSelector,
                                             void* context)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      fade_(new QPropertyAnimation(this, "windowOpacity", this)),
      delegate_(delegate),
      endSelector_(endSelector),
      context_(context) {
  setObjectName(QStringLiteral("NSShowAnimationEffect"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(globalGeometry);
  if (delegate_) delegate_->retain();
  fade_->setDuration(kAnimationEffectDuration);
  fade_->setStartValue(1.0);
  fade_->setEndValue(0.0);
  fade_->setEasingCurve(QEasingCurve::Linear);
  connect(fade_, &QPropertyAnimation::finished, this, [this] { finished(); });
}

AnimationEffectWindow::~AnimationEffectWindow() {
  if (delegate_) delegate_->release();
}

void AnimationEffectWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double w = width();
  const double h = height();
  // The puffs scale with the shorter side: a window of 42 by 42 gives a radius of 10.
  const double r = std::min(w, h) / 4.2;
  drawPuff(painter, QPointF(w * 0.32, h * 0.58), r);
  drawPuff(painter, QPointF(w * 0.68, h * 0.58), r);
  drawPuff(painter, QPointF(w * 0.5, h * 0.38), r * 1.15);
  drawPuff(painter, QPointF(w * 0.5, h * 0.66), r * 0.9);
}

void AnimationEffectWindow::finished() {
  hide();
  Object* delegate = delegate_;
  // The member is cleared before the message goes out, so that the destructor can't release the
  // same reference again.
  delegate_ = nullptr;
  if (delegate && endSelector_) {
    framework::UnhandledException::guard([&] { sendMessage(delegate, endSelector_, {Value::pointer(context_)}); });
  }
  if (delegate) delegate->release();
  // Deletion waits for the event loop because this runs inside a signal of the animation, which is
  // a child of this window.
  deleteLater();
}

void NSShowAnimationEffect(int32_t, NSPoint32 centre, NSSize32 size, Object* delegate, SEL endSelector, void* context) {
  // Widgets need a QApplication. Without one nothing is shown and the delegate gets no message.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const int w = side(size.width);
  const int h = side(size.height);
  const double x = double(centre.x);
  // Cocoa's y counts up from the primary screen's lower edge. With that edge at 1080, a centre at
  // y 80 lies at 1000 in Qt, and a height of 50 puts the top at 975.
  const double y = double(primaryBottom()) - double(centre.y);
  const QRect area(int(std::floor(x - w / 2.0)), int(std::floor(y - h / 2.0)), w, h);
  auto* puff = new AnimationEffectWindow(area, delegate, endSelector, context);
  puff->setWindowOpacity(1.0);
  puff->show();
  puff->fade()->start();
}

}  // namespace native
