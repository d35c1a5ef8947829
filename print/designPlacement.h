#pragma once
// Placing the controls of a window or view of this library where its
// design puts them: positions of the design are given in one frame (the
// window's content or the view), and a control inside a holder (a group)
// is placed relative to the holder's place in that frame.
#include <cstdint>

#include "platform/framework/ui/RectControl.h"

namespace designPlacement {

inline void place(framework::ui::RectControl* control, int32_t left, int32_t top, int32_t width, int32_t height,
                  int32_t holderLeft = 0, int32_t holderTop = 0) {
  control->setLeft(left - holderLeft);
  control->setTop(top - holderTop);
  control->setWidth(width);
  control->setHeight(height);
}

}  // namespace designPlacement
