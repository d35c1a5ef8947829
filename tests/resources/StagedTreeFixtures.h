#pragma once
// Fixtures of the staged-resources tests: the staged tree as the program
// reads it (the test entry points MERROWICK_RESOURCES at it), a data folder
// of the test's own, the card faces registered and the occasion themes,
// image library and style library loaded.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/cocoa/NSFontManager.h"
#include "elements/elementKinds.h"
#include "graphics/printErrorMessages.h"
#include "images/imageKinds.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "library/stylesManagement.h"
#include "model/jollipostTheme.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Resources.h"
#include "tests/support/TestSupport.h"

namespace staged_fixtures {

inline std::string staged(const std::string& relative) { return framework::resourcesPath() + "/" + relative; }

inline QImage pixelsOf(const CoreGraphics::imagePtr& image) {
  return coregraphics::CGImageGetQImage(image->imageRef()).convertToFormat(QImage::Format_RGBA8888);
}

// The theme identifiers the styles must cover, by title.
struct requiredTheme {
  const char* title;
  const char* id;
};
inline const std::vector<requiredTheme>& requiredStyleThemes() {
  static const std::vector<requiredTheme> themes = {
      {"Birthday", "8C3F1B12-482F-452C-9950-0F5216315078"},
      {"Wedding", "6633E634-9CCE-4D77-9955-86627A15F8BF"},
      {"Thank You", "84985DD6-CCAF-4DA5-8A3E-1629DA802B3A"},
      {"Holiday Season", "5E60DA85-86B4-49EC-B654-0CE2B5399823"},
      {"New Born Baby", "8EB3D73F-707C-46FE-91A2-CC1D3456E550"},
      {"Thinking of You", "E0999607-2E9D-4FAC-A556-8C745BBAECFB"},
      {"Invitation", "1D77FB4B-B444-4787-B585-332FFB5F66B7"},
      {"Valentine's", "9F67E6D2-E11A-4E55-AA0C-55C5AD4B1879"},
      {"Congratulations", "80DD9E55-C424-4F43-B2ED-0FC3CB1A1BFE"},
  };
  return themes;
}
// One row of the committed clip-art table.
struct clipArtEntry {
  std::string theme, svg, slug, caption, kind;
  std::string svgPath() const { return "/usr/share/openclipart/svg/" + svg; }
};
// The rows of the table in the source tree; a row without its five fields
// fails the test.
inline std::vector<clipArtEntry> clipArtTable(const std::string& sourceTree) {
  std::ifstream in(sourceTree + "/tools/resourcegen/clipart.tsv");
  std::vector<clipArtEntry> rows;
  for (std::string row; std::getline(in, row);) {
    if (row.empty() || row[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(row);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    EXPECT_EQ(fields.size(), 5u) << row;
    if (fields.size() == 5) rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
  EXPECT_FALSE(rows.empty());
  return rows;
}

inline const char* const kBlankMessageID = "2239E7F1-BF96-4AA5-AE67-AFB691D08C1F";
inline const char* const kOtherID = "08149F30-122F-4815-9F5D-AADD8C0F2EF7";

class stagedTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pageLayout::registerElementKinds();
    pageLayout::registerImageKinds();
    ASSERT_TRUE(NSFontManager().registerFontsInFolder(framework::FolderItem::create(staged("fonts")),
                                                      NSFontManager::scopeProcess));
    stylesManagement::resetForTests();
    imageManagement::resetForTests();
    jollipostTheme::item.clear();
    jollipostTheme::makeThemeList();
    printErrorMessages::clearMessages();
    imageManagement::init();
    stylesManagement::init();
    ASSERT_FALSE(printErrorMessages::hasMessages()) << printErrorMessages::report();
  }
  void TearDown() override {
    stylesManagement::resetForTests();
    imageManagement::resetForTests();
    jollipostTheme::item.clear();
  }

 private:
  testing_support::TempDir data_;
  testing_support::ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.path().c_str()};
};

}  // namespace staged_fixtures
