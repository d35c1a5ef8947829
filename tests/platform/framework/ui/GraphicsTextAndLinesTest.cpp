// The graphics object's text measure and lines, and the label's text
// size, both in the framework's points.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Picture.h"

using framework::Color;
using framework::ui::Picture;

// The size starts at 0, and an empty string measures 0 even then, so the test sets 12 and 24
// itself before it compares widths.
TEST(GraphicsText, TheWidthFollowsTheTextSizeInPoints) {
  Picture scratch(10, 10);
  const auto g = scratch.graphics();
  EXPECT_EQ(g->textFont(), "System");
  EXPECT_EQ(g->textSize(), 0);
  EXPECT_EQ(g->stringWidth(""), 0);
  g->setTextSize(12);
  const double small = g->stringWidth("Preparing");
  g->setTextSize(24);
  const double large = g->stringWidth("Preparing");
  EXPECT_GT(small, 0);
  // Doubling the size should about double the width. The slack is 15 percent of the small width,
  // since glyph advances need not scale exactly: a small width of 60 lets the large one lie
  // between 111 and 129.
  EXPECT_NEAR(large, 2 * small, small * 0.15);
  EXPECT_GT(g->stringWidth("Preparing Effect Previews..."), large);
}

TEST(GraphicsText, ALabelTakesItsTextSizeInPoints) {
  framework::ui::Label label("Untitled");
  label.setTextSize(24);
  EXPECT_EQ(label.textSize(), 24);
  EXPECT_EQ(label.font().pixelSize(), 24);
  Picture scratch(10, 10);
  const auto g = scratch.graphics();
  g->setTextFont(label.textFont());
  g->setTextSize(label.textSize());
  // The label's font is sized in pixels and the graphics in points, so equal widths show that one
  // point is one pixel here.
  EXPECT_DOUBLE_EQ(g->stringWidth("Untitled"), QFontMetricsF(label.font()).horizontalAdvance("Untitled"));
}

TEST(GraphicsLines, ALineCoversTheRowOfItsEndPointsBothIncluded) {
  Picture picture(30, 10);
  const auto g = picture.graphics();
  g->setForeColor(Color(0xD6D6D6));
  // Both ends are painted, so x runs from 5 to 25, which is 21 pixels. Columns 4 and 26 and row 8
  // must stay clear, where a transparency of 255 means nothing was drawn.
  g->drawLine(5, 9, 25, 9);
  EXPECT_EQ(picture.pixel(5, 9), Color(0xD6D6D6));
  EXPECT_EQ(picture.pixel(15, 9), Color(0xD6D6D6));
  EXPECT_EQ(picture.pixel(25, 9), Color(0xD6D6D6));
  EXPECT_EQ(picture.pixel(4, 9).transparency(), 255);
  EXPECT_EQ(picture.pixel(26, 9).transparency(), 255);
  EXPECT_EQ(picture.pixel(15, 8).transparency(), 255);
}
