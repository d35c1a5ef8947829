/*
 * Formats numbers by patterns of # and 0 and parses them back, in a form that follows the default
 * QLocale and in a fixed form that does not. The locale is state of the whole process, so the
 * fixture sets en_US before a test and the system's locale after it, and tests that need another
 * locale switch it themselves. With en_US both forms give the same text, which lets one table
 * check them together.
 */
#include "platform/framework/NumberFormat.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>

namespace {

using framework::NumberFormat;

class NumberFormatting : public ::testing::Test {
 protected:
  // Pinned so that the expected separators do not depend on the machine running the tests.
  void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

struct PatternCase {
  const char* name;
  double value;
  const char* pattern;
  const char* shows;
};

// A # shows a digit only where there is one and a 0 always shows one, so 7 in "000" gives 007.
// Halves round away from zero: 2.5 becomes 3, not the even 2. The sign is decided after rounding,
// so -0.001 with two decimals is 0.00 without a minus. A dash in the pattern only places the sign,
// and a negative number gets one even without it.
TEST_F(NumberFormatting, PatternsPlaceDigitsGroupsDecimalsAndSigns) {
  const PatternCase cases[] = {
      {"grouped whole", 1234567, "###,###,###", "1,234,567"},
      {"more digits than places", 1234567890123.0, "###,###", "1,234,567,890,123"},
      {"rounded to whole", 2.5, "-###,###,###", "3"},
      {"rounded half away from zero when negative", -2.5, "-###", "-3"},
      {"fixed decimals", 2.5, "-###,###,###.00", "2.50"},
      {"zero whole part shows one digit", 0.5, "-###,###,###.00", "0.50"},
      {"zero with hashes", 0, "###,###,###,###", "0"},
      {"optional decimals drop trailing zeros", 2.5, "#.###", "2.5"},
      {"optional decimals of a whole number", 2, "#.##", "2"},
      {"decimals rounded", 12.3456, "#.00", "12.35"},
      {"leading zeros", 7, "000", "007"},
      {"negative grouped", -1234.5, "-###,###,###.0", "-1,234.5"},
      {"negative rounding to zero has no sign", -0.001, "-#.00", "0.00"},
      {"sign without dash in pattern", -12, "###", "-12"},
      {"sign after the digits", -12, "###-", "12-"},
      {"literals kept", 45, "#%", "45%"},
      {"prefix kept", 3, "$#.00", "$3.00"},
      {"not a number", std::nan(""), "#", "NaN"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NumberFormat::formatFixed(c.value, c.pattern), c.shows);
    EXPECT_EQ(NumberFormat::format(c.value, c.pattern), c.shows);  // en_US writes the fixed form
  }
}

TEST_F(NumberFormatting, TheLocaleGivesTheSeparatorsAndTheFixedFormDoesNot) {
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  EXPECT_EQ(NumberFormat::format(1234.5, "-###,###,###.0"), "1.234,5");
  EXPECT_EQ(NumberFormat::formatFixed(1234.5, "-###,###,###.0"), "1,234.5");
  // Places left over in the pattern bring no stray separators.
  EXPECT_EQ(NumberFormat::formatFixed(1234567, "###,###,###,###,###"), "1,234,567");
}

struct LocaleCase {
  const char* locale;
  double value;
};

TEST_F(NumberFormatting, WhatIsWrittenReadsBackInEveryLocale) {
  // These locales differ in how they write groups, decimals or signs. The values fit two decimals
  // and are exact in binary, so the round trip has nothing to lose to rounding.
  const LocaleCase cases[] = {{"en_US", -1234.5},    {"de_DE", -1234.5}, {"sv_SE", -1234.5},
                              {"fr_FR", 9876543.25}, {"de_CH", -0.75},   {"ar_EG", 1234.5}};
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const std::string text = NumberFormat::format(c.value, "-###,###,###.00");
    EXPECT_DOUBLE_EQ(NumberFormat::parse(text), c.value) << text;
    // The fixed form has to be read with the fixed separators. With those of de_DE the comma in
    // -1,234.50 would count as the decimal point.
    EXPECT_DOUBLE_EQ(
        NumberFormat::parse(NumberFormat::formatFixed(c.value, "-###,###,###.00"), NumberFormat::Separators::Fixed),
        c.value);
  }
}

struct ParseCase {
  const char* name;
  const char* text;
  double reads;
};

// Parsing takes the longest number at the front and ignores the rest, so "1.2.3" gives 1.2. Text
// without a number gives 0 and raises nothing, so a caller cannot tell it from a written zero.
TEST_F(NumberFormatting, ParseReadsTheLeadingNumber) {
  const ParseCase cases[] = {
      {"plain", "42", 42},
      {"grouped", "1,234,567.5", 1234567.5},
      {"leading blanks and a unit after", "  12.5 pt", 12.5},
      {"plus sign", "+3", 3},
      {"unicode minus",
       "\xE2\x88\x92"
       "5",
       -5},
      {"exponent", "1.5e3", 1500},
      {"no digits", "pt", 0},
      {"empty", "", 0},
      {"lone sign", "-", 0},
      {"point first", ".25", 0.25},
      {"separator before a letter ends the number", "3,x", 3},
      {"second point ends the number", "1.2.3", 1.2},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(NumberFormat::parse(c.text), c.reads);
  }
}

}  // namespace
