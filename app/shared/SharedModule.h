#pragma once
// Services of the application shell that windows share.
#include <cstdint>

namespace framework::ui {
class Window;
}

namespace SharedModule {

// The 0-based index of the screen whose available area (its left to left
// + width and top to top + height, every bound included) holds the middle
// of the window's top edge (its left + width / 2, truncated, and its top);
// the last such screen when several do, and 0 when none does. A nil
// window raises NilObjectException.
int32_t isOnScreen(const framework::ui::Window* window);

}  // namespace SharedModule
