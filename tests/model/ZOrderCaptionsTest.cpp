// The stacking-order captions are looked up under their qualified names.
#include <gtest/gtest.h>

#include <string>

#include "model/zOrderCaptions.h"

TEST(zOrderCaptions, EachIsLookedUpUnderItsQualifiedNameWithTheEnglishDefault) {
  // The names are matched as spelled, including the capital C that only the first one has.
  const struct {
    std::string (*caption)(const std::string&);
    const char* qualifiedName;
    const char* english;
  } cases[] = {
      {pageLayout::kCaptionMoveBackwards, "pageLayout.kCaptionMoveBackwards", "Send Backwards"},
      {pageLayout::kcaptionMoveToBack, "pageLayout.kcaptionMoveToBack", "Send to Back"},
      {pageLayout::kcaptionMoveForwards, "pageLayout.kcaptionMoveForwards", "Send Forwards"},
      {pageLayout::kcaptionMoveToFront, "pageLayout.kcaptionMoveToFront", "Send to Front"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qualifiedName);
    EXPECT_EQ(c.caption("en"), c.english);
    // Defining a text under the expected name proves the key: a caption that looked up another
    // name would still return its English default.
    framework::Localized::define("xx", c.qualifiedName, std::string("xx ") + c.english);
    EXPECT_EQ(c.caption("xx"), std::string("xx ") + c.english);
  }
  // The definitions are global, so they are removed to keep them out of later tests.
  framework::Localized::reset();
}
