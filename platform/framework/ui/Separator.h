#pragma once
// The framework's separator over QFrame: a sunken line along the longer
// side of its rectangle, centred across the shorter one.
#include <QFrame>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class Separator : public QFrame, public RectControl {
 public:
  explicit Separator(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace framework::ui
