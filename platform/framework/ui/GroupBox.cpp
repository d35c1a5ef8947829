/*
 * Passes the caption to QGroupBox and the widget itself to RectControl.
 */
#include "platform/framework/ui/GroupBox.h"

namespace framework::ui {

GroupBox::GroupBox(const std::string& caption, QWidget* parent)
    : QGroupBox(QString::fromStdString(caption), parent), RectControl(this) {}

}  // namespace framework::ui
