/*
 * Checks the text form of a color, "&h" and hexadecimal digits, in both directions. Reading
 * accepts several lengths and spellings, while writing gives one fixed form that reading must take
 * back unchanged.
 */
#include "platform/framework/Color.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(ColorTest, ReadsTheTextForm) {
  const auto black = Color::fromText("&hFF000000");
  ASSERT_TRUE(black);
  EXPECT_EQ(black->transparency(), 255);
  EXPECT_EQ(black->red(), 0);
  EXPECT_EQ(black->green(), 0);
  EXPECT_EQ(black->blue(), 0);

  const auto orange = Color::fromText("&h00FF8000");
  ASSERT_TRUE(orange);
  EXPECT_EQ(*orange, Color::rgb(255, 128, 0));
  EXPECT_EQ(orange->transparency(), 0);

  EXPECT_EQ(Color::fromText("&hFF8000"), Color::rgb(255, 128, 0));
  EXPECT_EQ(Color::fromText(" &Hff8000 "), Color::rgb(255, 128, 0));
  // Missing leading digits count as zero, so one digit sets only the lowest byte.
  EXPECT_EQ(Color::fromText("&h1"), Color(1));
}

TEST(ColorTest, RejectsOtherText) {
  // Spaces are accepted around the text but not between its digits, and more than eight digits are
  // refused.
  for (const char* text : {"", "&h", "FF8000", "#FF8000", "&hFF80001234", "&hGG0000", "&h12 34", "&x123"})
    EXPECT_FALSE(Color::fromText(text)) << text;
}

TEST(ColorTest, TextFormRoundTripsAllFourBytes) {
  for (uint32_t value : {0x00000000u, 0xFF000000u, 0x00FF8000u, 0x80FFFFFFu, 0x12345678u, 0xFFFFFFFFu, 0x0000000Au}) {
    const Color color(value);
    const std::string text = color.toText();
    EXPECT_EQ(text.size(), 10u) << text;
    EXPECT_EQ(Color::fromText(text), color) << text;
  }
  EXPECT_EQ(Color(0x00FF8000).toText(), "&h00FF8000");
  // Transparency is the last argument but the first byte written: 4 gives the leading 04.
  EXPECT_EQ(Color::rgb(1, 2, 3, 4).toText(), "&h04010203");
}

}  // namespace
}  // namespace framework
