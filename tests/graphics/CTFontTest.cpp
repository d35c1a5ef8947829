/*
 * Checks which native font the toolkit font chooses for a name and size, and what it reports when
 * there is none. Interface fonts are compared by handle with the result of uiFont, which works
 * because the platform keeps one object per face and size. Other names go through a lookup that
 * falls back to Helvetica, while a number that matches no interface type leaves the font empty.
 */
#include <gtest/gtest.h>

#include "graphics/CTFont.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/coretext/CTFont.h"
#include "platform/framework/SystemLog.h"

namespace ct = coretext;

namespace {

// The interface font of a type at a size, as the platform makes it.
corefoundation::CFTypeRef uiFont(int32_t type, double size) {
  ct::CTFontRef font = ct::CTFontCreateUIFontForLanguage(ct::CTFontUIFontType(type), size, nullptr);
  if (font) corefoundation::CFRelease(font);  // the one object per face and size stays
  return font;
}

}  // namespace

TEST(CTFont, SpecialNamesGiveInterfaceFonts) {
  // A numeric name is read as an interface type and loses its fraction, so "2.5" means type 2.
  struct Case {
    const char* name;
    float size;
    int32_t type;
  } cases[] = {
      {"", 15, 2},           {"System", 15, 2}, {"system", 15, 2}, {"SmallSystem", 15, 4},
      {"SmallSystem", 0, 4}, {"3", 14, 3},      {"2.5", 14, 2},    {"1", 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.size));
    CTFont font(c.name, c.size);
    ASSERT_TRUE(font.Handle());
    EXPECT_EQ(font.Handle(), uiFont(c.type, c.size));
  }
  // Size 0 asks for the type's own default, which is 11 for the small system font.
  EXPECT_EQ(ct::CTFontGetSize(static_cast<ct::CTFontRef>(CTFont("SmallSystem", 0).Handle())), 11);
  EXPECT_GE(static_cast<ct::CTFontRef>(CTFont("3", 13).Handle())->face()->weight, 600);
}

TEST(CTFont, OtherNamesAreLookedUpAndAlwaysGiveAFont) {
  // Has to exist before the fonts are made, since the last check is that falling back writes
  // nothing to the log.
  framework::SystemLog::Capture log;
  CTFont zero("0", 14);  // numeric value 0: a font named "0", which is the fallback
  CTFont unknown("NoSuchFont", 14);
  CTFont helvetica("Helvetica", 14);
  EXPECT_EQ(zero.postScriptName().toUTF8(), "Helvetica");
  EXPECT_EQ(unknown.Handle(), helvetica.Handle());
  EXPECT_EQ(helvetica.familyName().toUTF8(), "Helvetica");
  EXPECT_EQ(helvetica.fullName().toUTF8(), "Helvetica");
  EXPECT_EQ(helvetica.displayName().toUTF8(), "Helvetica");
  CTFontPtr named = CTFont::createWithName("System");
  // createWithName does not treat "System" as special: it looks the name up at size 12, so the
  // result differs from interface type 2.
  EXPECT_NE(named->Handle(), uiFont(2, 12));
  EXPECT_EQ(ct::CTFontGetSize(static_cast<ct::CTFontRef>(named->Handle())), 12);
  EXPECT_TRUE(log.lines().empty());
}

TEST(CTFont, MetricsInSinglePrecisionAndNothingWithoutAFont) {
  CTFont font("DejaVuSans", 17);
  EXPECT_GT(font.Ascent(), 0);
  EXPECT_GT(font.Descent(), 0);
  // The casts round after each addition, as single precision does; a sum kept in double could
  // differ in the last bit.
  EXPECT_EQ(font.Height(), float(float(font.Ascent() + font.Descent()) + font.Leading()));
  EXPECT_EQ(font.familyName().toUTF8(), "DejaVu Sans");

  // A non-zero number is taken as a type even if no such type exists, so there is no Helvetica
  // fallback here. Metrics then read 0 and names read empty instead of throwing.
  CTFont none("99", 12);
  EXPECT_FALSE(none.Handle());
  EXPECT_EQ(none.Ascent(), 0);
  EXPECT_EQ(none.Descent(), 0);
  EXPECT_EQ(none.Leading(), 0);
  EXPECT_EQ(none.Height(), 0);
  EXPECT_EQ(none.familyName().toUTF8(), "");
  EXPECT_EQ(none.postScriptName().toUTF8(), "");
  EXPECT_EQ(none.fullName().toUTF8(), "");
  EXPECT_EQ(none.displayName().toUTF8(), "");
  EXPECT_EQ(CTFont::CTFontGetTypeID(), int32_t(ct::CTFontGetTypeID()));
}
