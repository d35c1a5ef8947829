/*
 * The weak reference is cleared before closing, so the guard itself asks for one close only.
 */
#include "ui/progressCloser.h"

progressCloser::progressCloser(framework::ui::Window* window) : myWindow(window) {}

progressCloser::~progressCloser() {
  framework::ui::Window* window = myWindow.value();
  if (!window) return;
  myWindow = framework::ui::WeakWindowRef();
  if (!window->closed()) window->close();
}
