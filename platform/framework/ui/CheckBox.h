#pragma once
// The framework's check box over QCheckBox. Action is raised whenever the
// value changes, by a click or by code; setting the value it already has
// raises nothing. In a control set, Action calls the set's handler.
#include <QCheckBox>
#include <string>

#include "platform/framework/ui/ControlSet.h"
#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class CheckBox : public QCheckBox, public RectControl, public ControlSetMember {
 public:
  explicit CheckBox(const std::string& caption = std::string(), QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  std::string caption() const { return text().toStdString(); }
  void setCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
  bool value() const { return isChecked(); }
  void setValue(bool value) { setChecked(value); }
  // The text font by name ("System", the default, "SmallSystem" or a
  // family) at its own size, as TextFont.h reads it.
  const std::string& textFont() const { return textFont_; }
  void setTextFont(const std::string& name);

 protected:
  virtual void Action() { raiseInSet(); }

 private:
  std::string textFont_ = "System";
};

}  // namespace framework::ui
