/*
 * Checks the making of nested folders, the flushing of a folder and the naming of temporary
 * siblings. The folder calls report failure through their return value, with errno giving the
 * reason. Temporary names are built by temporarySiblingPattern and taken apart by
 * temporarySiblingOf, so the rules of the two have to change together.
 */
#include "platform/framework/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/AtomicFile.h"
#include "tests/support/TestSupport.h"

namespace {

mode_t modeOf(const std::string& path) {
  struct stat info {};
  // The type bits are kept because S_ISDIR needs them; 0 stands for a failed stat and is no
  // folder.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

}  // namespace

TEST(Folders, MakesTheFolderWithEveryMissingParent) {
  testing_support::TempDir root;
  const std::string deep = root.file("a/b/c");
  ASSERT_TRUE(framework::makeFolderWithParents(deep, 0700));
  EXPECT_TRUE(S_ISDIR(modeOf(deep)));
  EXPECT_EQ(modeOf(root.file("a")) & 0777, 0700u);
  EXPECT_TRUE(framework::makeFolderWithParents(deep, 0700)) << "a folder already there counts";
  std::ofstream(root.file("file")) << "x";
  // Cleared first, so the ENOTDIR below cannot be left over from an earlier call.
  errno = 0;
  EXPECT_FALSE(framework::makeFolderWithParents(root.file("file"), 0700));
  EXPECT_EQ(errno, ENOTDIR);
  EXPECT_FALSE(framework::makeFolderWithParents(root.file("file/below"), 0700));
  EXPECT_TRUE(framework::flushFolder(root.path()));
  EXPECT_FALSE(framework::flushFolder(root.file("file")));
}

TEST(Folders, TemporarySiblingNamesAreMadeAndReadByOneRule) {
  const std::string longName(300, 'a');
  // 239 ASCII bytes then "é": the cut falls inside the two-byte character.
  const std::string splitName = std::string(239, 'b') + "\xC3\xA9" + "tail";
  struct Case {
    const char* name;
    std::string item;
    std::string pattern;
  };
  // At the limit a name takes 1 + 240 + 7 = 248 bytes, within the 255 checked below. In the last
  // row byte 240 would be the C3 of "é" without its A9, so the cut moves back to 239.
  const std::vector<Case> cases = {
      {"a plain name", "card.cardsU", ".card.cardsU.XXXXXX"},
      {"a hidden name", ".hidden", "..hidden.XXXXXX"},
      {"a name past 240 bytes is cut", longName, "." + std::string(240, 'a') + ".XXXXXX"},
      {"the cut never splits a character", splitName, "." + std::string(239, 'b') + ".XXXXXX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pattern = framework::temporarySiblingPattern(c.item);
    EXPECT_EQ(pattern, c.pattern);
    EXPECT_LE(pattern.size(), 255u);
    // Eight bytes go: the leading dot and the seven of ".XXXXXX". From the 19 of
    // ".card.cardsU.XXXXXX" the 11 of "card.cardsU" remain. A name that was cut comes back in its
    // cut form.
    EXPECT_EQ(framework::temporarySiblingOf(pattern), c.pattern.substr(1, c.pattern.size() - 8));
  }
  EXPECT_EQ(framework::temporarySiblingOf("..card.Ab12Cd.Ef34Gh"), ".card.Ab12Cd") << "nested, one level";
  EXPECT_EQ(framework::temporarySiblingOf("card.Ab12Cd"), "") << "not hidden";
  EXPECT_EQ(framework::temporarySiblingOf(".card.Ab12"), "") << "a random part too short";
  EXPECT_EQ(framework::temporarySiblingOf(".Ab12Cd"), "") << "nothing before the random part";
}
