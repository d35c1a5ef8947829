#include "images/mainScreen.h"

namespace imageManagement {

namespace {

const int32_t kNoScreenWidth = 1920;

}  // namespace

int32_t mainScreenWidth() { return kNoScreenWidth; }

}  // namespace imageManagement
