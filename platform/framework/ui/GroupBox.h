#pragma once
// The framework's group box over QGroupBox: a framed area with a caption
// that holds other controls; the positions of the controls it holds are in
// the box's own top-left coordinates.
#include <QGroupBox>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class GroupBox : public QGroupBox, public RectControl {
 public:
  explicit GroupBox(const std::string& caption = std::string(), QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  std::string caption() const { return title().toStdString(); }
  void setCaption(const std::string& caption) { setTitle(QString::fromStdString(caption)); }
};

}  // namespace framework::ui
