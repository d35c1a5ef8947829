#include "platform/framework/ui/TextField.h"

#include <QEvent>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

TextField::TextField(QWidget* parent) : QLineEdit(parent), RectControl(this) {
  adoptNativeView(new native::NSTextField(&native::NSTextField::classRecord(), this, false));
}

bool TextField::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  return QLineEdit::event(event);
}

}  // namespace framework::ui
