/*
 * Opening sets the slider type on the native view's cell first, then sends the view its width and
 * height as a new frame size.
 */
#include "ui/roundedSlider.h"

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "platform/native/NSSlider.h"
#include "platform/runtime/Registry.h"

roundedSlider::roundedSlider(QWidget* parent) : Slider(parent) {}

void roundedSlider::tickleFrame() { Mervane2015::setFrameSize(handle(), Mervane2015::NSMakeSize(width(), height())); }

void roundedSlider::Event_Open() {
  native::guardedSend(native::guardedSend(handle(), "cell"), "setSliderType:", {int32_t(native::NSSliderTypeCircular)});
  tickleFrame();
}
