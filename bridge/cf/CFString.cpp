#include "bridge/cf/CFString.h"

#include <algorithm>
#include <vector>

#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

// The Core Foundation code of a framework text encoding (none = Mac Roman).
cf::CFStringEncoding encodingCode(framework::TextEncoding encoding) {
  using E = framework::TextEncoding;
  switch (encoding) {
    case E::None:
    case E::MacRoman: return cf::kCFStringEncodingMacRoman;
    case E::UTF8: return cf::kCFStringEncodingUTF8;
    case E::UTF16LE: return cf::kCFStringEncodingUTF16LE;
    case E::UTF16BE: return cf::kCFStringEncodingUTF16BE;
    case E::UTF32LE: return cf::kCFStringEncodingUTF32LE;
    case E::Latin1: return cf::kCFStringEncodingISOLatin1;
    case E::WindowsLatin1: return cf::kCFStringEncodingWindowsLatin1;
    case E::ASCII: return cf::kCFStringEncodingASCII;
  }
  return cf::kCFStringEncodingInvalidId;
}

bool isWideEncoding(framework::TextEncoding encoding) {
  using E = framework::TextEncoding;
  return encoding == E::UTF16LE || encoding == E::UTF16BE || encoding == E::UTF32LE;
}

}  // namespace

cf::CFStringRef CFString::CreateStringRef(const framework::String& text) {
  // A C string ends at its first NUL byte. Texts in UTF-16 or UTF-32 hold
  // NUL bytes inside their characters, so they go in as UTF-8.
  if (isWideEncoding(text.encoding())) {
    const std::string utf8 = text.toUTF8();
    return cf::CFStringCreateWithCString(cf::kCFAllocatorDefault, utf8.c_str(), cf::kCFStringEncodingUTF8);
  }
  return cf::CFStringCreateWithCString(cf::kCFAllocatorDefault, text.bytes().c_str(), encodingCode(text.encoding()));
}

CFString::CFString(const framework::String& text) { setHandle(CreateStringRef(text)); }

framework::String CFString::TextOf(cf::CFTypeRef ref) {
  const cf::CFObject* object = cf::CFObjectOf(ref);
  if (!object || object->cfTypeID() != cf::kCFStringTypeID) return framework::String();
  auto* string = static_cast<cf::StringObject*>(ref);
  // ASCII units are their own UTF-8 bytes.
  const std::u16string_view units = string->units();
  if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 0x80; }))
    return framework::String(std::string(units.begin(), units.end()));
  const cf::CFIndex length = cf::CFStringGetLength(string);
  const cf::CFIndex size = cf::CFStringGetMaximumSizeForEncoding(length, cf::kCFStringEncodingUTF8);
  std::string bytes(size_t(size), '\0');
  // One pass: a character without a UTF-8 form (an unpaired surrogate)
  // stops the conversion short and gives the empty text. The byte count
  // keeps NUL characters inside the string.
  cf::CFIndex used = 0;
  const cf::CFIndex converted = cf::CFStringGetBytes(string, cf::CFRangeMake(0, length), cf::kCFStringEncodingUTF8, 0,
                                                     false, reinterpret_cast<uint8_t*>(bytes.data()), size, &used);
  if (converted != length) return framework::String();
  bytes.resize(size_t(used));
  return framework::String(std::move(bytes));
}

bool CFString::TextValueOf(cf::CFTypeRef ref, framework::String& text) {
  const cf::CFObject* object = cf::CFObjectOf(ref);
  if (!object || object->cfTypeID() != cf::kCFStringTypeID) return false;
  text = TextOf(ref);
  return true;
}

framework::String CFString::StringValue() const { return TextOf(Handle()); }

int32_t CFString::Compare(const std::shared_ptr<CFString>& other) const {
  auto* mine = cf::cf_cast<cf::StringObject>(requireHandle("CFString.Compare"));
  auto* theirs = cf::cf_cast<cf::StringObject>(CoreFoundation::requireWrapper(other, "CFString.Compare"));
  if (!mine || !theirs) throw framework::TypeMismatchException("CFString.Compare: not a string");
  return int32_t(cf::CFStringCompare(mine, theirs, 0));
}

int32_t CFString::CFStringGetTypeID() { return int32_t(cf::CFStringGetTypeID()); }

std::shared_ptr<CFString> CFString::Create(cf::CFTypeRef ref, bool retain) {
  return CoreFoundation::createWrapper<CFString>(ref, retain);
}

framework::String CFString::ConvertToString(cf::CFTypeRef ref, bool retain) {
  if (!ref) return framework::String();
  return CFString(ref, retain).StringValue();
}
