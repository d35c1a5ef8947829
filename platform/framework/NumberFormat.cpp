/*
 * Turns numbers into text by a pattern and reads them back, with either fixed or locale
 * separators. The constructor breaks the pattern into prefix, suffix, digit counts and sign
 * position; format then rounds the value to a plain digit string, cuts it at the decimal point and
 * dresses it with those parts. parse does not use a pattern: it rewrites the text into plain ASCII
 * form and converts that.
 */
#include "platform/framework/NumberFormat.h"

#include <QLocale>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/framework/LocaleKeyed.h"

namespace framework {

namespace {

bool isDigitPlace(char c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

// The digits of |value| × 10^decimals rounded half away from zero, with at
// least decimals + 1 of them.
std::string scaledDigits(double value, int decimals) {
  const long double scaled = std::roundl(std::fabs(static_cast<long double>(value)) * std::pow(10.0L, decimals));
  std::string digits;
  if (scaled < 9.2e18L) {
    char small[24];
    const auto end = std::to_chars(small, small + sizeof small, static_cast<unsigned long long>(scaled)).ptr;
    digits.assign(small, end);
  } else {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0Lf", scaled);
    digits = buffer;
  }
  // Pads so that a whole digit is left in front of the decimals: 0.05 with 2 decimals scales to
  // "5" and becomes "005", later split into "0" and "05".
  if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  return digits;
}

std::string grouped(const std::string& whole, const std::string& separator) {
  std::string out;
  const size_t n = whole.size();
  for (size_t i = 0; i < n; ++i) {
    // Counts from the right: in "1234567" separators go in where 6 and 3 digits remain, giving
    // "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += whole[i];
  }
  return out;
}

bool isSpaceLike(QChar c) { return c == QChar(' ') || c == QChar(0x00A0) || c == QChar(0x202F); }

// Whether the text at index starts with the separator; separators that are
// spaces of any kind match one another.
bool matchesAt(const QString& text, int index, const QString& separator) {
  // An empty separator must not match, because parse would then advance by nothing and loop for
  // ever.
  if (separator.isEmpty()) return false;
  if (separator.size() == 1 && isSpaceLike(separator[0])) return isSpaceLike(text[index]);
  return QStringView(text).mid(index).startsWith(separator);
}

NumberFormat::Symbols symbolsOf(const QLocale& locale) {
  return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString(),
          locale.negativeSign().toStdString()};
}

}  // namespace

NumberFormat::Symbols NumberFormat::symbols(Separators separators) {
  if (separators == Separators::Fixed) return {",", ".", "-"};
  // Kept for the locale they were read from: numbers are formatted in runs.
  thread_local LocaleKeyed<Symbols> kept(symbolsOf);
  return kept.current();
}

// The first pass finds the outermost digit places, so the second can tell prefix and suffix from
// the number itself. Without a digit place the whole text, apart from "-", becomes the prefix.
NumberFormat::NumberFormat(const std::string& pattern) {
  size_t first = pattern.size();
  size_t last = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (!isDigitPlace(pattern[i])) continue;
    if (first == pattern.size()) first = i;
    last = i;
  }
  int zeros = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Tested first, so a "-" is never copied as text; it only decides on which side of the digits
    // the sign goes.
    if (c == '-') {
      signInPattern_ = true;
      signAfterDigits_ = first < pattern.size() && i > last;
    } else if (i < first) {
      prefix_ += c;
    } else if (i > last) {
      suffix_ += c;
    } else if (c == '.') {
      hasPoint_ = true;
    } else if (c == ',') {
      if (!hasPoint_) grouped_ = true;
    } else if (c == '0' || c == '#') {
      if (hasPoint_) {
        ++maxDecimals_;
        // The last "0" after the point sets the minimum: "0.0#" needs one decimal and allows two,
        // so 1.5 stays "1.5" and 1.25 stays "1.25".
        if (c == '0') minDecimals_ = maxDecimals_;
      } else if (c == '0') {
        ++zeros;
      }
    }
  }
  // A single "0" asks for nothing extra, as scaledDigits already supplies one whole digit.
  if (zeros > 1) minWholeDigits_ = zeros;
}

