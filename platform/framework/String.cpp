/*
 * Carries text as bytes with a declared encoding and converts to UTF-8 only when an operation
 * needs the characters. Plain ASCII takes a short path on the bytes themselves; other text goes
 * through toUTF8 and, for folding, trimming and code points, through QString. The two paths have
 * to agree on order and equality, because compare and foldedKey both choose between them.
 */
#include "platform/framework/String.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/framework/UTF8.h"

namespace framework {

namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// ASCII bytes, which read the same in every single-byte encoding and UTF-8.
bool isPlainASCII(const String& s) {
  // ASCII text in these encodings has zero bytes between its letters, so bytes below 0x80 do not
  // mean one byte for each character.
  switch (s.encoding()) {
    case TextEncoding::UTF16LE:
    case TextEncoding::UTF16BE:
    case TextEncoding::UTF32LE: return false;
    default: return isASCII(s.bytes());
  }
}

int sign(int value) { return (value > 0) - (value < 0); }

int compareASCIIIgnoringCase(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Bytes are compared unsigned, as std::string's own compare does, so this path sorts like the
    // folded keys.
    const unsigned char x = static_cast<unsigned char>(asciiLower(a[i]));
    const unsigned char y = static_cast<unsigned char>(asciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

String::String(const char* utf8) : bytes_(utf8 ? utf8 : "") {}

String::String(std::string utf8) : bytes_(std::move(utf8)) {}

String String::fromBytes(std::string bytes, TextEncoding encoding) {
  String s;
  s.bytes_ = std::move(bytes);
  s.encoding_ = encoding;
  return s;
}

size_t String::length() const {
  if (isPlainASCII(*this)) return bytes_.size();
  const std::string utf8 = toUTF8();
  // Counts the bytes that do not continue a sequence (10xxxxxx): "é" is C3 A9, only C3 counts, and
  // the length is 1.
  return size_t(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::u32string String::codePoints() const { return QString::fromStdString(toUTF8()).toStdU32String(); }

String String::trimmed() const { return QString::fromStdString(toUTF8()).trimmed().toStdString(); }

std::string String::toUTF8() const { return decodeToUTF8(bytes_, encoding_); }

String String::convertEncoding(TextEncoding to) const {
  // Invalid UTF-8 is not returned as it stands, even for UTF-8 to UTF-8: it goes on through
  // toUTF8, which mends it.
  if (to == encoding_ && (to != TextEncoding::UTF8 || isValidUTF8(bytes_))) return *this;
  return fromBytes(encodeFromUTF8(toUTF8(), to), to);
}

int String::compare(const String& other) const {
  if (isPlainASCII(*this) && isPlainASCII(other)) return compareASCIIIgnoringCase(bytes_, other.bytes_);
  return sign(foldedKey().compare(other.foldedKey()));
}

bool String::equalsExactly(const String& other) const {
  if (encoding_ == other.encoding_ && bytes_ == other.bytes_) return true;
  // Reached when bytes or encodings differ: "é" as E9 in Latin-1 and as C3 A9 in UTF-8 are equal
  // here.
  return toUTF8() == other.toUTF8();
}

String String::operator+(const String& other) const {
  String result = *this;
  result += other;
  return result;
}

String& String::operator+=(const String& other) {
  if (other.bytes_.empty()) return *this;
  // An empty left side takes over the other's encoding as well, so building up from a default
  // String forces no conversion.
  if (bytes_.empty()) return *this = other;
  if (encoding_ == other.encoding_) {
    bytes_ += other.bytes_;
  } else {
    // Both sides are converted before encoding_ changes, because toUTF8 reads the bytes by it.
    bytes_ = toUTF8() + other.toUTF8();
    encoding_ = TextEncoding::UTF8;
  }
  return *this;
}

std::string String::foldedKey() const {
  if (isPlainASCII(*this)) {
    std::string key = bytes_;
    std::transform(key.begin(), key.end(), key.begin(), asciiLower);
    return key;
  }
  return QString::fromStdString(toUTF8()).toCaseFolded().toStdString();
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // The cut counts bytes and may fall inside a character; the broken piece then decodes to U+FFFD
  // instead of a letter.
  return text.size() >= prefix.size() && String(text.substr(0, prefix.size())) == String(prefix);
}

bool equalsIgnoringASCIICase(const std::string& a, const std::string& b) { return compareASCIIIgnoringCase(a, b) == 0; }

bool startsWithIgnoringASCIICase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && equalsIgnoringASCIICase(text.substr(0, prefix.size()), prefix);
}

std::string EncodeURLComponent(const String& text) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = text.encoding() == TextEncoding::UTF8 ? text.bytes() : text.toUTF8();
  std::string encoded;
  // Room for the worst case, in which each byte becomes three characters.
  encoded.reserve(utf8.size() * 3);
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (letterOrDigit || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      // The high half comes first: a space is 0x20, giving "%20".
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

String DecodeURLComponent(const String& text) {
  const std::string& bytes = text.bytes();
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::string decoded;
  decoded.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Both digits are checked first, since std::stoi raises an exception on text such as "zz". In
    // "100%" the index test fails and the "%" is copied.
    if (bytes[i] == '%' && i + 2 < bytes.size() && hex(bytes[i + 1]) && hex(bytes[i + 2])) {
      decoded += char(std::stoi(bytes.substr(i + 1, 2), nullptr, 16));
      // Passes the two digits; the loop passes the "%". A decoded byte is not read again, so
      // "%2541" gives "%41".
      i += 2;
    } else {
      decoded += bytes[i];
    }
  }
  return String::fromBytes(std::move(decoded), TextEncoding::UTF8);
}

}  // namespace framework
