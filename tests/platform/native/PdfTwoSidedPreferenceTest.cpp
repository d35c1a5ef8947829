// The two-sided preference added to a PDF: the file still opens with every
// page as it drew before, the preference names the setting asked for, and
// files it cannot take stay exactly as they were.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "platform/native/PdfTwoSidedPreference.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/TestSupport.h"

namespace {

// A PDF of two letter pages from Qt's writer, a red square on the first.
std::string writeTwoPages(const std::string& path) {
  {
    // The inner scope matters: the painter is destroyed before the writer, and both are done
    // before the file is read back.
    QPdfWriter writer(QString::fromStdString(path));
    // Parentheses and angle brackets delimit strings and dictionaries in PDF syntax, so this title
    // tests that the file is parsed and not just searched for such characters.
    writer.setTitle("Two (sides) <of> a card");
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 2), Qt::red);
    writer.newPage();
    // Another colour in the opposite corner makes the two pages differ, so swapped or repeated
    // pages would show in the comparison.
    painter.fillRect(QRect(writer.width() / 2, writer.height() / 2, writer.width() / 2, writer.height() / 2), Qt::blue);
  }
  return testing_support::readFile(path);
}

}  // namespace

TEST(PdfTwoSidedPreference, TheFileKeepsItsPagesAndAsksForTheSettingChosen) {
  const struct {
    const char* name;
    native::TwoSided setting;
  } cases[] = {{"DuplexFlipLongEdge", native::TwoSided::LongEdge},
               {"DuplexFlipShortEdge", native::TwoSided::ShortEdge},
               {"Simplex", native::TwoSided::Off}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    testing_support::TempDir folder;
    const std::string path = folder.file("card.pdf");
    const std::string before = writeTwoPages(path);
    // An empty answer means no preference, which proves that the one found later was added by the
    // call.
    ASSERT_EQ(native::twoSidedPreferenceOf(before), "");
    ASSERT_TRUE(native::addTwoSidedPreference(path, each.setting));
    const std::string after = testing_support::readFile(path);
    // The old bytes must remain an exact prefix, with everything new appended behind them.
    EXPECT_EQ(after.substr(0, before.size()), before) << "an update only adds";
    EXPECT_EQ(native::twoSidedPreferenceOf(after), each.name);
    ASSERT_EQ(pdf_raster::pageCount(after), 2);
    for (int page = 0; page < 2; ++page) {
      const pdf_raster::Page was = pdf_raster::render(before, 36, page);
      const pdf_raster::Page is = pdf_raster::render(after, 36, page);
      // Guards the comparison below: two failed renderings without pixels would also be equal.
      ASSERT_GT(is.width, 0);
      EXPECT_EQ(is.rgba, was.rgba) << "page " << page;
    }
  }
}

TEST(PdfTwoSidedPreference, FilesItCannotTakeStayAsTheyWere) {
  testing_support::TempDir folder;
  const std::string asked = folder.file("asked.pdf");
  writeTwoPages(asked);
  // This file now carries a preference and serves as the first refused case.
  ASSERT_TRUE(native::addTwoSidedPreference(asked, native::TwoSided::LongEdge));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a catalog that has its preferences", testing_support::readFile(asked)},
      {"no PDF", "GIF89a not a document at all"},
      {"a PDF cut before its trailer", testing_support::readFile(asked).substr(0, 400)},
      {"an empty file", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string path = folder.file("refused.pdf");
    testing_support::writeFile(path, each.bytes);
    // Asks for the short edge while the first case already holds the long edge, so an overwritten
    // preference would change the bytes.
    EXPECT_FALSE(native::addTwoSidedPreference(path, native::TwoSided::ShortEdge));
    EXPECT_EQ(testing_support::readFile(path), each.bytes);
  }
  // A missing file is reported as false too, not as an exception.
  EXPECT_FALSE(native::addTwoSidedPreference(folder.file("missing.pdf"), native::TwoSided::LongEdge));
}
