#pragma once
// The framework's image well: it shows its native view's image (an
// NSImageView: image, scaling, frame style).
#include <QWidget>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class ImageWell : public QWidget, public RectControl {
 public:
  explicit ImageWell(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace framework::ui
