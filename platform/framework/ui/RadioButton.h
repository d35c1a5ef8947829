#pragma once
// The framework's radio button over QRadioButton. Choosing one clears the
// others of its group: the members of its control set when it is in one,
// else the radio buttons beside it in the same container. Action is raised
// whenever the button's own value changes, by a click or by code (a value
// it already has raises nothing); a button cleared because another was
// chosen raises nothing. In a control set, Action calls the set's handler.
#include <QRadioButton>
#include <string>
#include <vector>

#include "platform/framework/ui/ControlSet.h"
#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class RadioButton : public QRadioButton, public RectControl, public ControlSetMember {
 public:
  explicit RadioButton(const std::string& caption = std::string(), QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  std::string caption() const { return text().toStdString(); }
  void setCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
  bool value() const { return isChecked(); }
  void setValue(bool value);

 protected:
  virtual void Action() { raiseInSet(); }
  void nextCheckState() override;

 private:
  std::vector<RadioButton*> group() const;
  void clearOthers();
};

}  // namespace framework::ui
