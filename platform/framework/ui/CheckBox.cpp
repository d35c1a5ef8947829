#include "platform/framework/ui/CheckBox.h"

#include "platform/framework/UnhandledException.h"

namespace framework::ui {

CheckBox::CheckBox(const std::string& caption, QWidget* parent)
    : QCheckBox(QString::fromStdString(caption), parent), RectControl(this) {
  connect(this, &QCheckBox::toggled, this, [this] { UnhandledException::guard([this] { Action(); }); });
}

}  // namespace framework::ui
