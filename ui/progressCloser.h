#pragma once
// A scope guard that closes a window when it goes: hold one in a local
// variable for the wait panel while the work runs. It keeps only a weak
// reference, so a window that was closed or deleted by other means is
// left alone.
#include "platform/framework/ui/Window.h"

class progressCloser {
 public:
  explicit progressCloser(framework::ui::Window* window);
  // Closes the window when it still exists and is not closed yet.
  ~progressCloser();
  progressCloser(const progressCloser&) = delete;
  progressCloser& operator=(const progressCloser&) = delete;

 private:
  framework::ui::WeakWindowRef myWindow;
};
