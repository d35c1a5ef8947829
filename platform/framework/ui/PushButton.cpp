#include "platform/framework/ui/PushButton.h"

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

PushButton::PushButton(const std::string& caption, QWidget* parent)
    : QPushButton(QString::fromStdString(caption), parent), RectControl(this) {
  adoptNativeView(new native::NSButton(&native::NSButton::classRecord(), this, false));
  connect(this, &QPushButton::clicked, this, [this] { UnhandledException::guard([this] { Action(); }); });
}

std::string PushButton::caption() const { return text().toStdString(); }

void PushButton::setCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

}  // namespace framework::ui
