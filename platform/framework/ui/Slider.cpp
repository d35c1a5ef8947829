#include "platform/framework/ui/Slider.h"

#include "platform/native/NSView.h"

namespace framework::ui {

namespace {

// The native control of one slider, a view over it; `setIntValue:` and
// `intValue` drive the Qt slider (nothing once it has gone).
class NativeSlider : public native::NSControl {
 public:
  explicit NativeSlider(QSlider* slider) : native::NSControl(&classRecord(), slider, false) {}
  QSlider* slider() const { return qobject_cast<QSlider*>(widget()); }

  static native::ClassRecord& classRecord() {
    static native::ClassRecord record{"NSSlider"};
    return record;
  }
};

void registerNativeSlider() {
  static const bool registered = [] {
    native::ClassRecord* record = native::registerClass(NativeSlider::classRecord(), "NSControl");
    native::addInstanceMethod(record, "setIntValue:", "v@:i", [](NativeSlider* self, int32_t value) {
      if (QSlider* slider = self->slider()) slider->setValue(value);
    });
    native::addInstanceMethod(record, "intValue", "i@:", [](NativeSlider* self) {
      QSlider* slider = self->slider();
      return slider ? int32_t(slider->value()) : int32_t(0);
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent), RectControl(this) {
  registerNativeSlider();
  adoptNativeView(new NativeSlider(this));
}

Slider::~Slider() = default;

}  // namespace framework::ui
