#pragma once
// The interface kit's font helpers (module tarnwell) that the Cocoa bridge
// and the graphics toolkit need below it: the system font size, named
// fonts and their family names, through AppKit's NSFont messages; and the
// pop-up menu operations the framework's control lacks.
#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/runtime/Object.h"

namespace tarnwell {

// `systemFontSize` of NSFont.
double NSFontSystemFontSize();
// The font name of the system font at the system font size. Where NSFont
// answers "monospacedDigitSystemFontOfSize:weight:", the weight is AppKit's
// exported constant of that name (such as "NSFontWeightSemibold"; an
// unknown name gives the regular weight) and monospacedDigits picks the
// monospaced-digit face; elsewhere the plain system font, whatever the
// arguments.
framework::String NSFontSystemFontName(const framework::String& weightName, bool monospacedDigits);
// `fontWithName:size:` of NSFont; a size of exactly 0 means the system font
// size. The font is not owned by the caller; nil when no font has the name.
// A native exception comes back as the framework's ObjCException.
native::Object* NSFontWithName(const framework::String& name, double size);
// The font's `familyName` as text ("" for nil).
framework::String NSFontFamilyName(native::Object* font);

// A new NSAttributedString of the text whose one attribute is the font
// under "NSFont"; owned by the caller (one reference). A nil font comes
// back as framework::ObjCException (AppKit refuses a nil attribute).
native::Object* NSAttributedStringRef(const framework::String& text, native::Object* font);

// Shows the row's title in the named font at the size (0: the system font
// size), through the pop-up's cell, menu and item. A font name no font
// has comes back as framework::ObjCException and the row keeps its title.
// A nil menu raises NilObjectException.
void setItemWithFontAndSize(framework::ui::PopupMenu* menu, int32_t row, const framework::String& title,
                            const framework::String& fontName, double size);
// "setPullsDown:" to the pop-up: a pull-down shows its first row as the
// title. A nil menu raises NilObjectException.
void setPullsDown(framework::ui::PopupMenu* menu, bool pullsDown);

// Selects the first row whose text equals the title (framework comparison,
// letter case ignored); with no such row the selection stays. A nil menu
// raises NilObjectException.
void selectItemWithTitle(framework::ui::PopupMenu* menu, const framework::String& title);
// The index of the last row; -1 for an empty menu. A nil menu raises
// NilObjectException.
int32_t lastIndex(const framework::ui::PopupMenu* menu);

}  // namespace tarnwell
