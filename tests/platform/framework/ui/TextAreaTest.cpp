// The text area and the style's standard artwork.
#include "platform/framework/ui/TextArea.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/coretext/CTFont.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/StandardArtwork.h"

TEST(TextArea, KeepsItsTextAndTakesTheSystemFixedPitchFont) {
  framework::ui::TextArea area;
  area.setReadOnly(true);
  // Read-only does not keep code from setting the text. The line breaks and the three-byte UTF-8
  // character at the end must come back unchanged.
  area.setText("Version: 1.0.0\n\n5 disk gone \xE2\x9C\x89");
  EXPECT_EQ(area.text(), "Version: 1.0.0\n\n5 disk gone \xE2\x9C\x89");
  EXPECT_TRUE(area.readOnly());

  // The name stands for a font and is not itself a family, so the family is compared with the one
  // the system face is drawn with.
  area.setTextFont("SystemFixed", 10);
  EXPECT_EQ(area.font().pointSizeF(), 10);
  EXPECT_EQ(area.font().family().toStdString(), coretext::systemFace(400, true)->drawFamily);
  EXPECT_TRUE(area.fixedPitch());
  area.setTextFont("System");
  EXPECT_EQ(area.font().family(), QApplication::font().family());
}

TEST(TextArea, SmallSystemLabelsAreSmallerAndWrap) {
  framework::ui::Label label("Please help us by reporting this error.");
  label.setTextFont("SmallSystem");
  label.setMultiline(true);
  EXPECT_LT(label.font().pointSizeF(), QApplication::font().pointSizeF());
  EXPECT_TRUE(label.wordWrap());
}

TEST(StandardArtwork, TheStopIconIsThePicturesSizeAndNotEmpty) {
  const framework::ui::PicturePtr icon = framework::ui::messageIcon(framework::ui::MessageIcon::Stop, 32);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 32);
  EXPECT_EQ(icon->height(), 32);
  // A transparency below 128 counts as more solid than clear. More than a quarter of the 1024
  // pixels, 256, must be so, which an empty picture would fail.
  int opaque = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) opaque += icon->pixel(x, y).transparency() < 128;
  EXPECT_GT(opaque, 32 * 32 / 4);
}
