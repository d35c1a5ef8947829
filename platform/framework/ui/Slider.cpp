#include "platform/framework/ui/Slider.h"

#include <QPointer>

#include "platform/runtime/Registry.h"

namespace framework::ui {

namespace {

// The native control of one slider; it forgets the slider when that goes.
class NativeSlider : public native::Object {
 public:
  NativeSlider(native::ClassRecord* cls, QSlider* slider) : native::Object(cls), slider_(slider) {}
  QSlider* slider() const { return slider_; }

 private:
  QPointer<QSlider> slider_;
};

native::ClassRecord* nativeSliderClass() {
  static native::ClassRecord* cls = [] {
    native::ClassRecord* record = native::defineClass("NSSlider", "NSObject");
    native::addInstanceMethod(record, "setIntValue:", "v@:i", [](NativeSlider* self, int32_t value) {
      if (QSlider* slider = self->slider()) slider->setValue(value);
    });
    native::addInstanceMethod(record, "intValue", "i@:", [](NativeSlider* self) {
      QSlider* slider = self->slider();
      return slider ? int32_t(slider->value()) : int32_t(0);
    });
    return record;
  }();
  return cls;
}

}  // namespace

Slider::Slider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent), control_(new NativeSlider(nativeSliderClass(), this)) {}

Slider::~Slider() { control_->release(); }

native::Object* Slider::handle() const { return control_; }

}  // namespace framework::ui
