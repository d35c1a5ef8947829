/*
 * These tests pin how text is read, converted, compared, joined and URL-escaped, mostly by
 * comparing raw bytes. A String carries bytes together with an encoding; the encoding decides what
 * toUTF8 makes of the bytes, and convertEncoding rewrites them for another one. convertBytes does
 * the same work on plain strings but may answer nothing, where convertEncoding puts in a
 * substitute. Larger tests walk a table of cases and check several functions against the same row.
 */
#include "platform/framework/String.h"

#include <gtest/gtest.h>

#include "platform/framework/TextEncoding.h"

namespace framework {
namespace {

TEST(StringTest, BytesWithoutAnEncodingReadAsMacRoman) {
  const String s = String::fromBytes("\xE9t\xE9");
  EXPECT_EQ(s.encoding(), TextEncoding::None);
  EXPECT_EQ(s.toUTF8(), "\xC3\x88t\xC3\x88");  // U+00C8 t U+00C8
  EXPECT_EQ(s.length(), 3u);

  // The way back starts from UTF-8 text, so converting to None has to write Mac Roman bytes again:
  // U+00C8 becomes 0xE9. equalsExactly then holds because bytes and encoding both match the start.
  const String back = String(s.toUTF8()).convertEncoding(TextEncoding::None);
  EXPECT_EQ(back.bytes(), "\xE9t\xE9");
  EXPECT_TRUE(back.equalsExactly(s));
}

TEST(StringTest, UTF8RoundTripsThroughMacRoman) {
  const std::string utf8 = "Caf\xC3\xA9 \xE2\x80\x94 \xE2\x84\xA2 \xCF\x80 \xEF\xA3\xBF";  // Café — ™ π U+F8FF
  const String macRoman = String(utf8).convertEncoding(TextEncoding::MacRoman);
  EXPECT_EQ(macRoman.bytes(), "Caf\x8E \xD1 \xAA \xB9 \xF0");
  EXPECT_EQ(macRoman.toUTF8(), utf8);
  EXPECT_EQ(*convertBytes(macRoman.bytes(), TextEncoding::MacRoman, TextEncoding::UTF8), utf8);
  EXPECT_EQ(*convertBytes("\xF0", TextEncoding::None, TextEncoding::UTF16BE), std::string("\xF8\xFF", 2));
  EXPECT_EQ(*convertBytes(std::string("\xF8\xFF", 2), TextEncoding::UTF16BE, TextEncoding::MacRoman), "\xF0");

  // Every byte is a Mac Roman character and comes back.
  std::string all;
  // The loop includes byte 0, which a string literal could not pass on, and the cast keeps the bit
  // pattern of values above 127.
  for (int b = 0; b < 256; ++b) all += char(b);
  const std::string allUTF8 = String::fromBytes(all).toUTF8();
  EXPECT_TRUE(isValidUTF8(allUTF8));
  // EF BF BD is U+FFFD, the replacement character. It is valid UTF-8 itself, so the check above
  // would not notice a byte that had been replaced.
  EXPECT_EQ(allUTF8.find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(String(allUTF8).convertEncoding(TextEncoding::None).bytes(), all);
}

TEST(StringTest, ConvertsBetweenEncodings) {
  const std::string utf8 = "\xC3\xA9t\xC3\xA9";  // été
  // The UTF-16 and UTF-32 rows give their length because they hold zero bytes; without it the
  // UTF-16BE string would end before its first byte.
  const struct {
    TextEncoding encoding;
    std::string bytes;
  } cases[] = {
      {TextEncoding::UTF8, utf8},
      {TextEncoding::UTF16LE, std::string("\xE9\0t\0\xE9\0", 6)},
      {TextEncoding::UTF16BE, std::string("\0\xE9\0t\0\xE9", 6)},
      {TextEncoding::UTF32LE, std::string("\xE9\0\0\0t\0\0\0\xE9\0\0\0", 12)},
      {TextEncoding::MacRoman, "\x8Et\x8E"},
      {TextEncoding::None, "\x8Et\x8E"},
      {TextEncoding::Latin1, "\xE9t\xE9"},
      {TextEncoding::WindowsLatin1, "\xE9t\xE9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(String(utf8).convertEncoding(c.encoding).bytes(), c.bytes) << iconvName(c.encoding);
    EXPECT_EQ(String::fromBytes(c.bytes, c.encoding).toUTF8(), utf8) << iconvName(c.encoding);
    // The result is compared without being dereferenced, so a failed conversion shows up as a
    // mismatch.
    EXPECT_EQ(convertBytes(c.bytes, c.encoding, TextEncoding::UTF8), utf8) << iconvName(c.encoding);
  }
}

TEST(StringTest, MarksWhatDoesNotConvert) {
  // No code in the target: convertBytes answers nothing, convertEncoding writes "?".
  EXPECT_FALSE(convertBytes("\xC3\xA9", TextEncoding::UTF8, TextEncoding::ASCII));
  EXPECT_EQ(String("a\xC3\xA9z").convertEncoding(TextEncoding::ASCII).bytes(), "a?z");
  EXPECT_EQ(String("\xE2\x82\xAC").convertEncoding(TextEncoding::Latin1).bytes(), "?");
  EXPECT_EQ(String("\xE2\x82\xAC").convertEncoding(TextEncoding::UTF16LE).bytes(), std::string("\xAC\x20", 2));
  EXPECT_EQ(String("\xF0\x9F\x98\x80").convertEncoding(TextEncoding::MacRoman).bytes(), "?");
  // Being a private-use character is not the reason for the "?": U+F8FF is one too and has the Mac
  // Roman byte 0xF0.
  EXPECT_EQ(String("\xEE\x80\x9E").convertEncoding(TextEncoding::MacRoman).bytes(), "?");  // U+E01E
  EXPECT_FALSE(convertBytes("\xEE\x80\x9E", TextEncoding::UTF8, TextEncoding::MacRoman));

  // Invalid input: convertBytes answers nothing, reading gives U+FFFD.
  EXPECT_FALSE(convertBytes("a\xFFz", TextEncoding::UTF8, TextEncoding::UTF16LE));
  EXPECT_FALSE(convertBytes("\x80", TextEncoding::ASCII, TextEncoding::UTF8));
  EXPECT_EQ(String("a\xFFz").toUTF8(), "a\xEF\xBF\xBDz");
  EXPECT_EQ(String::fromBytes("a\x80z", TextEncoding::ASCII).toUTF8(), "a\xEF\xBF\xBDz");
  // Bytes 00 D8 are the unit D800 in little-endian order. The next unit is "z" and no low
  // surrogate, so only D800 is replaced and the "z" survives.
  EXPECT_EQ(String::fromBytes(std::string("a\0\0\xD8z\0", 6), TextEncoding::UTF16LE).toUTF8(),
            "a\xEF\xBF\xBDz");  // a lone surrogate
}

TEST(StringTest, ValidatesUTF8Strictly) {
  EXPECT_TRUE(isValidUTF8(""));
  EXPECT_TRUE(isValidUTF8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
  EXPECT_FALSE(isValidUTF8("\xC0\xAF"));          // overlong "/"
  EXPECT_FALSE(isValidUTF8("\xE0\x80\xAF"));      // overlong
  EXPECT_FALSE(isValidUTF8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUTF8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(isValidUTF8("\xC3"));              // cut short
}

TEST(StringTest, ComparesIgnoringLetterCase) {
  const struct {
    String a;
    String b;
    // This is the exact result expected from compare, not just its sign, since the loop checks it
    // with EXPECT_EQ.
    int order;
  } cases[] = {
      {"Key", "KEY", 0},
      {"apple", "Banana", -1},
      {"b", "A", 1},
      {"ab", "abc", -1},
      {"", "", 0},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0},             // été, ÉTÉ
      {String::fromBytes("\xE9t\xE9"), "\xC3\xA8T\xC3\xA8", 0},  // Mac Roman ÈtÈ, ètè
      {String::fromBytes(std::string("K\0e\0y\0", 6), TextEncoding::UTF16LE), "kEY", 0},
      {"\xCE\xA3", "\xCF\x83", 0},  // Σ, σ
      {"a", "\xC3\xA9", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.compare(c.b), c.order) << c.a.toUTF8() << " / " << c.b.toUTF8();
    EXPECT_EQ(c.b.compare(c.a), -c.order) << c.b.toUTF8() << " / " << c.a.toUTF8();
    // Equal folded keys must mean the same as compare giving 0, in both directions; otherwise a
    // lookup by key and a comparison would disagree about "Key" and "KEY".
    EXPECT_EQ(c.a.foldedKey() == c.b.foldedKey(), c.order == 0) << c.a.toUTF8();
  }
  EXPECT_FALSE(String("Key").equalsExactly("KEY"));
}

TEST(StringTest, ConcatenatesAcrossEncodings) {
  // The two operands use different tables: 0xE9 without an encoding is U+00C8, while 0x8E in Mac
  // Roman is U+00E9.
  String s = String::fromBytes("\xE9", TextEncoding::None);
  s += String::fromBytes("\x8E", TextEncoding::MacRoman);
  EXPECT_EQ(s.toUTF8(), "\xC3\x88\xC3\xA9");
  const String mixed = String::fromBytes("\xE9", TextEncoding::Latin1) + String::fromBytes("\xE9");
  EXPECT_EQ(mixed.encoding(), TextEncoding::UTF8);
  EXPECT_EQ(mixed.toUTF8(), "\xC3\xA9\xC3\x88");
  // An empty left side does not force UTF-8 as the mixed case above does; the result takes the
  // encoding of the right side.
  EXPECT_EQ((String() + String::fromBytes("\xE9")).encoding(), TextEncoding::None);
}

}  // namespace
}  // namespace framework

// A percent sign counts as an escape only with two hex digits after it. In "%zz%4" the first has
// none and the second just one, so the text comes back unchanged.
TEST(StringTest, DecodeURLComponentDecodesOnlyWholeEscapes) {
  const struct {
    const char* name;
    const char* text;
    const char* decoded;
  } cases[] = {
      {"a snapshot stamp", "2016-03-05%2014%3A07%3A09", "2016-03-05 14:07:09"},
      {"lower-case hex", "%c3%a9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
      {"a lone percent", "100%", "100%"},
      {"one digit at the end", "a%2", "a%2"},
      {"not hex", "%zz%4", "%zz%4"},
      {"plain text", "notes", "notes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const framework::String decoded = framework::DecodeURLComponent(c.text);
    EXPECT_EQ(decoded.bytes(), c.decoded);
    EXPECT_EQ(decoded.encoding(), framework::TextEncoding::UTF8);
  }
}

TEST(StringTest, EncodeURLComponentKeepsOnlyUnreservedCharacters) {
  const struct {
    const char* name;
    const char* text;
    const char* encoded;
  } cases[] = {
      {"query characters", "a&b?c=d%e", "a%26b%3Fc%3Dd%25e"},
      {"line breaks and blanks", "one\ntwo three", "one%0Atwo%20three"},
      {"two-byte UTF-8", "caf\xC3\xA9", "caf%C3%A9"},
      {"unreserved marks", "A-z_0.9~", "A-z_0.9~"},
      {"plus and slash", "+/", "%2B%2F"},
      {"a file name that is no UTF-8", "a\xFF b", "a%FF%20b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string encoded = framework::EncodeURLComponent(framework::String(c.text));
    EXPECT_EQ(encoded, c.encoded);
    // The round trip compares bytes, so the row with 0xFF must return that very byte; a detour
    // through U+FFFD would fail here.
    EXPECT_EQ(framework::DecodeURLComponent(encoded).bytes(), c.text);
  }
}

TEST(StringTest, ASCIIComparisonFoldsNoOtherLetter) {
  const struct {
    const char* name;
    const char* text;
    bool equalsHTTPS;
  } cases[] = {
      {"same", "https", true},
      {"capitals", "HTTPS", true},
      {"long s, which folds to s in Unicode", "HTTP\xC5\xBF", false},
      {"shorter", "http", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::equalsIgnoringASCIICase(c.text, "https"), c.equalsHTTPS);
    EXPECT_EQ(framework::startsWithIgnoringASCIICase(std::string(c.text) + "://x", "https://"), c.equalsHTTPS);
  }
  EXPECT_TRUE(framework::startsWithIgnoringASCIICase("FILE:///a", "file://"));
  // A text shorter than the prefix answers false and must not be read past its end.
  EXPECT_FALSE(framework::startsWithIgnoringASCIICase("fi", "file://"));
}
