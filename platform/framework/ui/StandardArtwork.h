#pragma once
// The desktop style's own artwork and sounds, for windows that use the
// system's standard ones: the message icons and the alert sound.
#include <cstdint>

#include "platform/framework/ui/Picture.h"

namespace framework::ui {

enum class MessageIcon { Stop, Caution, Note };

// The style's icon of that kind (the critical, warning or information
// message icon) as a picture of side × side pixels.
PicturePtr messageIcon(MessageIcon kind, int32_t side);

// Plays the application's alert sound once.
void alertSound();

}  // namespace framework::ui
