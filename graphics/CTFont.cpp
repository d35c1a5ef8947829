/*
 * Chooses and makes a Core Text font, then answers for its metrics and names. The constructor goes
 * through createFont, which tries the special names, then a number, then a real font name;
 * createWithName goes straight to that last step. The readers accept a holder without a font and
 * test for it before each platform call.
 */
#include "graphics/CTFont.h"

#include "bridge/cf/CFString.h"
#include "platform/coretext/CTFont.h"
#include "platform/framework/Variant.h"

namespace ct = coretext;

namespace {

// The cast is unchecked, so a holder may only be given a Core Text font or null.
ct::CTFontRef fontOf(const CTFont& font) { return static_cast<ct::CTFontRef>(font.Handle()); }

ct::CTFontRef createNamed(const framework::String& name, double size) {
  corefoundation::CFStringRef text = CFString::CreateStringRef(name);
  ct::CTFontRef font = ct::CTFontCreateWithName(text, size, nullptr);
  // CFRelease must not be called with null, hence the test.
  if (text) corefoundation::CFRelease(text);
  return font;
}

ct::CTFontRef createFont(const framework::String& name, float size) {
  const framework::String system("System"), smallSystem("SmallSystem");
  if (name.empty() || name == system) return ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontSystem, size, nullptr);
  if (name == smallSystem) return ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontSmallSystem, size, nullptr);
  const double number = framework::parseLeadingNumber(name.toUTF8());
  // 0 stands for "not a number", so an ordinary font name falls through to the lookup below, and
  // so does the name "0".
  if (number != 0)
    return ct::CTFontCreateUIFontForLanguage(ct::CTFontUIFontType(framework::truncateToInt32(number)), size, nullptr);
  return createNamed(name, size);
}

framework::String textOf(corefoundation::CFStringRef copied) { return CFString::ConvertToString(copied, false); }

}  // namespace

CTFont::CTFont(const framework::String& name, float size) { setHandle(createFont(name, size)); }

float CTFont::Descent() const { return fontOf(*this) ? float(ct::CTFontGetDescent(fontOf(*this))) : 0.0f; }
float CTFont::Leading() const { return fontOf(*this) ? float(ct::CTFontGetLeading(fontOf(*this))) : 0.0f; }
float CTFont::Ascent() const { return fontOf(*this) ? float(ct::CTFontGetAscent(fontOf(*this))) : 0.0f; }
// Rounded to float after each addition, so wider intermediate results cannot change the sum.
float CTFont::Height() const { return float(float(Ascent() + Descent()) + Leading()); }

framework::String CTFont::familyName() const {
  return fontOf(*this) ? textOf(ct::CTFontCopyFamilyName(fontOf(*this))) : framework::String();
}
framework::String CTFont::postScriptName() const {
  return fontOf(*this) ? textOf(ct::CTFontCopyPostScriptName(fontOf(*this))) : framework::String();
}
framework::String CTFont::fullName() const {
  return fontOf(*this) ? textOf(ct::CTFontCopyFullName(fontOf(*this))) : framework::String();
}
framework::String CTFont::displayName() const {
  return fontOf(*this) ? textOf(ct::CTFontCopyDisplayName(fontOf(*this))) : framework::String();
}

int32_t CTFont::CTFontGetTypeID() { return int32_t(ct::CTFontGetTypeID()); }

CTFontPtr CTFont::createWithName(const framework::String& name) {
  // Starts empty and sets the handle afterwards, because the constructor that takes a name would
  // give "System" or "2" their special meaning.
  auto font = std::make_shared<CTFont>(nullptr, false);
  font->setHandle(createNamed(name, 12.0));
  return font;
}
