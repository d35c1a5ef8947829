#pragma once
// The framework's text: bytes with a declared encoding, or none (which the
// framework reads as Mac Roman). Comparisons ignore letter case, as the
// framework's ordinary text comparison does.
#include <cstdint>
#include <string>

#include "platform/framework/TextEncoding.h"

namespace framework {

class String {
 public:
  String() = default;
  // UTF-8 text.
  String(const char* utf8);  // NOLINT(google-explicit-constructor)
  String(std::string utf8);  // NOLINT(google-explicit-constructor)

  // Bytes in the given encoding (None: no declared encoding).
  static String fromBytes(std::string bytes, TextEncoding encoding = TextEncoding::None);

  const std::string& bytes() const { return bytes_; }
  TextEncoding encoding() const { return encoding_; }
  bool empty() const { return bytes_.empty(); }
  size_t byteLength() const { return bytes_.size(); }
  // Number of characters (code points).
  size_t length() const;
  // The characters as code points.
  std::u32string codePoints() const;
  // The text without white space (spaces, tabs, line ends, Unicode spaces)
  // at either end, as UTF-8.
  String trimmed() const;

  // The text as UTF-8 (bytes without an encoding are read as Mac Roman;
  // invalid bytes become U+FFFD).
  std::string toUTF8() const;
  // The same text in another encoding; characters without a code there
  // become "?".
  String convertEncoding(TextEncoding to) const;
  // The same bytes, declared to be in another encoding.
  String defineEncoding(TextEncoding encoding) const { return fromBytes(bytes_, encoding); }

  // Framework comparison: ignores letter case; <0, 0, >0.
  int compare(const String& other) const;
  // Byte and encoding identical after conversion to UTF-8, case kept.
  bool equalsExactly(const String& other) const;
  bool operator==(const String& other) const { return compare(other) == 0; }
  bool operator!=(const String& other) const { return compare(other) != 0; }
  bool operator<(const String& other) const { return compare(other) < 0; }

  String operator+(const String& other) const;
  String& operator+=(const String& other);

  // Case-folded UTF-8, the key for case-insensitive hashing.
  std::string foldedKey() const;

 private:
  std::string bytes_;
  TextEncoding encoding_ = TextEncoding::UTF8;
};

// True when the UTF-8 text's first bytes, as long as the prefix, compare
// equal to it in the framework's comparison (letter case ignored).
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix);

// True when the texts are the same once the ASCII letters A-Z are read as
// a-z; every other byte must match exactly, so no other letter folds into
// an ASCII one. URL schemes (and host names) compare this way.
bool equalsIgnoringASCIICase(const std::string& a, const std::string& b);
// True when the text's first bytes, as long as the prefix, are the prefix
// in the comparison of equalsIgnoringASCIICase.
bool startsWithIgnoringASCIICase(const std::string& text, const std::string& prefix);

// The text with every "%" and two hex digits after it replaced by the byte
// they give; a "%" without two hex digits stays as it is. The result is
// declared UTF-8.
String DecodeURLComponent(const String& text);
// The text's UTF-8 bytes with every byte but the letters A-Z and a-z, the
// digits and "-", "_", ".", "~" written as "%" and two upper-case hex
// digits; DecodeURLComponent gives the text back. Text declared UTF-8 is
// encoded byte for byte, invalid sequences included, so that any file
// name comes back as it was.
std::string EncodeURLComponent(const String& text);

}  // namespace framework
