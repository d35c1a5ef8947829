#pragma once
// The interface kit's font helpers (module tarnwell) that the Cocoa bridge
// and the graphics toolkit need below it: the system font size, named
// fonts and their family names, through AppKit's NSFont messages.
#include "platform/framework/String.h"
#include "platform/runtime/Object.h"

namespace tarnwell {

// `systemFontSize` of NSFont.
double NSFontSystemFontSize();
// `fontWithName:size:` of NSFont; a size of exactly 0 means the system font
// size. The font is not owned by the caller; nil when no font has the name.
// A native exception comes back as the framework's ObjCException.
native::Object* NSFontWithName(const framework::String& name, double size);
// The font's `familyName` as text ("" for nil).
framework::String NSFontFamilyName(native::Object* font);

}  // namespace tarnwell
