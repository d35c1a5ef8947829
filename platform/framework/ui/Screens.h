#pragma once
// The framework's screens: each screen's index, its full area and its
// available area (without panels and docks), in device-independent points
// of the global top-left coordinates. The list comes from the window system
// unless a test has posed screens of its own (PosedScreens); on Qt's
// offscreen platform it holds the one 800 x 800 screen.
#include <cstdint>
#include <vector>

namespace framework::ui {

struct Screen {
  int32_t index = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t availableLeft = 0;
  int32_t availableTop = 0;
  int32_t availableWidth = 0;
  int32_t availableHeight = 0;
};

// The number of screens; 0 when the window system has none.
int32_t screenCount();
// The screen at a 0-based index (0 is the primary screen); raises
// OutOfBoundsException when there is no such screen.
Screen screen(int32_t index);
// Every screen, the primary screen first.
std::vector<Screen> screens();

// The pointer's position now, in the same global top-left points.
int32_t mouseX();
int32_t mouseY();

// While one lives, the screen functions answer the screens it was given
// (their indexes are set from their order) in place of the window system's.
// Posings nest: ending one brings back what was posed before it.
class PosedScreens {
 public:
  explicit PosedScreens(std::vector<Screen> posed);
  ~PosedScreens();
  PosedScreens(const PosedScreens&) = delete;
  PosedScreens& operator=(const PosedScreens&) = delete;

 private:
  bool hadPrevious_ = false;
  std::vector<Screen> previous_;
};

}  // namespace framework::ui
