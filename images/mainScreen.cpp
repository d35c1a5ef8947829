/*
 * Reads the width of screen 0 afresh on each call, with a fixed width when none is listed.
 */
#include "images/mainScreen.h"

#include "platform/framework/ui/Screens.h"

namespace imageManagement {

namespace {

const int32_t kNoScreenWidth = 1920;

}  // namespace

int32_t mainScreenWidth() {
  if (framework::ui::screenCount() < 1) return kNoScreenWidth;
  return framework::ui::screen(0).width;
}

}  // namespace imageManagement
