// The opacity of native views: -setAlphaValue:, the animator's fades and
// the pointer passing through an invisible view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

#include "platform/framework/ui/RectControl.h"
#include "platform/native/NSView.h"
#include "platform/runtime/Registry.h"

namespace {

float alphaOf(native::Object* object) { return native::guardedSend(object, "alphaValue").floatValue(); }

// The fade is a child of the widget's opacity effect, so null means that there is no effect or
// that it holds no animation.
QPropertyAnimation* fadeOf(QWidget& widget) {
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
  return effect ? effect->findChild<QPropertyAnimation*>() : nullptr;
}

TEST(ViewOpacity, AnAlphaValueShowsAtOnceAndAnAnimatedOneReadsItsTargetWhileItFades) {
  QWidget parent;
  framework::ui::ContainerControl view(&parent);
  native::Object* handle = view.handle();
  EXPECT_FLOAT_EQ(alphaOf(handle), 1);

  native::guardedSend(handle, "setAlphaValue:", {0.25f});
  EXPECT_FLOAT_EQ(alphaOf(handle), 0.25f);
  EXPECT_FLOAT_EQ(view.nativeView()->presentedAlphaValue(), 0.25f);

  native::Object* animator = native::guardedSend(handle, "animator").object();
  EXPECT_EQ(native::guardedSend(handle, "animator").object(), animator) << "one proxy per view";
  // Through the animator the two values part: alphaValue answers the target of 1 while the
  // presented one is still 0.25. No events run in this test, so the fade does not advance between
  // the checks.
  native::guardedSend(animator, "setAlphaValue:", {1.0f});
  EXPECT_FLOAT_EQ(alphaOf(handle), 1) << "the target, at once";
  EXPECT_FLOAT_EQ(alphaOf(animator), 1);
  EXPECT_FLOAT_EQ(view.nativeView()->presentedAlphaValue(), 0.25f) << "the fade starts where the view is";
  QPropertyAnimation* fade = fadeOf(view);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration(), 250);
  EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::Linear);
  EXPECT_EQ(fade->endValue().toDouble(), 1.0);

  // 3 is clamped to 1. The running fade has to go as well, or its next step would overwrite the
  // value just set.
  native::guardedSend(handle, "setAlphaValue:", {3.0f});
  EXPECT_FLOAT_EQ(alphaOf(handle), 1) << "clamped";
  EXPECT_EQ(fadeOf(view), nullptr) << "a direct set ends the fade";
}

TEST(ViewOpacity, AnInvisibleViewLetsThePointerThroughUnlessItWasSetSoBefore) {
  QWidget parent;
  framework::ui::ContainerControl view(&parent);
  // The target decides: the pointer passes through as soon as the fade to 0 is asked for, before
  // it has advanced.
  native::guardedSend(native::guardedSend(view.handle(), "animator"), "setAlphaValue:", {0.0f});
  EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
  native::guardedSend(view.handle(), "setAlphaValue:", {0.5f});
  EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));

  framework::ui::ContainerControl glass(&parent);
  // Set by the widget itself before any alpha value, so going to 0 and back to 1 must not clear
  // it.
  glass.setAttribute(Qt::WA_TransparentForMouseEvents);
  native::guardedSend(glass.handle(), "setAlphaValue:", {0.0f});
  native::guardedSend(glass.handle(), "setAlphaValue:", {1.0f});
  EXPECT_TRUE(glass.testAttribute(Qt::WA_TransparentForMouseEvents)) << "the widget's own setting stays";
}

TEST(ViewOpacity, AProxyWhoseViewHasGoneIsAMessageToNil) {
  native::Object* animator = nullptr;
  {
    QWidget parent;
    auto* view = new framework::ui::ContainerControl(&parent);
    animator = native::guardedSend(view->handle(), "animator").object();
    // The view is deleted with its parent at the end of this block. The extra reference keeps the
    // proxy alive beyond that, and the release at the end gives it back.
    animator->retain();
  }
  EXPECT_NO_THROW(native::guardedSend(animator, "setAlphaValue:", {1.0f}));
  // The value set just before is not kept: without its view the proxy answers 0.
  EXPECT_FLOAT_EQ(alphaOf(animator), 0);
  animator->release();
}

}  // namespace
