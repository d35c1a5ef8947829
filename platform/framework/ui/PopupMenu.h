#pragma once
// The framework's pop-up menu over QComboBox; its native view is an
// NSPopUpButton whose rows (NSMenuItem) take icons.
#include <QComboBox>
#include <cstdint>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class PopupMenu : public QComboBox, public RectControl {
 public:
  explicit PopupMenu(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  void addRow(const std::string& text) { addItem(QString::fromStdString(text)); }
  int32_t listCount() const { return count(); }
  std::string list(int32_t row) const { return itemText(row).toStdString(); }
};

}  // namespace framework::ui
