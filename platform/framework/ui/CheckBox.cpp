/*
 * Forwards the check box's value changes to Action() and maps font names to Qt fonts.
 */
#include "platform/framework/ui/CheckBox.h"

#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/TextFont.h"

namespace framework::ui {

CheckBox::CheckBox(const std::string& caption, QWidget* parent)
    : QCheckBox(QString::fromStdString(caption), parent), RectControl(this) {
  // toggled, unlike clicked, also fires when code changes the value.
  connect(this, &QCheckBox::toggled, this, [this] { UnhandledException::guard([this] { Action(); }); });
}

void CheckBox::setTextFont(const std::string& name) {
  textFont_ = name;
  setFont(fontFor(name, 0));
}

}  // namespace framework::ui
