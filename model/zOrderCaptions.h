#pragma once
// The undo action names of the four stacking-order moves.
#include "platform/framework/Localized.h"

namespace pageLayout {

FRAMEWORK_K(kCaptionMoveBackwards, "pageLayout.kCaptionMoveBackwards", "Send Backwards")
FRAMEWORK_K(kcaptionMoveToBack, "pageLayout.kcaptionMoveToBack", "Send to Back")
FRAMEWORK_K(kcaptionMoveForwards, "pageLayout.kcaptionMoveForwards", "Send Forwards")
FRAMEWORK_K(kcaptionMoveToFront, "pageLayout.kcaptionMoveToFront", "Send to Front")

}  // namespace pageLayout