std::string NumberFormat::format(double value, Separators separators) const {
  // NaN and infinities skip the pattern, including its prefix and suffix.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const Symbols chars = symbols(separators);
  const std::string digits = scaledDigits(value, maxDecimals_);
  std::string whole = digits.substr(0, digits.size() - maxDecimals_);
  std::string decimals = digits.substr(digits.size() - maxDecimals_);
  while (static_cast<int>(decimals.size()) > minDecimals_ && decimals.back() == '0') decimals.pop_back();
  // Padding precedes grouping so that the added zeros are grouped too: 7 in "0,000" becomes
  // "0007", then "0,007".
  if (static_cast<int>(whole.size()) < minWholeDigits_) whole.insert(0, minWholeDigits_ - whole.size(), '0');
  // A value that rounds to zero loses its sign: -0.001 with two decimals gives "0.00".
  const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;

  std::string number = grouped_ ? grouped(whole, chars.group) : whole;
  if (!decimals.empty()) number += chars.point + decimals;
  const std::string sign = negative ? chars.minus : "";
  if (signAfterDigits_) return prefix_ + number + sign + suffix_;
  return prefix_ + sign + number + suffix_;
}

std::string NumberFormat::format(double value, const std::string& pattern) {
  return NumberFormat(pattern).format(value, Separators::Locale);
}

std::string NumberFormat::formatFixed(double value, const std::string& pattern) {
  return NumberFormat(pattern).format(value, Separators::Fixed);
}

// Reads as far as the text looks like a number and ignores the rest, so "12abc" gives 12; text
// without a digit there gives 0.
double NumberFormat::parse(const std::string& utf8, Separators separators) {
  const Symbols chars = symbols(separators);
  const QString text = QString::fromStdString(utf8);
  const QString group = QString::fromStdString(chars.group);
  const QString point = QString::fromStdString(chars.point);
  const QString minus = QString::fromStdString(chars.minus);
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n && text[i].isSpace()) ++i;
  std::string plain;
  if (i < n && (text[i] == QChar('-') || text[i] == QChar(0x2212))) {
    plain += '-';
    ++i;
  } else if (i < n && !minus.isEmpty() && QStringView(text).mid(i).startsWith(minus)) {
    plain += '-';
    i += static_cast<int>(minus.size());
  } else if (i < n && text[i] == QChar('+')) {
    // The plus is dropped because std::from_chars does not accept a leading one.
    ++i;
  }
  bool seenDigit = false;
  bool seenPoint = false;
  while (i < n) {
    const QChar c = text[i];
    if (c >= QChar('0') && c <= QChar('9')) {
      plain += static_cast<char>(c.unicode());
      seenDigit = true;
      ++i;
    } else if (!seenPoint && matchesAt(text, i, point)) {
      plain += '.';
      seenPoint = true;
      // The point and sign are skipped by their full size, since a locale may use more than one
      // character for them.
      i += static_cast<int>(point.size());
    } else if (!seenPoint && seenDigit && matchesAt(text, i, group) && i + 1 < n && text[i + 1].isDigit()) {
      i += static_cast<int>(group.size());
    } else {
      break;
    }
  }
  if (!seenDigit) return 0;
  if (i + 1 < n && (text[i] == QChar('e') || text[i] == QChar('E'))) {
    int j = i + 1;
    std::string exponent = "e";
    if (text[j] == QChar('-') || text[j] == QChar('+') || text[j] == QChar(0x2212)) {
      exponent += text[j] == QChar('+') ? '+' : '-';
      ++j;
    }
    bool digits = false;
    while (j < n && text[j] >= QChar('0') && text[j] <= QChar('9')) {
      exponent += static_cast<char>(text[j].unicode());
      digits = true;
      ++j;
    }
    // The exponent is kept only if it has digits, so "7eggs" reads as 7 and "2e3" as 2000.
    if (digits) plain += exponent;
  }
  double value = 0;
  // std::from_chars ignores the locale, which is why plain was built with "." and "-" whatever the
  // input used.
  std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return value;
}

}  // namespace framework
