#pragma once
// The framework's number formatting by pattern. In a pattern, "#" is a digit
// shown where the number has one, "0" a digit always shown, "," groups the
// whole part in threes, "." is the decimal point and "-" the place of a
// negative number's sign; any other character is copied as it stands. The
// value is rounded (half away from zero) to the decimals the pattern shows;
// the whole part shows all its digits, at least one ("0.50"), however few
// places the pattern gives it. Without a "-" in the pattern a negative
// number's sign goes before its first digit.
//
// The user's locale (QLocale's default) gives the grouping, decimal and minus
// characters; the fixed form always writes "," "." and "-", for texts that
// are read by people elsewhere (support reports) or by programs.
#include <string>

namespace framework {

class NumberFormat {
 public:
  enum class Separators { Locale, Fixed };

  // The characters that group the whole part, mark the decimals and sign a
  // negative number (UTF-8; the locale's, or "," "." "-").
  struct Symbols {
    std::string group;
    std::string point;
    std::string minus;
  };
  static Symbols symbols(Separators separators = Separators::Locale);

  explicit NumberFormat(const std::string& pattern);

  // The value in the pattern's form; "NaN", "Infinity" or "-Infinity" for a
  // value that is not finite.
  std::string format(double value, Separators separators = Separators::Locale) const;

  // Shorthands for a pattern used once.
  static std::string format(double value, const std::string& pattern);
  static std::string formatFixed(double value, const std::string& pattern);

  // Reads the number at the start of the text (leading white space skipped):
  // a sign (the locale's minus, "-" or U+2212, or "+"), digits with the
  // grouping characters among them, the decimal point and decimals, and an
  // exponent ("e" or "E"). Reads back every text format writes with the same
  // separators; a text without a leading number reads as 0.
  static double parse(const std::string& text, Separators separators = Separators::Locale);

 private:
  std::string prefix_;  // literal characters before the first digit place
  std::string suffix_;  // literal characters after the last digit place
  bool signInPattern_ = false;
  bool signAfterDigits_ = false;  // "-" stands after the digit places
  bool grouped_ = false;
  int minWholeDigits_ = 1;
  int minDecimals_ = 0;
  int maxDecimals_ = 0;
  bool hasPoint_ = false;
};

}  // namespace framework
