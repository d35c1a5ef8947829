// Every shape's localisable title with its English default.
#include <gtest/gtest.h>

#include <functional>

#include "elements/flexibleStar.h"
#include "elements/heartElement.h"
#include "elements/lineElement.h"
#include "elements/ovalPiece.h"
#include "elements/roundRectangleElement.h"
#include "elements/sealPiece.h"
#include "elements/squarePiece.h"
#include "elements/trianglePiece.h"

namespace {

// Builds a default shape of the kind and asks the instance for its title, so the virtual route can
// be compared with the static title function.
template <class Kind>
std::string titleOf() {
  Kind shape;
  return shape.elementTitle().toUTF8();
}

}  // namespace

TEST(shapeTitles, EachKindHasItsKeyAndEnglishDefault) {
  const struct {
    const char* key;
    const char* english;
    std::function<std::string(const std::string&)> title;
    std::function<std::string()> elementTitle;
  } kinds[] = {
      {"squarePiece.title", "Rectangle", pageLayout::squarePiece::title, titleOf<pageLayout::squarePiece>},
      {"ovalPiece.title", "Oval", pageLayout::ovalPiece::title, titleOf<pageLayout::ovalPiece>},
      {"trianglePiece.title", "Triangle", pageLayout::trianglePiece::title, titleOf<pageLayout::trianglePiece>},
      {"roundRectangleElement.title", "Round Rectangle", pageLayout::roundRectangleElement::title,
       titleOf<pageLayout::roundRectangleElement>},
      {"heartElement.title", "Heart", pageLayout::heartElement::title, titleOf<pageLayout::heartElement>},
      {"lineElement.title", "Line", pageLayout::lineElement::title, titleOf<pageLayout::lineElement>},
      {"sealPiece.title", "Seal Shape", pageLayout::sealPiece::title, titleOf<pageLayout::sealPiece>},
      {"flexibleStar.title", "\xE2\xAD\x90\xEF\xB8\x8F Star", pageLayout::flexibleStar::title,
       titleOf<pageLayout::flexibleStar>},
  };
  // The definitions are shared by the whole process, so entries left by another test would hide
  // the English defaults.
  framework::Localized::reset();
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.key);
    // This has to run before the define below: with no entry for "xx" the title falls back to
    // English, and afterwards the same call must return the new text.
    EXPECT_EQ(kind.title("xx"), kind.english);
    EXPECT_EQ(kind.elementTitle(), kind.title(""));
    framework::Localized::define("xx", kind.key, std::string("xx ") + kind.english);
    EXPECT_EQ(kind.title("xx"), std::string("xx ") + kind.english);
  }
  // Leaves no "xx" entries behind for tests that run later.
  framework::Localized::reset();
}
