/*
 * Checks the string functions by decoding bytes into strings and reading them back as UTF-8, as
 * other encodings or as raw UTF-16 units. Strings from Create calls go through own, and the checks
 * borrow them with get(). The text mixes plain ASCII, characters of two UTF-8 bytes, a surrogate
 * pair and embedded NULs, because the unit count, the byte count and the buffer size differ there.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/corefoundation/CFString.h"
#include "tests/platform/corefoundation/CFTestSupport.h"

using namespace corefoundation;
using cftest::own;

namespace {

// One input for the decoding table. The bytes are a std::string so that a row can hold text beyond
// a NUL, as the five bytes of "ab\0cd" do.
struct Case {
  const char* name;
  std::string bytes;
  CFStringEncoding encoding;
  bool valid;
  std::string utf8;  // expected text when valid
};

}  // namespace

TEST(CFString, CreateWithCStringDecodesOrRefuses) {
  // The first two rows hold the same bytes, so only the encoding decides the text: 0xE9 is U+00C8
  // in Mac Roman, C3 88 in UTF-8, but U+00E9 in Latin-1, C3 A9 in UTF-8.
  const Case cases[] = {
      {"Mac Roman", "\xE9\x74\xE9", kCFStringEncodingMacRoman, true, "\xC3\x88t\xC3\x88"},
      {"Latin-1", "\xE9\x74\xE9", kCFStringEncodingISOLatin1, true, "\xC3\xA9t\xC3\xA9"},
      {"Windows Latin-1 euro", "\x80", kCFStringEncodingWindowsLatin1, true, "\xE2\x82\xAC"},
      {"stops at NUL", std::string("ab\0cd", 5), kCFStringEncodingUTF8, true, "ab"},
      {"outside the BMP", "\xF0\x9F\x98\x80", kCFStringEncodingUTF8, true, "\xF0\x9F\x98\x80"},
      {"overlong", "\xC0\x80", kCFStringEncodingUTF8, false, ""},
      {"surrogate", "\xED\xA0\x80", kCFStringEncodingUTF8, false, ""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", kCFStringEncodingUTF8, false, ""},
      {"truncated", "a\xE2\x82", kCFStringEncodingUTF8, false, ""},
      {"lone continuation", "\x80", kCFStringEncodingUTF8, false, ""},
      {"ASCII high byte", "\xE9", kCFStringEncodingASCII, false, ""},
      {"unknown encoding", "abc", 0x7777, false, ""},
  };
  for (const Case& c : cases) {
    // c_str() passes no length, so the decoder sees the text up to the first NUL: "ab\0cd" must
    // come out as "ab".
    auto s = own(CFStringCreateWithCString(nullptr, c.bytes.c_str(), c.encoding));
    EXPECT_EQ(s != nullptr, c.valid) << c.name;
    // EXPECT_EQ lets the loop go on after a mismatch, so the null check keeps a refused string
    // from being read.
    if (s && c.valid) {
      EXPECT_EQ(CFStringGetUTF8(s.get()), c.utf8) << c.name;
    }
  }
}

TEST(CFString, SurrogatePairCountsTwoUnitsAndEncodesAsFourBytes) {
  auto s = own(CFStringCreateWithUTF8("\xF0\x9F\x98\x80"));
  ASSERT_TRUE(s);
  EXPECT_EQ(CFStringGetLength(s.get()), 2);
  CFIndex used = 0;
  // With a null buffer the call only measures. It returns the UTF-16 units converted, 2, while
  // used receives the UTF-8 bytes they need, 4.
  EXPECT_EQ(CFStringGetBytes(s.get(), CFRangeMake(0, 2), kCFStringEncodingUTF8, 0, false, nullptr, 0, &used), 2);
  EXPECT_EQ(used, 4);
}

TEST(CFString, GetCStringNeedsRoomForTheNulAndACodeForEveryCharacter) {
  auto s = own(CFStringCreateWithUTF8("\xC3\xA9t\xC3\xA9"));  // "été"
  char buffer[8];
  // The text takes 2 + 1 + 2 = 5 bytes in UTF-8, so a buffer of 5 has no room for the NUL and 6 is
  // the smallest that works.
  EXPECT_FALSE(CFStringGetCString(s.get(), buffer, 5, kCFStringEncodingUTF8));
  ASSERT_TRUE(CFStringGetCString(s.get(), buffer, 6, kCFStringEncodingUTF8));
  EXPECT_STREQ(buffer, "\xC3\xA9t\xC3\xA9");
  ASSERT_TRUE(CFStringGetCString(s.get(), buffer, sizeof buffer, kCFStringEncodingMacRoman));
  EXPECT_STREQ(buffer, "\x8Et\x8E");
  // ASCII has no code for U+00E9, and this call takes no loss byte, so the whole conversion fails
  // even though the buffer is large enough.
  EXPECT_FALSE(CFStringGetCString(s.get(), buffer, sizeof buffer, kCFStringEncodingASCII));
  // A loss byte stands in for characters without a code.
  uint8_t bytes[8];
  CFIndex used = 0;
  EXPECT_EQ(CFStringGetBytes(s.get(), CFRangeMake(0, 3), kCFStringEncodingASCII, '?', false, bytes, 8, &used), 3);
  // CFStringGetBytes writes no terminating NUL, so the text is built from the count in used.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size_t(used)), "?t?");
}

TEST(CFString, NulCharactersInsideTheStringAreKept) {
  const UniChar units[] = {u'a', 0, u'b'};
  auto s = own(CFStringCreateWithCharacters(nullptr, units, 3));
  EXPECT_EQ(CFStringGetUTF8(s.get()), std::string("a\0b", 3));
  // This maker takes a length, so the NUL counts as a character, unlike in
  // CFStringCreateWithCString, where it ends the text.
  auto bytes =
      own(CFStringCreateWithBytes(nullptr, reinterpret_cast<const uint8_t*>("a\0b"), 3, kCFStringEncodingUTF8, false));
  EXPECT_TRUE(CFEqual(s.get(), bytes.get()));
}

TEST(CFString, EqualityAndHashFollowTheCharacters) {
  auto a = own(CFStringCreateWithUTF8("key"));
  auto b = own(CFStringCreateWithCString(nullptr, "key", kCFStringEncodingMacRoman));
  auto c = own(CFStringCreateWithUTF8("Key"));
  EXPECT_TRUE(CFEqual(a.get(), b.get()));
  // Equal strings must hash alike whichever encoding they came from, or a hashed lookup would miss
  // them. Unequal strings may share a hash, so nothing is checked about the hash of "Key".
  EXPECT_EQ(CFHash(a.get()), CFHash(b.get()));
  EXPECT_FALSE(CFEqual(a.get(), c.get()));
  EXPECT_EQ(CFStringCompare(a.get(), c.get(), kCFCompareCaseInsensitive), kCFCompareEqualTo);
  EXPECT_NE(CFStringCompare(a.get(), c.get(), 0), kCFCompareEqualTo);
}

// Every way of making a string keeps all of its units, whatever the length
// (the units live in the string's own block), and equal texts stay equal.
TEST(CFString, EveryMakerKeepsEveryUnitAtEveryLength) {
  for (size_t length : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(15), size_t(16), size_t(1000)}) {
    std::string ascii;
    std::u16string wide;
    for (size_t i = 0; i < length; ++i) {
      ascii.push_back(char('a' + i % 26));
      // Every third unit, from the first on, is U+00E9, so length 7 gives é b c é e f é. The UTF-8
      // form is then longer than the unit count, which plain ASCII would not show.
      wide.push_back(i % 3 == 0 ? u'\u00E9' : char16_t('a' + i % 26));
    }
    SCOPED_TRACE(length);
    auto fromBytes = own(CFStringCreateWithUTF8(ascii));
    auto fromLatin1 = own(CFStringCreateWithCString(nullptr, ascii.c_str(), kCFStringEncodingISOLatin1));
    auto fromUnits = own(CFStringCreateWithCharacters(nullptr, wide.data(), CFIndex(wide.size())));
    auto copy = own(CFStringCreateCopy(nullptr, fromUnits.get()));
    ASSERT_TRUE(fromBytes && fromLatin1 && fromUnits && copy);
    // Built directly instead of by a Create call, so its scope ends its life and it must not be
    // handed to own.
    const StringObject onTheStack(wide);
    EXPECT_EQ(CFStringGetUTF8(fromBytes.get()), ascii);
    EXPECT_TRUE(CFEqual(fromBytes.get(), fromLatin1.get()));
    EXPECT_EQ(CFHash(fromBytes.get()), CFHash(fromLatin1.get()));
    for (const StringObject* s : {static_cast<const StringObject*>(fromUnits.get()),
                                  static_cast<const StringObject*>(copy.get()), &onTheStack}) {
      EXPECT_EQ(std::u16string(s->units()), wide);
      EXPECT_EQ(s->utf8(), onTheStack.utf8());
    }
    EXPECT_TRUE(CFEqual(fromUnits.get(), copy.get()));
    // A count of 1 shows that the copy is an object of its own: had the call returned fromUnits
    // retained, the two owners would make it 2.
    EXPECT_EQ(CFGetRetainCount(copy.get()), 1);
  }
}
