#pragma once
// A frameless tool window: no title bar and no window buttons, not in the
// task bar, kept above the window it is shown for and shown without taking
// the focus. It is translucent: what Paint leaves clear shows what lies
// behind the window, and the compositor gives the painted shape its shadow.
//
// Paint draws the window's background under its controls: the graphics
// object covers the whole window (its size in points), its Core Graphics
// context y-up, valid until Paint returns.
#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/Window.h"

class QPaintEvent;

namespace framework::ui {

class FramelessToolWindow : public Window {
 public:
  explicit FramelessToolWindow(QWidget* parent = nullptr);

  // Makes the window the tool window of `parent` (nil: of none), keeping it
  // shown when it was.
  void setParentWindow(Window* parent);
  // Shows the window and paints it before returning, then handles the
  // window system's pending events but no user input, so that the window
  // is on the screen even when the caller goes on to block the event loop.
  void showPainted();

 protected:
  virtual void Paint(const GraphicsPtr& g);

  void paintEvent(QPaintEvent* event) override;
};

}  // namespace framework::ui
