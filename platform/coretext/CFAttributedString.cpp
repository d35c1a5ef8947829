/*
 * Keeps a UTF-16 text beside a list of runs, each a length and an attribute dictionary it holds a
 * reference to. The CFAttributedString functions check pointers and ranges, then call the object's
 * methods, which do not check again. An edit cuts runs at both ends of its range with splitAt,
 * changes the whole runs between, bumps `generation_` and calls merge. Between edits the run
 * lengths therefore add up to the text's length and neighbouring runs have different attributes,
 * which lookup and comparison build on.
 */
#include "platform/coretext/CFAttributedString.h"

#include "platform/corefoundation/NativeException.h"

namespace cf = corefoundation;

namespace coretext {

namespace {

// The caller owns the new dictionary and must give it to a run or release it.
cf::CFDictionaryRef emptyAttributes() {
  return cf::CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &cf::kCFTypeDictionaryKeyCallBacks,
                                &cf::kCFTypeDictionaryValueCallBacks);
}

// Depends on raiseNativeException not returning, as the pointer is dereferenced right after it.
AttributedStringObject& checked(CFAttributedStringRef str, const char* function) {
  if (!str) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL string");
  return *str;
}

void checkRange(const AttributedStringObject& str, cf::CFRange range, const char* function) {
  const auto length = cf::CFIndex(str.text().size());
  // Compares the length with what is left after the location, since location + length could
  // overflow. For a text of 5, {5, 0} passes, as an insertion at the end needs, while {3, 3}
  // raises because 3 > 2. The subtraction comes last, once the location is known to lie within the
  // text.
  if (range.location < 0 || range.length < 0 || range.location > length || range.length > length - range.location)
    cf::raiseNativeException(cf::kNSRangeException, std::string(function) + ": range {" +
                                                        std::to_string(range.location) + ", " +
                                                        std::to_string(range.length) + "} out of bounds");
}

}  // namespace

AttributedStringObject::AttributedStringObject(native::ClassRecord* cls)
    : cf::CFObject(cls, CFAttributedStringGetTypeID()) {}

AttributedStringObject::AttributedStringObject(const AttributedStringObject& other, native::ClassRecord* cls)
    : cf::CFObject(cls, CFAttributedStringGetTypeID()), text_(other.text_), runs_(other.runs_) {
  // The copied runs point at the same dictionaries as the original's, so each needs a reference of
  // its own for the destructor to release.
  for (Run& run : runs_) cf::CFRetain(run.attributes);
}

AttributedStringObject::~AttributedStringObject() {
  for (Run& run : runs_) cf::CFRelease(run.attributes);
}

native::ClassRecord& AttributedStringObject::classRecord() {
  static native::ClassRecord record{"NSAttributedString"};
  return record;
}

native::ClassRecord& AttributedStringObject::mutableClassRecord() {
  static native::ClassRecord record{"NSMutableAttributedString"};
  return record;
}

// Makes a run start at `index` and returns that run's position, or runs_.size() when `index` is
// the end of the text. Cutting a run of 5 at 2 leaves runs of 2 and 3 and returns the second. The
// index must lie within 0 and the text's length.
size_t AttributedStringObject::splitAt(cf::CFIndex index) {
  cf::CFIndex start = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (start == index) return i;
    if (index < start + runs_[i].length) {
      Run tail{start + runs_[i].length - index, runs_[i].attributes};
      // Both halves now share one dictionary, and each half must hold its own reference.
      cf::CFRetain(tail.attributes);
      runs_[i].length = index - start;
      runs_.insert(runs_.begin() + long(i) + 1, tail);
      return i + 1;
    }
    start += runs_[i].length;
  }
  return runs_.size();
}

// Restores the rule that runs are not empty and that neighbours differ. Lengths 3 (A), 0 (B), 2
// (A) become a single 5 (A): the empty run goes first, then the last one meets its equal. `i`
// stays put after an erase because the next run has moved into its place.
void AttributedStringObject::merge() {
  for (size_t i = 0; i < runs_.size();) {
    if (runs_[i].length == 0) {
      cf::CFRelease(runs_[i].attributes);
      runs_.erase(runs_.begin() + long(i));
    } else if (i > 0 && cf::CFEqual(runs_[i - 1].attributes, runs_[i].attributes)) {
      runs_[i - 1].length += runs_[i].length;
      cf::CFRelease(runs_[i].attributes);
      runs_.erase(runs_.begin() + long(i));
    } else {
      ++i;
    }
  }
}

