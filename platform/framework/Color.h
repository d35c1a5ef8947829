#pragma once
// The framework colour: one unsigned 32-bit &hAARRGGBB value whose top byte
// is the transparency (0 opaque, 255 fully transparent).
#include <cstdint>
#include <optional>
#include <string>

namespace framework {

struct Color {
  uint32_t value = 0;

  constexpr Color() = default;
  constexpr explicit Color(uint32_t v) : value(v) {}
  static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t transparency = 0) {
    return Color((uint32_t(transparency) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b);
  }

  constexpr uint8_t red() const { return uint8_t(value >> 16); }
  constexpr uint8_t green() const { return uint8_t(value >> 8); }
  constexpr uint8_t blue() const { return uint8_t(value); }
  // The framework's alpha byte: transparency, 0 = opaque.
  constexpr uint8_t transparency() const { return uint8_t(value >> 24); }

  // "&hAARRGGBB", upper-case hex, all four bytes.
  std::string toText() const;
  // Reads "&h" (or "&H") followed by one to eight hex digits, blanks around
  // allowed; missing leading digits are 0 (six digits mean opaque). Anything
  // else answers nothing.
  static std::optional<Color> fromText(const std::string& text);

  constexpr bool operator==(const Color& o) const { return value == o.value; }
  constexpr bool operator!=(const Color& o) const { return value != o.value; }
};

}  // namespace framework
