/*
 * Checks that appendUTF8 adds the UTF-8 form of one code point to a string, with U+FFFD for
 * surrogates and values past 0x10FFFF, and that isASCII turns down bytes from 0x80 up.
 */
#include "platform/framework/UTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(UTF8, WritesEachCodePointAndReplacesWhatUTF8CannotHold) {
  struct Case {
    const char* name;
    char32_t codePoint;
    const char* bytes;
  };
  const std::vector<Case> cases = {
      {"ASCII", U'A', "A"},
      {"NUL", 0, ""},
      {"two bytes", 0xE9, "\xC3\xA9"},
      {"three bytes", 0x20AC, "\xE2\x82\xAC"},
      {"four bytes", 0x1F600, "\xF0\x9F\x98\x80"},
      {"the last code point", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {"an unpaired high surrogate", 0xD800, "\xEF\xBF\xBD"},
      {"an unpaired low surrogate", 0xDFFF, "\xEF\xBF\xBD"},
      {"past the last code point", 0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "x";
    framework::appendUTF8(out, c.codePoint);
    // A zero code point must add one zero byte, which a C string cannot express, so that
    // expectation is built by length. The leading x shows that existing text is kept.
    EXPECT_EQ(out, "x" + (c.codePoint == 0 ? std::string(1, '\0') : std::string(c.bytes)));
  }
}

TEST(UTF8, ASCIIIsEveryByteBelow0x80) {
  EXPECT_TRUE(framework::isASCII(""));
  EXPECT_TRUE(framework::isASCII(std::string("a\0~\x7F", 4)));
  EXPECT_FALSE(framework::isASCII("caf\xC3\xA9"));
  EXPECT_FALSE(framework::isASCII("\x80"));
}
