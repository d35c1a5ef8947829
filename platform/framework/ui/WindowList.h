#pragma once
// The framework's window list: every framework window that has been shown
// and not closed, front-most first. Windows are ordered by their last
// activation; windows never activated follow in the order they opened.
// The list follows the windows through an application-wide event filter
// installed when the application object is made.
#include <cstdint>
#include <vector>

#include "platform/framework/ui/Window.h"

namespace framework::ui {

class WindowList {
 public:
  static int32_t count();
  // The window at a position, 0 being the front-most; nil outside the list.
  static Window* window(int32_t index);
  // Every listed window, front-most first.
  static std::vector<Window*> windows();
};

}  // namespace framework::ui
