/*
 * Table-driven checks of small text helpers: replacing, trimming, testing a suffix and searching.
 * Two notions of letter case appear side by side. endsWithIgnoringCase also matches letters
 * outside ASCII, while the helpers named for ASCII case compare such letters byte for byte. Empty
 * patterns and searches starting past the end have rows of their own, because the helpers do not
 * all answer them alike.
 */
#include "platform/framework/TextEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/String.h"

TEST(TextEdits, ReplaceAllGoesLeftToRightAndNeverRereadsAReplacement) {
  struct Case {
    const char* name;
    const char* text;
    const char* what;
    const char* with;
    const char* result;
  };
  // The search resumes behind each match. In "aaa" the pattern "aa" takes the first two letters,
  // leaving a single "a" that cannot match, hence "ba". An empty pattern changes nothing.
  const std::vector<Case> cases = {
      {"every occurrence", "a&b&c", "&", "&&", "a&&b&&c"},
      {"the replacement holds the pattern", "aa", "a", "aa", "aaaa"},
      {"overlapping occurrences", "aaa", "aa", "b", "ba"},
      {"nothing to replace", "abc", "x", "y", "abc"},
      {"an empty pattern", "abc", "", "y", "abc"},
      {"to nothing", "a:b:", ":", "", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::replaceAll(c.text, c.what, c.with), c.result);
  }
}

TEST(TextEdits, TrimRemovesASCIIWhitespaceOnly) {
  struct Case {
    const char* name;
    const char* text;
    const char* trimmed;
  };
  const std::vector<Case> cases = {
      {"spaces, tabs and line ends", " \t\r\n1.5 \n", "1.5"},
      {"inner blanks stay", "  a  b  ", "a  b"},
      {"only blanks", " \t ", ""},
      {"a no-break space stays", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
      {"an ideographic space stays", "\xE3\x80\x80x", "\xE3\x80\x80x"},
      {"a vertical tab and form feed stay", "\vx\f", "\vx\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::trimmedASCIIWhitespace(c.text), c.trimmed);
  }
  // The framework text's own trim goes further: Unicode spaces too.
  EXPECT_EQ(framework::String("\xC2\xA0x\xE3\x80\x80").trimmed().toUTF8(), "x");
}

TEST(TextEdits, EndsWithIgnoresLetterCaseAsTheFrameworkComparisonDoes) {
  struct Case {
    const char* name;
    const char* text;
    const char* suffix;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"same case", "rose-mask.jp2", "-mask.jp2", true},
      {"other case", "ROSE-MASK.JP2", "-mask.jp2", true},
      {"non-ASCII letters", "Caf\xC3\x89", "\xC3\xA9", true},
      {"suffix longer than the text", "jp2", "-mask.jp2", false},
      {"different ending", "rose.jp2", "-mask.jp2", false},
      {"empty suffix", "rose", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::endsWithIgnoringCase(c.text, c.suffix), c.ends);
  }
}

TEST(TextEdits, ASCIICaseSearchFoldsOnlyTheASCIILetters) {
  struct Case {
    const char* name;
    const char* text;
    const char* what;
    // Offsets count bytes from the start of the whole text, not from where the search begins:
    // "aXa" searched from 1 finds the "A" at 2.
    size_t from;
    size_t at;
  };
  const std::vector<Case> cases = {
      {"other case", "font: HELVETICA Neue", "helvetica neue", 0, 6},
      {"from past an occurrence", "aXa", "A", 1, 2},
      {"non-ASCII letters compare exactly", "\xC3\x89t\xC3\xA9", "\xC3\xA9t", 0, std::string::npos},
      {"the Kelvin sign is no K", "\xE2\x84\xAA", "k", 0, std::string::npos},
      {"an empty pattern stands where the search starts", "abc", "", 2, 2},
      {"an empty pattern past the end", "abc", "", 4, std::string::npos},
      {"longer than the text", "ab", "abc", 0, std::string::npos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::findIgnoringASCIICase(c.text, c.what, c.from), c.at);
  }
  // An empty pattern is refused here, although findIgnoringASCIICase reports one at its starting
  // point.
  EXPECT_FALSE(framework::standsAtIgnoringASCIICase("abc", 1, ""));
  EXPECT_FALSE(framework::standsAtIgnoringASCIICase("abc", 5, "c"));
  EXPECT_EQ(framework::replaceAllIgnoringASCIICase("Helvetica Neue, helvetica neue; HELVETICA NEUE", "helvetica neue",
                                                   "Sans"),
            "Sans, Sans; Sans");
  // Three matches of one letter become two letters each, six in all. Reading the replacement again
  // would find a new match every time and never finish.
  EXPECT_EQ(framework::replaceAllIgnoringASCIICase("aAa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(framework::replaceAllIgnoringASCIICase("abc", "", "x"), "abc");
}
