/*
 * Exposes the font and attributed-string objects as native classes, each method given as a lambda
 * with a type encoding string. Font factories end in autoreleasedFont and string getters in
 * autoreleasedString, so callers receive results they don't have to release. The system-font
 * methods share systemFontOf, which maps an AppKit weight to a face. Both string initialisers go
 * through one helper, and both string classes work on AttributedStringObject.
 */
#include "platform/coretext/TextClasses.h"

#include <cmath>

#include "platform/coretext/CFAttributedString.h"
#include "platform/coretext/CTFont.h"
#include "platform/coretext/FontCatalog.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;

namespace coretext {

namespace {

native::Value autoreleasedString(const std::string& text) {
  return native::autoreleased(cf::CFStringCreateWithUTF8(text));
}

// A null font becomes an empty Value, so a failed lookup reaches the caller as nil.
native::Value autoreleasedFont(CTFontRef font) {
  if (!font) return native::Value();
  return native::autoreleased(font);
}

// AppKit's weights (NSFontWeightUltraLight … NSFontWeightBlack) on the
// OpenType scale: the nearest step.
int openTypeWeight(double weight) {
  // 0.25 is 0.02 from 0.23 and 0.05 from 0.3, so it gives 500. Weights beyond the ends take the
  // end step: 1.0 gives 900. On a tie the earlier step stays, because the test is a strict
  // less-than. NaN fails each comparison and leaves 400.
  static const std::pair<double, int> steps[] = {{-0.8, 100}, {-0.6, 200}, {-0.4, 300}, {0.0, 400}, {0.23, 500},
                                                 {0.3, 600},  {0.4, 700},  {0.56, 800}, {0.62, 900}};
  int best = 400;
  double distance = INFINITY;
  for (const auto& [value, openType] : steps)
    if (std::fabs(value - weight) < distance) {
      distance = std::fabs(value - weight);
      best = openType;
    }
  return best;
}

// A size of zero, a negative one or NaN fails the size > 0 test and becomes kSystemFontSize.
native::Value systemFontOf(double size, double weight) {
  return autoreleasedFont(fontWithFace(systemFace(openTypeWeight(weight)), size > 0 ? size : kSystemFontSize));
}

void registerFontClass() {
  native::ClassRecord* cls = native::registerClass(FontObject::classRecord(), "NSObject");
  // The encoding lists the result, the receiver, the selector and then the arguments. The lambda
  // takes no selector, so "@@:@d" pairs with (class, name, size). Here the size goes to fontNamed
  // unchanged, without the default that systemFontOf applies.
  native::addClassMethod(cls, "fontWithName:size:", "@@:@d",
                         [](native::ClassRecord*, cf::StringObject* name, double size) {
                           return name ? autoreleasedFont(fontNamed(name->utf8(), size)) : native::Value();
                         });
  native::addClassMethod(cls, "systemFontSize", "d@:", [](native::ClassRecord*) { return kSystemFontSize; });
  native::addClassMethod(cls, "systemFontOfSize:", "@@:d",
                         [](native::ClassRecord*, double size) { return systemFontOf(size, 0); });
  native::addClassMethod(cls, "systemFontOfSize:weight:", "@@:dd",
                         [](native::ClassRecord*, double size, double weight) { return systemFontOf(size, weight); });
  native::addClassMethod(cls, "monospacedDigitSystemFontOfSize:weight:", "@@:dd",
                         [](native::ClassRecord*, double size, double weight) { return systemFontOf(size, weight); });
  native::addInstanceMethod(cls, "fontName",
                            "@@:", [](FontObject* self) { return autoreleasedString(self->face()->postScriptName); });
  native::addInstanceMethod(cls, "familyName",
                            "@@:", [](FontObject* self) { return autoreleasedString(self->face()->family); });
  native::addInstanceMethod(cls, "displayName",
                            "@@:", [](FontObject* self) { return autoreleasedString(self->face()->displayName); });
  native::addInstanceMethod(cls, "pointSize", "d@:", [](FontObject* self) { return self->size(); });
}

AttributedStringObject* initialised(AttributedStringObject* self, cf::StringObject* text,
                                    cf::DictionaryObject* attributes) {
  // The raise comes before self is touched, and the lines below dereference text, so it must not
  // return.
  if (!text) native::raiseNativeException(native::kNSInvalidArgumentException, "initWithString: nil value");
  // The old text is replaced as a whole before attributes are set, because their range is measured
  // on the new text. With "abc" replaced by "hello", the ranges are (0, 3) and then (0, 5).
  self->replace(cf::CFRangeMake(0, cf::CFIndex(self->text().size())), text->units());
  self->setAttributes(cf::CFRangeMake(0, cf::CFIndex(text->units().size())), attributes);
  return self;
}

void registerAttributedStringClasses() {
  native::ClassRecord* cls = native::registerClass(AttributedStringObject::classRecord(), "NSObject",
                                                   [] { return new AttributedStringObject(); });
  native::registerClass(AttributedStringObject::mutableClassRecord(), "NSAttributedString");
  native::addInstanceMethod(cls, "initWithString:", "@@:@", [](AttributedStringObject* self, cf::StringObject* text) {
    return initialised(self, text, nullptr);
  });
  native::addInstanceMethod(cls, "initWithString:attributes:", "@@:@@",
                            [](AttributedStringObject* self, cf::StringObject* text, cf::DictionaryObject* attributes) {
                              return initialised(self, text, attributes);
                            });
  native::addInstanceMethod(cls, "string", "@@:", [](AttributedStringObject* self) {
    return native::autoreleased(CFAttributedStringCopyString(self));
  });
  // The length counts UTF-16 units, so a character outside the basic plane counts as two.
  native::addInstanceMethod(cls, "length",
                            "Q@:", [](AttributedStringObject* self) { return int64_t(self->text().size()); });
  native::addInstanceMethod(cls, "attributesAtIndex:effectiveRange:", "@@:Q^v",
                            [](AttributedStringObject* self, int64_t index, void*) -> native::Value {
                              // The last valid index is length - 1, so an empty string raises for
                              // every index. An unsigned value too large for int64_t arrives
                              // negative and is caught by the first test.
                              if (index < 0 || index >= int64_t(self->text().size()))
                                native::raiseNativeException(native::kNSRangeException,
                                                             "attributesAtIndex:effectiveRange: out of bounds");
                              return self->attributesAt(index, nullptr);
                            });
}

}  // namespace

void registerTextClasses() {
  CTFontGetTypeID();
  registerFontClass();
  registerAttributedStringClasses();
}

}  // namespace coretext
