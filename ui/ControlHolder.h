#pragma once
// The canvas that frames one panel of the property inspector: a light grey
// rule along its bottom edge, 20 points in from both sides. The controls
// placed on it draw themselves.
#include <vector>

#include "platform/framework/ui/Canvas.h"

class ControlHolder : public framework::ui::Canvas {
 public:
  explicit ControlHolder(QWidget* parent = nullptr);

 protected:
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>& areas) override;
};
