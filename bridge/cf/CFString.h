#pragma once
// Wrapper of a Core Foundation string.
#include "bridge/cf/CFType.h"
#include "platform/corefoundation/CFString.h"

class CFString : public CFType {
 public:
  using CFType::CFType;
  // Constructor (text): the text in its encoding (none = Mac Roman)
  // up to its first NUL byte; Handle stays nil when the bytes are not valid
  // in the encoding.
  explicit CFString(const framework::String& text);
  // The order of the two strings (-1, 0, 1); a nil other raises.
  virtual int32_t Compare(const std::shared_ptr<CFString>& other) const;

  // The string as UTF-8 text, NUL characters included; "" for a nil Handle
  // or a Handle that holds no string.
  framework::String StringValue() const;

  static int32_t CFStringGetTypeID();
  static std::shared_ptr<CFString> Create(corefoundation::CFTypeRef ref, bool retain);
  // "" for a nil ref.
  static framework::String ConvertToString(corefoundation::CFTypeRef ref, bool retain);
  // The string Constructor (text) makes, owned by the caller; nil when none.
  static corefoundation::CFStringRef CreateStringRef(const framework::String& text);
  // The UTF-8 text of a string reference ("" when it holds no string).
  static framework::String TextOf(corefoundation::CFTypeRef ref);
  // For a string reference: true, with its text as TextOf gives it (and as
  // the variant of the reference reads it); false for any other reference,
  // with the text untouched.
  static bool TextValueOf(corefoundation::CFTypeRef ref, framework::String& text);

  std::string className() const override { return "CFString"; }
};

using CFStringPtr = std::shared_ptr<CFString>;
