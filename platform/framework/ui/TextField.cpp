#include "platform/framework/ui/TextField.h"

#include "platform/native/NSControls.h"

namespace framework::ui {

TextField::TextField(QWidget* parent) : QLineEdit(parent), RectControl(this) {
  adoptNativeView(new native::NSTextField(&native::NSTextField::classRecord(), this, false));
}

}  // namespace framework::ui
