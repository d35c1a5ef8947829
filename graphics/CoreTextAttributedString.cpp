/*
 * Creates mutable attributed strings and styles them. The style setters turn their value into a
 * native object and hand it to setWholeText, which covers the text present at that moment, so the
 * text has to be in place before it is styled. All of them end in setAttribute, the one place here
 * that changes attributes on the platform's string.
 */
#include "graphics/CoreTextAttributedString.h"

#include "bridge/cf/CFString.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "graphics/RAWCoreGraphics.h"
#include "platform/coretext/CFAttributedString.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;
namespace ct = coretext;

namespace CoreText {

// Worked out afresh on each call. The length counts UTF-16 units, so a character outside the basic
// plane counts as 2.
CoreFoundation::CFRange AttributedString::wholeText() const { return CoreFoundation::CFRange{0, len()}; }

void AttributedString::setWholeText(const char* name, cf::CFTypeRef value) { setAttribute(name, value, wholeText()); }

void AttributedString::setAttribute(const framework::String& name, cf::CFTypeRef value,
                                    const CoreFoundation::CFRange& range) {
  auto* string = static_cast<ct::CFAttributedStringRef>(requireHandle("CoreText.AttributedString.setAttribute"));
  cf::CFStringRef key = CFString::CreateStringRef(name);
  native::guardedCall(
      [&] { ct::CFAttributedStringSetAttribute(string, cf::CFRangeMake(range.location, range.length), key, value); });
  if (key) cf::CFRelease(key);
}

int32_t AttributedString::len() const {
  return int32_t(ct::CFAttributedStringGetLength(
      static_cast<ct::CFAttributedStringRef>(requireHandle("CoreText.AttributedString.len"))));
}

void AttributedString::setFontAndSize(const framework::String& fontName, double size) {
  native::Object* font = tarnwell::NSFontWithName(fontName, size);
  // An unknown font is only logged; the string keeps the font it had.
  if (!font) {
    framework::SystemLog::log("CoreText.AttributedString.setFontAndSize can't find the font \"" + fontName.toUTF8() +
                              "\".");
    return;
  }
  setWholeText("NSFont", font);
}

void AttributedString::setTextColor(framework::Color color) {
  coregraphics::CGColorRef made = RAWCoreGraphics::CGColorCreate(color);
  setWholeText("CTForegroundColor", made);
  // The string retains the values of its attributes, so the reference made here can be given back
  // at once.
  coregraphics::CGColorRelease(made);
}

void AttributedString::setAlignmentAndLineHeight(int32_t alignment, double multiple) {
  // Owned gives the new style back at the end of the function, also when one of the sends below
  // raises an exception.
  const native::Owned<native::Object> style(
      Mervane2015::init(Mervane2015::alloc(native::classNamed("NSMutableParagraphStyle"))));
  native::guardedSend(style.get(), "setAlignment:", {int64_t(alignment)});
  // A multiple of 1 is not sent, which leaves the style at its default line height. Other values
  // are rounded to float first, so 1.1 goes out as about 1.10000002.
  if (!(multiple == 1.0)) native::guardedSend(style.get(), "setLineHeightMultiple:", {double(float(multiple))});
  setWholeText("NSParagraphStyle", style.get());
}

CFDictionaryPtr AttributedString::getAttributes() const {
  auto* string = static_cast<ct::CFAttributedStringRef>(requireHandle("CoreText.AttributedString.getAttributes"));
  // The attributes are read at the first character, and an empty text has no index 0 to ask for.
  if (ct::CFAttributedStringGetLength(string) == 0) return nullptr;
  // The dictionary is only lent by the string, so the holder retains it.
  return CFDictionary::Create(ct::CFAttributedStringGetAttributes(string, 0, nullptr), true);
}

void AttributedString::setStrokeWidth(float width) {
  setWholeText("NSStrokeWidth", Mervane2015::NSNumberRef(framework::Variant(width)));
}

void AttributedString::setStrokeColor(framework::Color color) {
  coregraphics::CGColorRef made = RAWCoreGraphics::CGColorCreate(color);
  setWholeText("CTStrokeColor", made);
  coregraphics::CGColorRelease(made);
}

void AttributedString::setTextColor(const CGColorPtr& color) {
  // A nil colour leaves the text colour as it was, whereas the stroke colour setter below raises
  // an exception for it.
  if (!color || !color->Handle()) return;
  setWholeText("CTForegroundColor", color->Handle());
}

void AttributedString::setStrokeColor(const CGColorPtr& color) {
  if (!color || !color->Handle())
    throw framework::NilObjectException("CoreText.AttributedString.setStrokeColor the colour is nil");
  setWholeText("CTStrokeColor", color->Handle());
}

uint64_t AttributedString::generation() const {
  return static_cast<ct::CFAttributedStringRef>(requireHandle("CoreText.AttributedString.generation"))->generation();
}

AttributedStringPtr AttributedStringCreateMutableCopy(const AttributedStringPtr& string) {
  if (!string || !string->Handle())
    throw framework::NilObjectException("CoreText.AttributedStringCreateMutableCopy the string is nil");
  auto* source = static_cast<ct::CFAttributedStringRef>(string->Handle());
  // The 0 is the maximum length and means no limit, so the copy can grow beyond its source.
  return std::make_shared<AttributedString>(ct::CFAttributedStringCreateMutableCopy(nullptr, 0, source), false);
}

AttributedStringPtr AttributedStringCreateMutable(const framework::String& text) {
  cf::CFStringRef string = CFString::CreateStringRef(text);
  ct::CFMutableAttributedStringRef made = ct::CFAttributedStringCreateMutable(nullptr, 0);
  if (string) {
    // The empty range at 0 inserts the text into the new, still empty string. Without a source
    // string the result stays empty.
    ct::CFAttributedStringReplaceString(made, cf::CFRangeMake(0, 0), string);
    cf::CFRelease(string);
  }
  return std::make_shared<AttributedString>(made, false);
}

}  // namespace CoreText
