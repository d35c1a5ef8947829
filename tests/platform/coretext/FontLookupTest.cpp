/*
 * Checks how names, sizes and interface font types turn into faces and font objects. FontCatalog
 * gives faces, while fontNamed and the CTFont functions give fonts that the caller must release,
 * which FontRef does here. Alias faces answer with the names from a substitution table but draw
 * from another font's file, and many expectations compare those two sides. The catalog is shared
 * by the tests, and one of them registers a file and so rebuilds it. The expected names and files
 * hold for the fonts the tests run with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/coretext/CTFont.h"
#include "platform/coretext/CTFontManager.h"
#include "platform/coretext/FontCatalog.h"
#include "platform/coretext/FontSubstitutions.h"
#include "platform/framework/SystemLog.h"
#include "tests/support/TestSupport.h"

namespace cf = corefoundation;
namespace ct = coretext;

namespace {

// Takes over one reference and gives it back at the end of the scope, also when an assertion
// returns early. Null is allowed. A copy would release the same reference twice, so each one is
// built in place.
struct FontRef {
  ct::CTFontRef font;
  explicit FontRef(ct::CTFontRef f) : font(f) {}
  ~FontRef() {
    if (font) cf::CFRelease(font);
  }
};

// For the results of the Copy functions: the bytes are copied out first, then the reference is
// released. Null gives an empty string.
std::string text(cf::CFStringRef copied) {
  std::string out = copied ? copied->utf8() : std::string();
  if (copied) cf::CFRelease(copied);
  return out;
}

}  // namespace

// Case is ignored, as noteworthy-bold shows. A family name alone leads to one face of the family,
// which need not be called Regular: Noteworthy gives Noteworthy-Light.
TEST(FontLookup, NamesMatchExactlyByPostScriptFullAndFamilyName) {
  struct Case {
    const char* name;
    const char* postScript;
    const char* family;
    bool alias;
  } cases[] = {
      {"Noteworthy", "Noteworthy-Light", "Noteworthy", true},
      {"noteworthy-bold", "Noteworthy-Bold", "Noteworthy", true},
      {"Helvetica", "Helvetica", "Helvetica", true},
      {"HelveticaNeue", "HelveticaNeue", "Helvetica Neue", true},
      {"Times New Roman", "TimesNewRomanPSMT", "Times New Roman", true},
      {"Courier", "Courier", "Courier", true},
      {"DejaVu Sans", "DejaVuSans", "DejaVu Sans", false},
      {"DejaVuSans-Bold", "DejaVuSans-Bold", "DejaVu Sans", false},
      {"DejaVu Sans Bold", "DejaVuSans-Bold", "DejaVu Sans", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ct::FontFacePtr face = ct::FontCatalog::faceNamed(c.name);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->postScriptName, c.postScript);
    EXPECT_EQ(face->family, c.family);
    EXPECT_EQ(face->alias, c.alias);
  }
}

TEST(FontLookup, AnUnknownNameFindsNothingAndLogsNothing) {
  // The capture has to exist before the lookups, since it is what their log lines would be found
  // in.
  framework::SystemLog::Capture log;
  EXPECT_FALSE(ct::FontCatalog::faceNamed("NoSuchFont"));
  EXPECT_FALSE(ct::FontCatalog::faceNamed(""));
  EXPECT_FALSE(ct::fontNamed("DejaVu", 12));  // no prefix matching
  EXPECT_TRUE(log.lines().empty());
}

TEST(FontLookup, AliasFacesDrawFromTheirSubstituteAndAnswerWithTheTableNames) {
  FontRef font(ct::fontNamed("Helvetica-Bold", 20));
  ASSERT_TRUE(font.font);
  // An alias face has two identities: drawFamily and file belong to the substitute, while the four
  // copied names below belong to the font that was asked for.
  EXPECT_EQ(font.font->face()->drawFamily, "Liberation Sans");
  EXPECT_EQ(text(ct::CTFontCopyPostScriptName(font.font)), "Helvetica-Bold");
  EXPECT_EQ(text(ct::CTFontCopyFamilyName(font.font)), "Helvetica");
  EXPECT_EQ(text(ct::CTFontCopyFullName(font.font)), "Helvetica Bold");
  EXPECT_EQ(text(ct::CTFontCopyDisplayName(font.font)), "Helvetica Bold");
  EXPECT_NE(font.font->face()->file.find("/fonts/LiberationSans-Bold.ttf"), std::string::npos);
}

TEST(FontLookup, OneObjectPerFaceAndSize) {
  // All three fonts stay alive together, so equal pointers mean one object and not an address used
  // again. Both a and b release it, so each call must hand out a reference of its own.
  FontRef a(ct::fontNamed("DejaVu Sans", 12)), b(ct::fontNamed("dejavusans", 12)), c(ct::fontNamed("DejaVu Sans", 13));
  EXPECT_EQ(a.font, b.font);
  EXPECT_NE(a.font, c.font);
  EXPECT_EQ(ct::CTFontGetSize(c.font), 13);
}

TEST(FontLookup, SizesFromOutsideStayWithinWhatDrawingHandles) {
  struct Case {
    const char* name;
    double size;
    // Sizes that are zero, negative or not a number become 12, and sizes above the limit become
    // the limit. Not a number has its own row because every ordering comparison with it is false,
    // so a plain test for size <= 0 would let it through.
    double made;
  } cases[] = {
      {"zero", 0, 12},
      {"negative", -5, 12},
      {"not a number", std::nan(""), 12},
      {"largest", ct::kLargestFontSize, ct::kLargestFontSize},
      {"huge", 1e12, ct::kLargestFontSize},
      {"infinite", INFINITY, ct::kLargestFontSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontRef font(ct::fontNamed("DejaVu Sans", c.size));
    ASSERT_TRUE(font.font);
    EXPECT_EQ(ct::CTFontGetSize(font.font), c.made);
    EXPECT_TRUE(std::isfinite(ct::CTFontGetAscent(font.font)));
  }
}

TEST(FontLookup, MetricsComeFromTheFaceAtPixelSizeEqualToPointSize) {
  FontRef small(ct::fontNamed("DejaVu Sans", 10)), large(ct::fontNamed("DejaVu Sans", 40));
  ASSERT_TRUE(small.font && large.font);
  EXPECT_GT(ct::CTFontGetAscent(small.font), 7);
  EXPECT_LT(ct::CTFontGetAscent(small.font), 10.5);
  EXPECT_GT(ct::CTFontGetDescent(small.font), 0);
  // Four times the size must give four times the ascent; the 0.1 leaves room for rounding in the
  // metrics.
  EXPECT_NEAR(ct::CTFontGetAscent(large.font), 4 * ct::CTFontGetAscent(small.font), 0.1);
  EXPECT_NEAR(ct::CTFontGetDescent(large.font), 4 * ct::CTFontGetDescent(small.font), 0.1);
}

TEST(FontLookup, CreateWithNameAlwaysAnswersUIFontsFollowTheirTable) {
  cf::CFStringRef unknown = cf::CFStringCreateWithUTF8("NoSuchFont");
  // Unlike fontNamed, which gives null for an unknown name, this call falls back to Helvetica, and
  // size 0 becomes 12.
  FontRef fallback(ct::CTFontCreateWithName(unknown, 0, nullptr));
  cf::CFRelease(unknown);
  ASSERT_TRUE(fallback.font);
  EXPECT_EQ(fallback.font->postScriptName(), "Helvetica");
  EXPECT_EQ(ct::CTFontGetSize(fallback.font), 12);

  // Size 0 asks for the type's own size: 13 for system, 11 for small and 9 for mini. A size that
  // is given, such as the 20 for emphasized, is kept.
  FontRef system(ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontSystem, 0, nullptr));
  FontRef small(ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontSmallSystem, 0, nullptr));
  FontRef mini(ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontMiniSystem, 0, nullptr));
  FontRef emphasized(ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontEmphasizedSystem, 20, nullptr));
  FontRef fixed(ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontUserFixedPitch, 0, nullptr));
  ASSERT_TRUE(system.font && small.font && mini.font && emphasized.font && fixed.font);
  EXPECT_EQ(ct::CTFontGetSize(system.font), 13);
  EXPECT_EQ(ct::CTFontGetSize(small.font), 11);
  EXPECT_EQ(ct::CTFontGetSize(mini.font), 9);
  EXPECT_EQ(ct::CTFontGetSize(emphasized.font), 20);
  EXPECT_GE(emphasized.font->face()->weight, 600);
  EXPECT_EQ(system.font->face()->family, emphasized.font->face()->family);
  EXPECT_TRUE(fixed.font->face()->fixedPitch());
  // A type outside the table and the None type both give null instead of a fallback, so there is
  // nothing to release.
  EXPECT_FALSE(ct::CTFontCreateUIFontForLanguage(ct::CTFontUIFontType(99), 12, nullptr));
  EXPECT_FALSE(ct::CTFontCreateUIFontForLanguage(ct::kCTFontUIFontNone, 12, nullptr));
}

TEST(FontLookup, FamilyMembersAreOrderedByWeightWidthThenUprightFirst) {
  auto members = ct::FontCatalog::familyMembers("dejavu sans");
  // With fewer than two members the loop below would compare nothing and pass.
  ASSERT_GE(members.size(), 2u);
  for (size_t i = 1; i < members.size(); ++i) {
    SCOPED_TRACE(members[i]->postScriptName);
    const auto& a = *members[i - 1];
    const auto& b = *members[i];
    // Weight decides first, then width, then slant. Equal neighbours are accepted; at the same
    // weight and width the one order refused is an italic face before an upright one.
    EXPECT_TRUE(a.weight < b.weight ||
                (a.weight == b.weight && (a.width < b.width || (a.width == b.width && (!a.italic || b.italic)))));
  }
  EXPECT_TRUE(ct::FontCatalog::familyMembers("No Such Family").empty());
  auto families = ct::FontCatalog::familyNames();
  EXPECT_NE(std::find(families.begin(), families.end(), "Noteworthy"), families.end());
}

TEST(FontLookup, SubstitutesStayWhenTheResourcesFolderChangesAndTheCatalogIsRebuilt) {
  ASSERT_TRUE(ct::FontCatalog::faceNamed("Noteworthy-Bold"));
  // Stays in force to the end of the test, so the rebuild below happens under the changed folders
  // and the alias faces must still be found.
  testing_support::ScopedAppFolders elsewhere;
  // A file not seen before: registering it rebuilds the catalog.
  const std::string copy = elsewhere.data() + "/RebuildProbe.otf";
  testing_support::writeFile(
      copy, testing_support::readFile(testing_support::fixturesPath() + "/fonts/CardyHand-Regular.otf"));
  ASSERT_TRUE(ct::FontCatalog::registerFile(copy));
  const auto bold = ct::FontCatalog::faceNamed("Noteworthy-Bold");
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->family, "Noteworthy");
  const auto families = ct::FontCatalog::familyNames();
  EXPECT_NE(std::find(families.begin(), families.end(), "Noteworthy"), families.end());
}

TEST(FontSubstitutions, RowsNeedFiveFieldsAndAPlainFileName) {
  framework::SystemLog::Capture log;
  // The comment and the blank line are skipped silently. A-B and C are good rows, C with a
  // carriage return that must not end up in its index. The row with two fields and the one with a
  // path in its file field are dropped with a log line each: two rows, two lines.
  const auto rows = ct::parseFontSubstitutions(
      "# comment\n\nA-B\tA\tB\tA B\tfile.ttf\nC\tC\tRegular\tC\tset.ttc:2\r\nshort\trow\n"
      "D\tD\tRegular\tD\t../escape.ttf\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].postScriptName, "A-B");
  EXPECT_EQ(rows[0].file, "file.ttf");
  // A file name without a colon and number means face 0; set.ttc:2 is split into the file and
  // index 2.
  EXPECT_EQ(rows[0].index, 0);
  EXPECT_EQ(rows[1].file, "set.ttc");
  EXPECT_EQ(rows[1].index, 2);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(FontLookup, AvailableFontURLsNameEveryFaceAliasFacesIncluded) {
  cf::CFArrayRef urls = ct::CTFontManagerCopyAvailableFontURLs();
  std::vector<std::string> texts;
  for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(urls); ++i)
    texts.push_back(cf::CFURLGetString(cf::cf_cast<cf::URLObject>(cf::CFArrayGetValueAtIndex(urls, i)))->utf8());
  // The texts were copied out above, so the array and its URLs can go before the checks.
  cf::CFRelease(urls);
  EXPECT_EQ(texts.size(), ct::FontCatalog::faces().size());
  // Tests for an ending, because the folder in front depends on the machine. The size check comes
  // first: without it the unsigned subtraction would wrap for a text shorter than the ending.
  auto has = [&](const std::string& end) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0;
    });
  };
  // The path is the substitute's file and the fragment is the alias name, so faces that share a
  // file still have different URLs.
  EXPECT_TRUE(has("/fonts/ComicNeue-Light.otf#postscript-name=Noteworthy-Light"));
  EXPECT_TRUE(has("/DejaVuSans.ttf#postscript-name=DejaVuSans"));
  // Eight characters cover the scheme, an empty host and the first slash of an absolute path.
  for (const std::string& t : texts) EXPECT_EQ(t.compare(0, 8, "file:///"), 0) << t;
}
