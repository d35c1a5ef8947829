#pragma once
// Text encodings the framework knows and conversions between them (iconv).
#include <optional>
#include <string>

namespace framework {

enum class TextEncoding {
  None,  // no declared encoding: the bytes are read as Mac Roman
  UTF8,
  UTF16LE,
  UTF16BE,
  UTF32LE,
  MacRoman,
  Latin1,  // ISO 8859-1
  WindowsLatin1,
  ASCII,
};

// The iconv name of an encoding; None is Mac Roman ("MACINTOSH").
const char* iconvName(TextEncoding encoding);

// Converts bytes from one encoding to another. Answers nothing when the
// input is not valid in `from` or a character has no code in `to`.
std::optional<std::string> convertBytes(const std::string& bytes, TextEncoding from, TextEncoding to);

// Reads bytes of an encoding as UTF-8; bytes that are not valid there
// become U+FFFD.
std::string decodeToUTF8(const std::string& bytes, TextEncoding from);

// Writes UTF-8 text in an encoding; characters without a code there become
// `replacement` (UTF-8 text, itself written in that encoding).
std::string encodeFromUTF8(const std::string& utf8, TextEncoding to, const std::string& replacement = "?");

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUTF8(const std::string& bytes);

}  // namespace framework
