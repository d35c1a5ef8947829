#pragma once
// Attributed strings: UTF-16 text with attribute runs, each run one
// immutable attribute dictionary over a stretch of the text. The same
// object is the native class "NSMutableAttributedString" (under
// "NSAttributedString").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"

namespace coretext {

class AttributedStringObject : public corefoundation::CFObject {
 public:
  struct Run {
    corefoundation::CFIndex length = 0;
    corefoundation::CFDictionaryRef attributes = nullptr;  // retained, never changed
  };

  explicit AttributedStringObject(native::ClassRecord* cls = &mutableClassRecord());
  AttributedStringObject(const AttributedStringObject& other, native::ClassRecord* cls);
  ~AttributedStringObject() override;

  const std::u16string& text() const { return text_; }
  // The runs cover the text in order; none for an empty text.
  const std::vector<Run>& runs() const { return runs_; }

  void replace(corefoundation::CFRange range, const std::u16string& replacement);
  void setAttribute(corefoundation::CFRange range, corefoundation::CFStringRef key, corefoundation::CFTypeRef value);
  // Every attribute of the range replaced by those of the dictionary.
  void setAttributes(corefoundation::CFRange range, corefoundation::CFDictionaryRef attributes);
  // Changes with every change of the text or of its attributes.
  uint64_t generation() const { return generation_; }
  // The dictionary at an index inside the text; its run's range in `effective`.
  corefoundation::CFDictionaryRef attributesAt(corefoundation::CFIndex index, corefoundation::CFRange* effective) const;

  bool isEqual(const corefoundation::CFObject& other) const override;
  std::string description() const override;

  static native::ClassRecord& classRecord();         // "NSAttributedString"
  static native::ClassRecord& mutableClassRecord();  // "NSMutableAttributedString"

 private:
  // Splits runs so that one starts at `index`; answers that run's position.
  size_t splitAt(corefoundation::CFIndex index);
  void merge();

  std::u16string text_;
  std::vector<Run> runs_;
  uint64_t generation_ = 0;
};
using CFAttributedStringRef = AttributedStringObject*;
using CFMutableAttributedStringRef = AttributedStringObject*;

corefoundation::CFTypeID CFAttributedStringGetTypeID();
// Ranges outside the text raise the native range exception; NULL strings
// the invalid-argument exception.
CFAttributedStringRef CFAttributedStringCreate(corefoundation::CFAllocatorRef alloc, corefoundation::CFStringRef str,
                                               corefoundation::CFDictionaryRef attributes);
CFMutableAttributedStringRef CFAttributedStringCreateMutable(corefoundation::CFAllocatorRef alloc,
                                                             corefoundation::CFIndex maxLength);
CFMutableAttributedStringRef CFAttributedStringCreateMutableCopy(corefoundation::CFAllocatorRef alloc,
                                                                 corefoundation::CFIndex maxLength,
                                                                 CFAttributedStringRef str);
// New text takes the attributes of the character it follows (of the one
// it replaces, or the first after it at the start); none in an empty string.
void CFAttributedStringReplaceString(CFMutableAttributedStringRef str, corefoundation::CFRange range,
                                     corefoundation::CFStringRef replacement);
void CFAttributedStringSetAttribute(CFMutableAttributedStringRef str, corefoundation::CFRange range,
                                    corefoundation::CFStringRef attrName, corefoundation::CFTypeRef value);
corefoundation::CFIndex CFAttributedStringGetLength(CFAttributedStringRef str);
// A new string of the text, owned by the caller.
corefoundation::CFStringRef CFAttributedStringCopyString(CFAttributedStringRef str);
// The dictionary at loc, owned by the string; loc outside the text raises
// the range exception.
corefoundation::CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef str, corefoundation::CFIndex loc,
                                                                corefoundation::CFRange* effectiveRange);
corefoundation::CFTypeRef CFAttributedStringGetAttribute(CFAttributedStringRef str, corefoundation::CFIndex loc,
                                                         corefoundation::CFStringRef attrName,
                                                         corefoundation::CFRange* effectiveRange);

}  // namespace coretext
