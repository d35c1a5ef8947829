#include "bridge/cocoa/tarnwellFonts.h"

#include <string>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {
constexpr const char* kFontClass = "NSFont";

// AppKit's exported CGFloat of that name; 0 (the regular weight) when the
// library exports no such constant.
double appKitWeight(const framework::String& name) {
  double weight = 0;
  native::guardedCall([&] {
    corefoundation::CFStringRef identifier = corefoundation::CFStringMakeConstant("com.apple.AppKit");
    corefoundation::CFBundleRef appKit = corefoundation::CFBundleGetBundleWithIdentifier(identifier);
    const std::string symbol = name.toUTF8();
    corefoundation::CFStringRef symbolName = corefoundation::CFStringMakeConstant(symbol.c_str());
    if (void* address = appKit ? corefoundation::CFBundleGetDataPointerForName(appKit, symbolName) : nullptr)
      weight = *static_cast<const double*>(address);
  });
  return weight;
}

void requireMenu(const framework::ui::PopupMenu* menu, const char* operation) {
  if (!menu) throw framework::NilObjectException(std::string(operation) + " the popup menu is nil");
}
}  // namespace

double NSFontSystemFontSize() { return native::guardedSendToClass(kFontClass, "systemFontSize").doubleValue(); }

framework::String NSFontSystemFontName(const framework::String& weightName, bool monospacedDigits) {
  const double size = NSFontSystemFontSize();
  native::Object* font = nullptr;
  if (isElCapitanOrNewer()) {
    const double weight = appKitWeight(weightName);
    const char* selector = monospacedDigits ? "monospacedDigitSystemFontOfSize:weight:" : "systemFontOfSize:weight:";
    font = Mervane2015::objectOf(native::guardedSendToClass(kFontClass, selector, {size, weight}));
  } else {
    font = Mervane2015::objectOf(native::guardedSendToClass(kFontClass, "systemFontOfSize:", {size}));
  }
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(font, "fontName")));
}

native::Object* NSFontWithName(const framework::String& name, double size) {
  if (size == 0) size = NSFontSystemFontSize();
  Mervane2015::TemporaryString fontName(name);
  return Mervane2015::objectOf(native::guardedSendToClass(kFontClass, "fontWithName:size:", {fontName.get(), size}));
}

framework::String NSFontFamilyName(native::Object* font) {
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(font, "familyName")));
}

native::Object* NSAttributedStringRef(const framework::String& text, native::Object* font) {
  native::Object* attributes =
      Mervane2015::objectOf(native::guardedSendToClass("NSMutableDictionary", "dictionaryWithCapacity:", {int64_t(0)}));
  Mervane2015::TemporaryString key("NSFont");
  native::guardedSend(attributes, "setObject:forKey:", {font, key.get()});
  Mervane2015::TemporaryString string(text);
  native::Object* made = Mervane2015::alloc(native::classNamed("NSAttributedString"));
  return Mervane2015::objectOf(native::guardedSend(made, "initWithString:attributes:", {string.get(), attributes}));
}

void setItemWithFontAndSize(framework::ui::PopupMenu* menu, int32_t row, const framework::String& title,
                            const framework::String& fontName, double size) {
  requireMenu(menu, "tarnwell.setItemWithFontAndSize");
  native::Object* font = NSFontWithName(fontName, size);
  native::Object* titleString = NSAttributedStringRef(title, font);
  // The item keeps what it needs of the title.
  framework::ScopeExit releaseTitle([&] { Mervane2015::release(titleString); });
  native::Value cellMenu = native::guardedSend(native::guardedSend(menu->handle(), "cell"), "menu");
  native::Value item = native::guardedSend(cellMenu, "itemAtIndex:", {int64_t(row)});
  native::guardedSend(item, "setAttributedTitle:", {titleString});
}

void setPullsDown(framework::ui::PopupMenu* menu, bool pullsDown) {
  requireMenu(menu, "tarnwell.setPullsDown");
  native::guardedSend(menu->handle(), "setPullsDown:", {pullsDown});
}

void selectItemWithTitle(framework::ui::PopupMenu* menu, const framework::String& title) {
  requireMenu(menu, "tarnwell.selectItemWithTitle");
  for (int32_t row = 0; row < menu->listCount(); ++row) {
    if (framework::String(menu->list(row)) == title) {
      menu->setCurrentIndex(row);
      return;
    }
  }
}

int32_t lastIndex(const framework::ui::PopupMenu* menu) {
  requireMenu(menu, "tarnwell.lastIndex");
  return menu->listCount() - 1;
}

}  // namespace tarnwell
