#pragma once
// Controls whose events go to handlers given when they are made, for
// windows that build their controls in code: a canvas that paints through
// a handler and a push button whose Action runs one; and the placing of a
// control by its left, top, width and height.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/PushButton.h"

namespace framework::ui {

class PaintedCanvas : public Canvas {
 public:
  using PaintHandler = std::function<void(const GraphicsPtr& g)>;
  PaintedCanvas(QWidget* parent, PaintHandler paint);

 protected:
  void Paint(const GraphicsPtr& g, const std::vector<QRect>& areas) override;

 private:
  PaintHandler paint_;
};

class ActionButton : public PushButton {
 public:
  ActionButton(const std::string& caption, QWidget* parent, std::function<void()> action);

 protected:
  void Action() override;

 private:
  std::function<void()> action_;
};

// Sets the control's position and size in its parent's top-left points.
void place(RectControl* control, int32_t left, int32_t top, int32_t width, int32_t height);

}  // namespace framework::ui
