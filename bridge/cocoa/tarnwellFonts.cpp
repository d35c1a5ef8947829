#include "bridge/cocoa/tarnwellFonts.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {
constexpr const char* kFontClass = "NSFont";
}

double NSFontSystemFontSize() { return native::guardedSendToClass(kFontClass, "systemFontSize").doubleValue(); }

native::Object* NSFontWithName(const framework::String& name, double size) {
  if (size == 0) size = NSFontSystemFontSize();
  Mervane2015::TemporaryString fontName(name);
  return Mervane2015::objectOf(native::guardedSendToClass(kFontClass, "fontWithName:size:", {fontName.get(), size}));
}

framework::String NSFontFamilyName(native::Object* font) {
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(font, "familyName")));
}

}  // namespace tarnwell
