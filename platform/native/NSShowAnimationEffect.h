#pragma once
// AppKit's animation effect of an item that goes away. The window system
// has no such effect, so the program plays its own: a frameless puff of
// smoke that takes no input and no focus, centred on the screen point
// (Cocoa screen coordinates, y-up from the bottom of the primary screen),
// fading linearly from opaque to clear in kAnimationEffectDuration
// milliseconds and then deleting itself. A size of 0 by 0 (or any side
// below 1) plays the default size, 32 by 32 points.
//
// Every effect number plays the puff (0 is the default effect, 10 the
// poof). A delegate given with an end selector is sent that selector with
// the context as a pointer argument once the puff has gone; a nil delegate
// or a null selector is sent nothing.
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace native {

inline constexpr int32_t NSAnimationEffectDisappearingItemDefault = 0;
inline constexpr int32_t NSAnimationEffectPoof = 10;
inline constexpr int kAnimationEffectDuration = 250;
inline constexpr int kAnimationEffectDefaultSide = 32;

// The puff's window; its object name is "NSShowAnimationEffect".
class AnimationEffectWindow : public QWidget {
 public:
  AnimationEffectWindow(const QRect& globalGeometry, Object* delegate, SEL endSelector, void* context);
  ~AnimationEffectWindow() override;
  // The fade of the window's opacity, running once the window is shown.
  QPropertyAnimation* fade() const { return fade_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void finished();

  QPropertyAnimation* fade_;
  Object* delegate_;  // retained until the end is told
  SEL endSelector_;
  void* context_;
};

// Shows the puff and returns at once; nothing without a GUI application.
void NSShowAnimationEffect(int32_t effect, NSPoint32 centre, NSSize32 size, Object* delegate, SEL endSelector,
                           void* context);

}  // namespace native
