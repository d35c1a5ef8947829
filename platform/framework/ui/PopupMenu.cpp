#include "platform/framework/ui/PopupMenu.h"

#include "platform/native/NSControls.h"

namespace framework::ui {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent), RectControl(this) {
  adoptNativeView(new native::NSPopUpButton(&native::NSPopUpButton::classRecord(), this, false));
}

}  // namespace framework::ui