// New text takes the attributes of the first character it replaces; an insertion takes those of
// the character before it, or of the first character when made at 0. Inserting at 2 in a text
// whose first two characters are bold therefore gives bold text. An empty text has nothing to pass
// on, so the new run starts with no attributes.
void AttributedStringObject::replace(cf::CFRange range, const std::u16string& replacement) {
  // The attributes the new text takes.
  cf::CFDictionaryRef inherited = nullptr;
  if (!text_.empty()) {
    const cf::CFIndex at = range.length > 0 || range.location == 0 ? range.location : range.location - 1;
    inherited = attributesAt(std::min<cf::CFIndex>(at, cf::CFIndex(text_.size()) - 1), nullptr);
  }
  // The reference is taken before any run is released below, as a replaced run may hold the last
  // one. It then passes to the inserted run, or is released when nothing is inserted.
  inherited = inherited ? cf::cf_cast<cf::DictionaryObject>(cf::CFRetain(inherited)) : emptyAttributes();
  // The start is cut before the end: the second cut adds a run only after `first`, so that
  // position stays valid. The other order could shift `last`.
  const size_t first = splitAt(range.location);
  const size_t last = splitAt(range.location + range.length);
  for (size_t i = first; i < last; ++i) cf::CFRelease(runs_[i].attributes);
  runs_.erase(runs_.begin() + long(first), runs_.begin() + long(last));
  if (!replacement.empty())
    runs_.insert(runs_.begin() + long(first), Run{cf::CFIndex(replacement.size()), inherited});
  else
    cf::CFRelease(inherited);
  text_.replace(size_t(range.location), size_t(range.length), replacement);
  ++generation_;
  merge();
}

void AttributedStringObject::setAttribute(cf::CFRange range, cf::CFStringRef key, cf::CFTypeRef value) {
  if (range.length == 0) return;
  const size_t first = splitAt(range.location);
  const size_t last = splitAt(range.location + range.length);
  for (size_t i = first; i < last; ++i) {
    // Changes a copy, because the dictionary may be shared with the other half of a run just cut,
    // or with a copy of this string; changing it in place would reach text outside the range.
    cf::CFMutableDictionaryRef changed = cf::CFDictionaryCreateMutableCopy(nullptr, 0, runs_[i].attributes);
    cf::CFDictionarySetValue(changed, key, value);
    cf::CFRelease(runs_[i].attributes);
    runs_[i].attributes = changed;
  }
  ++generation_;
  merge();
}

// Replaces the attributes of the range as a whole instead of adding to them; null leaves the range
// with an empty dictionary. The runs end up with equal dictionaries, so merge joins them into one.
void AttributedStringObject::setAttributes(cf::CFRange range, cf::CFDictionaryRef attributes) {
  if (range.length == 0) return;
  const size_t first = splitAt(range.location);
  const size_t last = splitAt(range.location + range.length);
  for (size_t i = first; i < last; ++i) {
    cf::CFRelease(runs_[i].attributes);
    runs_[i].attributes = attributes ? cf::CFDictionaryCreateCopy(nullptr, attributes) : emptyAttributes();
  }
  ++generation_;
  merge();
}

// Walks the runs from the start, so the cost grows with their number. The dictionary still belongs
// to the run: a caller that needs it after an edit must retain it. At or past the end the result
// is null and `effective` is left untouched.
cf::CFDictionaryRef AttributedStringObject::attributesAt(cf::CFIndex index, cf::CFRange* effective) const {
  cf::CFIndex start = 0;
  for (const Run& run : runs_) {
    if (index < start + run.length) {
      if (effective) *effective = cf::CFRangeMake(start, run.length);
      return run.attributes;
    }
    start += run.length;
  }
  return nullptr;
}

// `other` must be an AttributedStringObject, as the cast does not check. Comparing run by run is
// enough because merge leaves only one way to divide a text: equal strings have equal run lengths.
bool AttributedStringObject::isEqual(const cf::CFObject& other) const {
  const auto& o = static_cast<const AttributedStringObject&>(other);
  if (text_ != o.text_ || runs_.size() != o.runs_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].length != o.runs_[i].length || !cf::CFEqual(runs_[i].attributes, o.runs_[i].attributes)) return false;
  return true;
}

std::string AttributedStringObject::description() const {
  cf::StringObject text{std::u16string(text_)};
  return cf::CFObject::description() + " \"" + text.utf8() + "\", " + std::to_string(runs_.size()) + " runs";
}

