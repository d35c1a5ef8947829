/*
 * Checks fonts, attributed strings, paragraph styles and the font manager by sending messages to
 * classes looked up by name, then casting the answers to the Core Text and Core Foundation objects
 * behind them. One object has to serve both interfaces, so a value set by a message is also read
 * from the object's own fields or through a C function. Every test opens an autorelease pool first
 * for the results it does not own, while objects made with alloc are released by hand. The
 * expected names and weights depend on the fonts available, among them DejaVu Sans and Noteworthy.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/coretext/CFAttributedString.h"
#include "platform/coretext/CTFont.h"
#include "platform/coretext/CTParagraphStyle.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;
namespace ct = coretext;
using native::Value;

namespace {

// A string object for one message.
struct Text {
  // Holds the reference from the create call, which the destructor gives back. Messages borrow the
  // pointer, so the Text must stay in scope while they run; a copy of the struct would release the
  // same reference twice.
  cf::CFStringRef string;
  explicit Text(const char* utf8) : string(cf::CFStringCreateWithUTF8(utf8)) {}
  ~Text() { cf::CFRelease(string); }
};

// Nil or an object that is not a string turns into a marker text, so a wrong answer shows up as a
// readable mismatch and not as a null dereference.
std::string utf8(const Value& v) {
  auto* s = cf::cf_cast<cf::StringObject>(v.object());
  return s ? s->utf8() : std::string("<nil>");
}

Value toFont(const char* selector, const native::Arguments& args) {
  return native::sendMessage(native::classNamed("NSFont"), selector, args);
}

}  // namespace

TEST(FontClasses, NSFontAnswersNamedAndSystemFonts) {
  native::AutoreleasePool pool;
  Text name("DejaVuSans-Bold");
  Value bold = toFont("fontWithName:size:", {name.string, 14.0});
  ASSERT_TRUE(bold.object());
  EXPECT_EQ(utf8(native::sendMessage(bold, "fontName")), "DejaVuSans-Bold");
  EXPECT_EQ(utf8(native::sendMessage(bold, "familyName")), "DejaVu Sans");
  EXPECT_EQ(native::sendMessage(bold, "pointSize").doubleValue(), 14);
  EXPECT_EQ(cf::CFGetTypeID(bold.object()), ct::CTFontGetTypeID());  // NSFont and CTFont are one object
  Text unknown("NoSuchFont");
  // An unknown name gives nil and no substitute font, so callers have to handle a missing font
  // themselves.
  EXPECT_TRUE(toFont("fontWithName:size:", {unknown.string, 14.0}).isNil());

  EXPECT_EQ(toFont("systemFontSize", {}).doubleValue(), 13);
  // Size 0 asks for the default size, which is the 13 that systemFontSize reports.
  Value system = toFont("systemFontOfSize:", {0.0});
  EXPECT_EQ(native::sendMessage(system, "pointSize").doubleValue(), 13);
  struct Case {
    const char* name;
    double weight;
    bool bold;
  } cases[] = {{"regular", 0.0, false}, {"semibold", 0.3, true}, {"bold", 0.4, true}, {"ultra light", -0.8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* selector : {"systemFontOfSize:weight:", "monospacedDigitSystemFontOfSize:weight:"}) {
      auto* font = toFont(selector, {12.0, c.weight}).objectAs<ct::FontObject>();
      ASSERT_TRUE(font);
      EXPECT_EQ(font->face()->weight >= 600, c.bold);
      EXPECT_EQ(font->size(), 12);
    }
  }
}

TEST(FontClasses, AttributedStringsAndParagraphStyles) {
  native::AutoreleasePool pool;
  Text text("card");
  Text name("Helvetica");
  Value font = toFont("fontWithName:size:", {name.string, 12.0});
  cf::CFStringRef key = cf::CFStringCreateWithUTF8("NSFont");
  // The standard callbacks retain what is stored and compare keys by value, so the dictionary
  // keeps the font alive on its own.
  cf::CFMutableDictionaryRef attributes = cf::CFDictionaryCreateMutable(nullptr, 0, &cf::kCFTypeDictionaryKeyCallBacks,
                                                                        &cf::kCFTypeDictionaryValueCallBacks);
  cf::CFDictionarySetValue(attributes, key, font.object());
  Value made = native::sendMessage(native::sendMessage(native::classNamed("NSAttributedString"), "alloc"),
                                   "initWithString:attributes:", {text.string, attributes});
  auto* string = made.objectAs<ct::AttributedStringObject>();
  ASSERT_TRUE(string);
  EXPECT_EQ(native::sendMessage(made, "length").int64Value(), 4);
  EXPECT_EQ(utf8(native::sendMessage(made, "string")), "card");
  // Index 3 is the last character of "card", so the attributes must cover the whole string. The
  // very same font object has to come back, not an equal one.
  EXPECT_EQ(cf::CFDictionaryGetValue(ct::CFAttributedStringGetAttributes(string, 3, nullptr), key), font.object());
  // Index 4 equals the length and is already out of range.
  EXPECT_THROW(native::sendMessage(made, "attributesAtIndex:effectiveRange:", {int64_t(4), Value::pointer(nullptr)}),
               native::NativeException);
  // This balances the alloc above. The key and the dictionary are released only now because the
  // lookups still needed the key.
  string->release();
  cf::CFRelease(attributes);
  cf::CFRelease(key);

  Value style =
      native::sendMessage(native::sendMessage(native::classNamed("NSMutableParagraphStyle"), "alloc"), "init");
  native::sendMessage(style, "setAlignment:", {int64_t(3)});
  native::sendMessage(style, "setLineHeightMultiple:", {1.5});
  auto* paragraph = style.objectAs<ct::ParagraphStyleObject>();
  ASSERT_TRUE(paragraph);
  // The field is read directly to show that the message changed the Core Text object itself; the
  // line height below goes through the getter instead.
  EXPECT_EQ(paragraph->alignment, 3);
  EXPECT_EQ(native::sendMessage(style, "lineHeightMultiple").doubleValue(), 1.5);
  paragraph->release();
}

TEST(FontClasses, TheFontManagerListsFamiliesAndMembers) {
  native::AutoreleasePool pool;
  Value manager = native::sendMessage(native::classNamed("NSFontManager"), "sharedFontManager");
  // Asking twice must give the same manager.
  EXPECT_EQ(manager, native::sendMessage(native::classNamed("NSFontManager"), "sharedFontManager"));
  auto* families = cf::cf_cast<cf::ArrayObject>(native::sendMessage(manager, "availableFontFamilies").object());
  ASSERT_TRUE(families);
  bool noteworthy = false;
  for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(families); ++i)
    noteworthy |= cf::cf_cast<cf::StringObject>(cf::CFArrayGetValueAtIndex(families, i))->utf8() == "Noteworthy";
  EXPECT_TRUE(noteworthy);

  Text family("Noteworthy");
  auto* members = cf::cf_cast<cf::ArrayObject>(
      native::sendMessage(manager, "availableMembersOfFontFamily:", {family.string}).object());
  ASSERT_TRUE(members);
  // The order matters as well as the count: the light face is expected first and the bold one
  // second.
  ASSERT_EQ(cf::CFArrayGetCount(members), 2);
  auto* light = cf::cf_cast<cf::ArrayObject>(cf::CFArrayGetValueAtIndex(members, 0));
  auto* bold = cf::cf_cast<cf::ArrayObject>(cf::CFArrayGetValueAtIndex(members, 1));
  // Each member is itself an array, read by position: the full font name, the face name, the
  // weight and the trait bits.
  EXPECT_EQ(cf::cf_cast<cf::StringObject>(cf::CFArrayGetValueAtIndex(light, 0))->utf8(), "Noteworthy-Light");
  EXPECT_EQ(cf::cf_cast<cf::StringObject>(cf::CFArrayGetValueAtIndex(light, 1))->utf8(), "Light");
  int32_t weight = 0, traits = 0;
  cf::CFNumberGetValue(cf::cf_cast<cf::NumberObject>(cf::CFArrayGetValueAtIndex(bold, 2)), cf::kCFNumberSInt32Type,
                       &weight);
  cf::CFNumberGetValue(cf::cf_cast<cf::NumberObject>(cf::CFArrayGetValueAtIndex(bold, 3)), cf::kCFNumberSInt32Type,
                       &traits);
  EXPECT_EQ(weight, 9);
  // Only this bit is tested, so the face may carry other traits as well.
  EXPECT_EQ(traits & 0x2, 0x2);  // bold
  Text none("No Such Family");
  // An unknown family gives nil, not an empty array.
  EXPECT_TRUE(native::sendMessage(manager, "availableMembersOfFontFamily:", {none.string}).isNil());
}
