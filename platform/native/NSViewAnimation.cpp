// The opacity of views and the animator proxy (see NSView.h).
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <algorithm>
#include <cmath>

#include "platform/native/NSView.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

// The proxy of -animator: the view's messages that animate, animated.
class NSViewAnimator : public Object {
 public:
  explicit NSViewAnimator(NSView* view) : Object(&classRecord()), view_(view) {}
  static ClassRecord& classRecord() {
    static ClassRecord record{"NSViewAnimator"};
    return record;
  }
  NSView* view() const { return view_; }
  void forget() { view_ = nullptr; }

 private:
  NSView* view_;  // unretained: the view owns its animator
};

float clampedAlpha(float alpha) { return std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

// The widget's opacity effect, made when it has none; nil when it carries
// another effect, which is left alone.
QGraphicsOpacityEffect* opacityEffectOf(QWidget* widget) {
  if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect())) return effect;
  if (widget->graphicsEffect()) return nullptr;
  auto* effect = new QGraphicsOpacityEffect(widget);
  widget->setGraphicsEffect(effect);
  return effect;
}

}  // namespace

void NSView::setAlphaValue(float alpha) {
  alphaValue_ = clampedAlpha(alpha);
  showAlpha(alphaValue_, false);
}

void NSView::animateAlphaValue(float alpha) {
  alphaValue_ = clampedAlpha(alpha);
  showAlpha(alphaValue_, true);
}

float NSView::presentedAlphaValue() const {
  if (!widget_) return alphaValue_;
  if (widget_->isWindow()) return float(widget_->windowOpacity());
  if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget_->graphicsEffect())) return float(effect->opacity());
  return 1;
}

void NSView::showAlpha(float alpha, bool animated) {
  delete fade_.data();
  if (!widget_) return;
  // Let the pointer through while nothing shows, unless the widget was
  // set so before.
  const bool passThrough = alpha == 0;
  if (passThrough != passesPointer_ && (passesPointer_ || !widget_->testAttribute(Qt::WA_TransparentForMouseEvents))) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents, passThrough);
    passesPointer_ = passThrough;
  }
  QObject* target = widget_.data();
  QByteArray property = "windowOpacity";
  if (!widget_->isWindow()) {
    target = opacityEffectOf(widget_);
    property = "opacity";
    if (!target) return;
  }
  if (!animated) {
    target->setProperty(property, double(alpha));
    return;
  }
  auto* fade = new QPropertyAnimation(target, property, target);
  fade->setDuration(int(kImplicitAnimationSeconds * 1000));
  fade->setEasingCurve(QEasingCurve::Linear);
  fade->setStartValue(double(presentedAlphaValue()));
  fade->setEndValue(double(alpha));
  fade_ = fade;
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

Object* NSView::animator() {
  if (!animator_) animator_ = new NSViewAnimator(this);
  return animator_;
}

void NSView::releaseAnimator() {
  if (!animator_) return;
  static_cast<NSViewAnimator*>(animator_)->forget();
  animator_->release();
  animator_ = nullptr;
}

void registerViewAnimation(ClassRecord* viewClass) {
  addInstanceMethod(viewClass, "setAlphaValue:", "v@:f", [](NSView* self, float alpha) { self->setAlphaValue(alpha); });
  addInstanceMethod(viewClass, "alphaValue", "f@:", [](NSView* self) { return self->alphaValue(); });
  addInstanceMethod(viewClass, "animator", "@@:", [](NSView* self) { return self->animator(); });

  ClassRecord* animator = registerClass(NSViewAnimator::classRecord(), "NSObject");
  // A proxy whose view has gone is a message to nil.
  addInstanceMethod(animator, "setAlphaValue:", "v@:f", [](NSViewAnimator* self, float alpha) {
    if (NSView* view = self->view()) view->animateAlphaValue(alpha);
  });
  addInstanceMethod(animator, "alphaValue", "f@:", [](NSViewAnimator* self) {
    NSView* view = self->view();
    return view ? view->alphaValue() : 0.0f;
  });
}

}  // namespace native