cf::CFTypeID CFAttributedStringGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CFAttributedString");
  return id;
}

CFAttributedStringRef CFAttributedStringCreate(cf::CFAllocatorRef, cf::CFStringRef str,
                                               cf::CFDictionaryRef attributes) {
  if (!str) cf::raiseNativeException(cf::kNSInvalidArgumentException, "CFAttributedStringCreate: NULL string");
  auto* object = new AttributedStringObject(&AttributedStringObject::classRecord());
  // The text goes in first, as attributes can only be put on characters that exist. With an empty
  // string there is no run to hold them, so `attributes` is dropped.
  object->replace(cf::CFRangeMake(0, 0), str->units());
  object->setAttributes(cf::CFRangeMake(0, cf::CFIndex(str->units().size())), attributes);
  return object;
}

// The maximum length is not used, so it sets no limit on the text.
CFMutableAttributedStringRef CFAttributedStringCreateMutable(cf::CFAllocatorRef, cf::CFIndex) {
  return new AttributedStringObject();
}

CFMutableAttributedStringRef CFAttributedStringCreateMutableCopy(cf::CFAllocatorRef, cf::CFIndex,
                                                                 CFAttributedStringRef str) {
  // The result has the mutable class whatever the class of `str`; text and runs are copied, the
  // dictionaries shared.
  return new AttributedStringObject(checked(str, "CFAttributedStringCreateMutableCopy"),
                                    &AttributedStringObject::mutableClassRecord());
}

void CFAttributedStringReplaceString(CFMutableAttributedStringRef str, cf::CFRange range, cf::CFStringRef replacement) {
  AttributedStringObject& s = checked(str, "CFAttributedStringReplaceString");
  if (!replacement)
    cf::raiseNativeException(cf::kNSInvalidArgumentException, "CFAttributedStringReplaceString: NULL replacement");
  checkRange(s, range, "CFAttributedStringReplaceString");
  s.replace(range, replacement->units());
}

void CFAttributedStringSetAttribute(CFMutableAttributedStringRef str, cf::CFRange range, cf::CFStringRef attrName,
                                    cf::CFTypeRef value) {
  AttributedStringObject& s = checked(str, "CFAttributedStringSetAttribute");
  if (!attrName || !value)
    cf::raiseNativeException(cf::kNSInvalidArgumentException, "CFAttributedStringSetAttribute: NULL name or value");
  checkRange(s, range, "CFAttributedStringSetAttribute");
  s.setAttribute(range, attrName, value);
}

// Counts UTF-16 units, the unit of every range and index here; a character outside the BMP counts
// as 2.
cf::CFIndex CFAttributedStringGetLength(CFAttributedStringRef str) {
  return cf::CFIndex(checked(str, "CFAttributedStringGetLength").text().size());
}

cf::CFStringRef CFAttributedStringCopyString(CFAttributedStringRef str) {
  const std::u16string& text = checked(str, "CFAttributedStringCopyString").text();
  return cf::CFStringCreateWithCharacters(nullptr, reinterpret_cast<const cf::UniChar*>(text.data()),
                                          cf::CFIndex(text.size()));
}

cf::CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef str, cf::CFIndex loc,
                                                    cf::CFRange* effectiveRange) {
  AttributedStringObject& s = checked(str, "CFAttributedStringGetAttributes");
  // Unlike a range, an index equal to the length is refused, since no character stands there; for
  // an empty string every index raises.
  if (loc < 0 || loc >= cf::CFIndex(s.text().size()))
    cf::raiseNativeException(cf::kNSRangeException,
                             "CFAttributedStringGetAttributes: index " + std::to_string(loc) + " out of bounds");
  return s.attributesAt(loc, effectiveRange);
}

// The effective range is that of the whole run, not of the one attribute. If characters 0 to 2
// have a font and 3 to 5 the same font plus a colour, asking for the font at 1 reports {0, 3}. A
// null name gives null but still fills in the range.
cf::CFTypeRef CFAttributedStringGetAttribute(CFAttributedStringRef str, cf::CFIndex loc, cf::CFStringRef attrName,
                                             cf::CFRange* effectiveRange) {
  cf::CFDictionaryRef attributes = CFAttributedStringGetAttributes(str, loc, effectiveRange);
  return attrName ? cf::CFDictionaryGetValue(attributes, attrName) : nullptr;
}

}  // namespace coretext
