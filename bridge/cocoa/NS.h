#pragma once
// Helpers of the NS module.
#include <cstdint>

#include "platform/framework/ui/Slider.h"
#include "platform/runtime/Object.h"

namespace NS {

// Sends `setIntValue:` with the value to the slider's native control; a
// nil slider raises NilObjectException.
void IntValue(framework::ui::Slider* slider, int32_t value);

// The object's address as an address-width integer (0 for nil, which
// retains nothing). With `retain` true a live object is retained with
// CFRetain first, and that retain passes to the caller with the integer.
intptr_t PtrToInt(native::Object* object, bool retain);

}  // namespace NS
