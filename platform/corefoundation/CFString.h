#pragma once
// Core Foundation strings: immutable sequences of UTF-16 code units.
#include <atomic>
#include <string>
#include <string_view>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

using CFStringEncoding = uint32_t;

// Encoding codes as Core Foundation defines them.
enum : CFStringEncoding {
  kCFStringEncodingMacRoman = 0,
  kCFStringEncodingWindowsLatin1 = 0x0500,
  kCFStringEncodingISOLatin1 = 0x0201,
  kCFStringEncodingASCII = 0x0600,
  kCFStringEncodingUnicode = 0x0100,
  kCFStringEncodingUTF8 = 0x08000100,
  kCFStringEncodingUTF16 = 0x0100,
  kCFStringEncodingUTF16BE = 0x10000100,
  kCFStringEncodingUTF16LE = 0x14000100,
  kCFStringEncodingUTF32 = 0x0c000100,
  kCFStringEncodingUTF32BE = 0x18000100,
  kCFStringEncodingUTF32LE = 0x1c000100,
  kCFStringEncodingInvalidId = 0xffffffffU,
};

enum : CFOptionFlags {
  kCFCompareCaseInsensitive = 1,
};

// The units of a string, valid while the string lives. It converts to an
// owned copy for callers that keep the units.
class StringUnits : public std::u16string_view {
 public:
  StringUnits(const char16_t* units, size_t length) : std::u16string_view(units, length) {}
  operator std::u16string() const { return std::u16string(data(), size()); }  // NOLINT(google-explicit-constructor)
};

// A string made by create() keeps its units in its own heap block, behind
// the object: making one allocates once, whatever its length.
class StringObject final : public CFObject {
 public:
  // A new string (retain count 1) of a copy of the units.
  static StringObject* create(std::u16string_view units);
  // A new string (retain count 1) of `length` units that `fill` writes
  // through the pointer it is given, before the string is shared.
  template <class Fill>
  static StringObject* create(size_t length, Fill&& fill) {
    StringObject* string = new (Length{length}) StringObject(Length{length});
    fill(string->trailingUnits());
    return string;
  }
  // A string wherever the caller puts it (on the stack, or by new), with a
  // copy of the units in a block of its own.
  explicit StringObject(std::u16string_view units);
  ~StringObject() override;

  StringUnits units() const { return StringUnits(units_, length_); }
  // The string as UTF-8 (unpaired surrogates become U+FFFD).
  std::string utf8() const;

  bool isEqual(const CFObject& other) const override;
  // Worked out once: the units never change.
  CFHashCode hash() const override;
  std::string description() const override { return utf8(); }

  static void* operator new(size_t size);
  // Either kind of block goes back whole.
  static void operator delete(void* block);

 private:
  struct Length {
    size_t units;
  };
  // The units follow the object in its block (create()).
  explicit StringObject(Length length);
  static void* operator new(size_t size, Length length);
  // Gives the block back when the constructor raises.
  static void operator delete(void* block, Length length);

  char16_t* trailingUnits() { return reinterpret_cast<char16_t*>(this + 1); }

  const char16_t* units_;
  size_t length_;
  mutable std::atomic<CFHashCode> hash_{0};
  mutable std::atomic<bool> hashed_{false};
  bool ownsUnits_;  // units_ is a block of its own, freed with the string
};
template <>
struct TypeIDOf<StringObject> {
  static constexpr CFTypeID value = kCFStringTypeID;
};

CFTypeID CFStringGetTypeID();

// The bytes up to the first NUL, in the given encoding. UTF-8 is checked
// strictly (no overlongs, no surrogates, nothing beyond U+10FFFF); bytes
// that are not valid in the encoding, or an encoding this system does not
// know, give NULL.
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding);
// `numBytes` bytes (NULs kept) in the given encoding; NULL as above.
CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const uint8_t* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, bool isExternalRepresentation);
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars, CFIndex numChars);
CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef string);

// Length in UTF-16 code units.
CFIndex CFStringGetLength(CFStringRef string);
UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index);
void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);
// The most bytes `length` code units can need in the encoding;
// kCFNotFound for an unknown encoding.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Writes the string and a NUL into the buffer; false when the buffer is too
// small or a character has no code in the encoding.
bool CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);
// Converts the characters of `range`; answers the number of characters
// converted and, in *usedBufLen, the bytes they take. A NULL buffer only
// measures. Characters without a code stop the conversion unless
// `lossByte` is not 0 (it replaces them).
CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, uint8_t lossByte,
                         bool isExternalRepresentation, uint8_t* buffer, CFIndex maxBufLen, CFIndex* usedBufLen);
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFOptionFlags compareOptions);

// Conveniences for the program's own code.
// A new string from UTF-8; NULL when the bytes are not valid UTF-8.
CFStringRef CFStringCreateWithUTF8(const std::string& utf8);
// The string as UTF-8; empty for NULL.
std::string CFStringGetUTF8(CFStringRef string);
// A permanent string, one per distinct text (like a string literal).
CFStringRef CFStringMakeConstant(const char* utf8);

}  // namespace corefoundation
