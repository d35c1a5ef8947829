#pragma once
// Window helpers of the bridge module that reach through to the native
// window: opacity, movability and an alert shown within a window.
//
// A nil window raises NilObjectException before any message; a native
// exception comes back as framework::ObjCException.
#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/ui/Window.h"

namespace Mervane2015 {

// The line ending that callers put between the lines of an alert's text.
inline constexpr const char* kEndOfLine = "\n";

// "setOpaque:" to the native window (false: a translucent background).
void Opaque(framework::ui::Window* window, bool opaque);
// "setMovable:" to the native window.
void movable(framework::ui::Window* window, bool movable);

// The message of an alert text: the text before the first line ending (the
// whole text without one); the explanation: everything after it, later
// line endings kept.
framework::String alertMessage(const framework::String& text);
framework::String alertExplanation(const framework::String& text);
// Both flag bits 16 and 32 set: the caution icon.
bool alertIsCaution(int32_t flags);

// Shows the text as a message dialog attached to the window as a sheet,
// titled with the program's file name, with its single default button and
// the caution icon when the flags ask (else the default information icon);
// returns once the dialog is dismissed.
void MsgBoxWithin(framework::ui::Window* window, const framework::String& text, int32_t flags);

}  // namespace Mervane2015
