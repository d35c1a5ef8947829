#pragma once
// Cocoa objects to framework values, chosen by the object's class name.
// Collections convert deeply; no Cocoa object survives in the result. A
// class that is not supported writes "Mervane2015.VelaValue unable to
// obtain that dataType as it's not supported at this time:" and the class
// name to the system log and raises UnsupportedFormatException with an
// empty message.
#include "platform/framework/Variant.h"
#include "platform/runtime/Object.h"

namespace Mervane2015 {

framework::Variant VelaValue(native::Object* object);

// Sends `set` to the colour (the fill and stroke colour of the current
// graphics context); nil does nothing.
void setColor(native::Object* color);

// The element type of the arrays VelaValue makes (arrays of variants).
inline constexpr int32_t kVariantElementType = 12;

}  // namespace Mervane2015
