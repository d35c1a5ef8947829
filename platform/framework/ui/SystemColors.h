#pragma once
// The desktop style's colours that the framework offers by name, read from
// the application palette when asked.
#include "platform/framework/Color.h"

namespace framework::ui {

// The shadowed side of a bevel (the palette's Dark role), opaque.
Color DarkBevelColor();

}  // namespace framework::ui
