// The top-level item card import takes from an archive's listing.
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "platform/archive/ZipExtractor.h"
#include "platform/archive/ZipListing.h"
#include "platform/archive/ZipWriter.h"
#include "tests/support/TestSupport.h"

using namespace archive_test;

// Each case gives the entry names in archive order and the item expected from them. An empty item
// means refusal, as for absolute names, names that climb with "..", and listings that hold nothing
// but macOS companion entries. With two candidates, pkg and other, the first one wins.
TEST(ZipListing, TopLevelItemOfListings) {
  struct Case {
    std::vector<std::string> names;
    std::string item;
  } cases[] = {
      {{"My Card.mwcard/", "My Card.mwcard/info.plist"}, "My Card.mwcard"},
      {{"__MACOSX/", "__MACOSX/._pkg", "._pkg", "pkg/info.plist", "other/x"}, "pkg"},
      {{"/etc/passwd"}, ""},
      {{"../pkg/x"}, ""},
      {{"./x"}, "x"},
      {{"./Pkg.cardsU/a/x"}, "Pkg.cardsU"},
      {{"././Pkg.cardsU/"}, "Pkg.cardsU"},
      {{"./"}, ""},
      {{"./../x"}, ""},
      {{".."}, ""},
      {{"__MACOSX/pkg/._x"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, since the check below ties it to the outcome: a reason is
    // given exactly when no item is found.
    std::string why;
    EXPECT_EQ(archive::topLevelItemOf(c.names, why), c.item) << (c.names.empty() ? "" : c.names[0]);
    EXPECT_EQ(why.empty(), !c.item.empty());
  }
}

TEST(ZipListing, ListsAnArchiveInOrder) {
  testing_support::TempDir tmp;
  makeFolder(tmp.file("pkg"));
  // b is written before a, yet the listing must give a first: the order comes from sorting and not
  // from creation.
  writeFile(tmp.file("pkg/b"), "b");
  writeFile(tmp.file("pkg/a"), "a");
  ASSERT_TRUE(archive::createArchive(tmp.file("pkg"), tmp.file("pkg.zip")).ok());
  std::vector<std::string> names;
  ASSERT_TRUE(archive::listEntries(tmp.file("pkg.zip"), names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"pkg/", "pkg/a", "pkg/b"}));
  archive::ArchiveResult result;
  EXPECT_EQ(archive::topLevelItem(tmp.file("pkg.zip"), result), "pkg");

  writeFile(tmp.file("not.zip"), "no archive");
  // `result` still holds the success of the call above, so this call has to overwrite it with the
  // failure.
  EXPECT_EQ(archive::topLevelItem(tmp.file("not.zip"), result), "");
  EXPECT_FALSE(result.ok());
}

// An archive whose names start with "./" lists the item it unpacks to.
TEST(ZipListing, LeadingDotComponentListsAndUnpacksAlike) {
  // Both sides must drop the leading "./" in the same way. If the listing said Pkg.cardsU and the
  // extractor placed the files elsewhere, a caller that looks for the listed item in the
  // destination would miss it.
  testing_support::TempDir tmp;
  ZipBuilder zip(tmp.file("dot.zip"));
  zip.folder("./Pkg.cardsU/").file("./Pkg.cardsU/a/x", "x");
  ASSERT_TRUE(zip.close());
  archive::ArchiveResult listing;
  EXPECT_EQ(archive::topLevelItem(tmp.file("dot.zip"), listing), "Pkg.cardsU") << listing.text();
  makeFolder(tmp.file("dest"));
  archive::ArchiveResult result = archive::extractArchive(tmp.file("dot.zip"), tmp.file("dest"));
  ASSERT_TRUE(result.ok()) << result.text();
  EXPECT_EQ(readFile(tmp.file("dest/Pkg.cardsU/a/x")), "x");
}
