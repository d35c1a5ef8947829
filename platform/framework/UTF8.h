#pragma once
// Writing UTF-8.
#include <string>

namespace framework {

// True when every byte is below 0x80: text that reads the same in UTF-8
// and in every single-byte encoding.
bool isASCII(const std::string& bytes);

// Appends the UTF-8 bytes of one code point. A surrogate (U+D800 to
// U+DFFF, which UTF-8 cannot hold) or a value past U+10FFFF is written as
// U+FFFD, the replacement character.
void appendUTF8(std::string& out, char32_t codePoint);

}  // namespace framework
