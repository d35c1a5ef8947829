/*
 * Turns a colour into its hex text and back, reading digits by hand so that anything unexpected
 * gives an empty result.
 */
#include "platform/framework/Color.h"

#include <cstdio>

namespace framework {

namespace {

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string Color::toText() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "&h%08X", static_cast<unsigned>(value));
  return buffer;
}

std::optional<Color> Color::fromText(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  // Three characters are the least possible: the two of the prefix and one digit.
  if (end - begin < 3 || text[begin] != '&' || (text[begin + 1] != 'h' && text[begin + 1] != 'H')) return std::nullopt;
  const size_t digits = end - begin - 2;
  if (digits > 8) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = begin + 2; i < end; ++i) {
    const int digit = hexDigitValue(text[i]);
    if (digit < 0) return std::nullopt;
    // Each digit moves the earlier ones up four bits, so "&hFF" gives 0x000000FF, blue 255 and
    // opaque.
    value = (value << 4) | uint32_t(digit);
  }
  return Color(value);
}

}  // namespace framework
