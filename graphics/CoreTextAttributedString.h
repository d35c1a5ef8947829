#pragma once
// CoreText.AttributedString: a mutable attributed string. The setters
// other than setAttribute apply their attribute to the whole text present
// at the call (an empty text keeps no attribute); setting a key again
// replaces it everywhere.
#include <cstdint>
#include <memory>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFType.h"
#include "bridge/cf/CoreFoundation.h"
#include "graphics/CGColor.h"
#include "platform/framework/Color.h"

namespace CoreText {

class AttributedString;
using AttributedStringPtr = std::shared_ptr<AttributedString>;

class AttributedString : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;

  // CFAttributedStringSetAttribute of the value over the range.
  virtual void setAttribute(const framework::String& name, corefoundation::CFTypeRef value,
                            const CoreFoundation::CFRange& range);
  // In UTF-16 code units.
  virtual int32_t len() const;
  // "NSFont": the font of that name and size (0: the system font size).
  // An unknown name logs "CoreText.AttributedString.setFontAndSize can't
  // find the font "<name>"." and leaves the string unchanged.
  virtual void setFontAndSize(const framework::String& fontName, double size);
  // "CTForegroundColor": a new colour of the framework colour.
  virtual void setTextColor(framework::Color color);
  // "NSParagraphStyle": a new NSMutableParagraphStyle with the alignment
  // (CoreText::textAlignment) and, unless the multiple equals 1.0 (NaN
  // does not), the line-height multiple as a 32-bit float. A native
  // exception becomes ObjCException; the string keeps its attributes then.
  virtual void setAlignmentAndLineHeight(int32_t alignment, double multiple);
  // The attributes at index 0; nil for an empty string.
  virtual CFDictionaryPtr getAttributes() const;
  // "NSStrokeWidth": a number of the width as a 32-bit float.
  virtual void setStrokeWidth(float width);
  // "CTStrokeColor": a new colour of the framework colour.
  virtual void setStrokeColor(framework::Color color);
  // A nil colour does nothing.
  virtual void setTextColor(const CGColorPtr& color);
  // A nil colour raises NilObjectException.
  virtual void setStrokeColor(const CGColorPtr& color);

  // Changes with every change of the text or of its attributes.
  virtual uint64_t generation() const;

  std::string className() const override { return "CoreText.AttributedString"; }

 private:
  // The whole text now: location 0, the length as an integer.
  CoreFoundation::CFRange wholeText() const;
  void setWholeText(const char* name, corefoundation::CFTypeRef value);
};

// A new string of the text with no attributes.
AttributedStringPtr AttributedStringCreateMutable(const framework::String& text);
// A new string with the text and attributes of `string`; nil raises
// NilObjectException.
AttributedStringPtr AttributedStringCreateMutableCopy(const AttributedStringPtr& string);

}  // namespace CoreText
