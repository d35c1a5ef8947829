/*
 * Picks the screen a window belongs to by testing a single point against the available area of
 * each screen.
 */
#include "app/shared/SharedModule.h"

#include <cmath>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/Window.h"

namespace SharedModule {

int32_t isOnScreen(const framework::ui::Window* window) {
  if (!window) throw framework::NilObjectException("SharedModule.isOnScreen: no window");
  const double middle = double(window->left()) + double(window->width()) / 2.0;
  // Truncation goes toward zero: left -101 and width 101 give -50.5, so x is -50.
  const int32_t x = static_cast<int32_t>(std::trunc(middle));
  const int32_t y = window->top();
  int32_t result = 0;
  for (const framework::ui::Screen& screen : framework::ui::screens()) {
    const bool inColumn = x >= screen.availableLeft && x <= screen.availableLeft + screen.availableWidth;
    const bool inRow = y >= screen.availableTop && y <= screen.availableTop + screen.availableHeight;
    // The loop runs on after a match, so a later screen overrides an earlier one.
    if (inColumn && inRow) result = screen.index;
  }
  return result;
}

}  // namespace SharedModule
