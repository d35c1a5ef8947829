#pragma once
// The size screen previews of images are made for.
#include <cstdint>

namespace imageManagement {

// The main screen's width in device-independent pixels; 1920 when there is
// no screen.
int32_t mainScreenWidth();

}  // namespace imageManagement
