/*
 * Forwards Canvas's Paint and PushButton's Action to stored handlers, so that a window needs no
 * subclass for each control.
 */
#include "platform/framework/ui/HandledControls.h"

#include <utility>

namespace framework::ui {

PaintedCanvas::PaintedCanvas(QWidget* parent, PaintHandler paint) : Canvas(parent), paint_(std::move(paint)) {}

void PaintedCanvas::Paint(const GraphicsPtr& g, const std::vector<QRect>&) {
  // Calling an empty std::function throws std::bad_function_call, so a canvas without a handler
  // skips the call.
  if (paint_) paint_(g);
}

ActionButton::ActionButton(const std::string& caption, QWidget* parent, std::function<void()> action)
    : PushButton(caption, parent), action_(std::move(action)) {}

void ActionButton::Action() {
  if (action_) action_();
}

void place(RectControl* control, int32_t left, int32_t top, int32_t width, int32_t height) {
  control->setLeft(left);
  control->setTop(top);
  control->setWidth(width);
  control->setHeight(height);
}

}  // namespace framework::ui
