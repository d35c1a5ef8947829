/*
 * Splits paths at the last dot of their last component and tells whether a text can serve as the
 * name of one entry in a folder. The functions work on the text alone, so none of the paths here
 * has to exist.
 */
#include "platform/framework/PathNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PathNames, TheExtensionIsWhatFollowsTheLastDotOfTheLastComponent) {
  struct Case {
    const char* path;
    const char* extension;
    const char* without;
  };
  const std::vector<Case> cases = {
      {"card.cardsU", "cardsU", "card"},
      {"a.b.c", "c", "a.b"},
      {".hidden", "hidden", ""},  // a leading "." starts an extension, as stored names expect
      {"dir.d/file", "", "dir.d/file"},
      {"dir.d/file.png", "png", "dir.d/file"},
      {"/folder/.hidden", "hidden", "/folder/"},
      {"name.", "", "name"},
      {"name", "", "name"},
      {"", "", ""},
      {"\xC3\xA9t\xC3\xA9.jp2", "jp2", "\xC3\xA9t\xC3\xA9"},  // été.jp2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(framework::pathExtension(c.path), c.extension);
    EXPECT_EQ(framework::pathWithoutExtension(c.path), c.without);
  }
  // A dot in a folder's name does not count. For "name." the extension is empty too, and only the
  // position, 4, tells it from a path without a dot.
  EXPECT_EQ(framework::extensionDot("dir.d/file"), std::string::npos);
  EXPECT_EQ(framework::extensionDot("name."), 4u);
}

TEST(PathNames, ASingleNameStaysInsideItsFolder) {
  struct Case {
    const char* name;
    // A std::string, unlike the C strings used above, because the last case has a NUL inside and
    // needs its length given.
    std::string text;
    bool single;
  };
  // The slash, the NUL, the empty text and the two dot names are refused. A backslash is an
  // ordinary character in a name here.
  const std::vector<Case> cases = {
      {"a plain name", "card.cardsU", true},
      {"a hidden name", ".hidden", true},
      {"dots inside", "a..b", true},
      {"a backslash", "a\\b", true},
      {"a tab", "a\tb", true},
      {"empty", "", false},
      {"the folder itself", ".", false},
      {"the folder above", "..", false},
      {"a slash", "a/b", false},
      {"a trailing slash", "a/", false},
      {"a NUL", std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::isSingleName(c.text), c.single);
  }
}
