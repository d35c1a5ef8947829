// Unpacking: the macOS tool's archives, hostile archives, replacing what is
// at the destination.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "ArchiveTestSupport.h"
#include "platform/archive/ZipExtractor.h"
#include "tests/support/TestSupport.h"

using namespace archive_test;

// The archive carries six entries, and four items come out: everything under "__MACOSX" and the
// "._info.plist" companion are left out. The folders pkg and pkg/Images have no entry of their
// own, so they exist only because the file names imply them.
TEST(ZipExtractor, MacStyleArchiveUnpacksIntoMissingDestination) {
  testing_support::TempDir tmp;
  const std::string cafe =
      "caf"
      "e\xCC\x81"
      ".jpg";  // decomposed, as macOS writes names
  ZipBuilder zip(tmp.file("mac.zip"));
  zip.folder("__MACOSX/")
      .folder("__MACOSX/pkg/")
      .file("__MACOSX/pkg/._info.plist", "resource fork")
      .file("pkg/info.plist", "<plist/>")
      .file("pkg/._info.plist", "apple double")
      .file("pkg/Images/" + cafe, "photo", 0100600);
  ASSERT_TRUE(zip.close());
  // The flags are cleared in the finished file, so this has to follow close(). The loop after it
  // proves the precondition: with a flag left on an entry, the test would no longer cover names
  // that arrive without the UTF-8 mark.
  clearUTF8Flags(tmp.file("mac.zip"));
  for (const RawEntry& e : rawEntries(tmp.file("mac.zip"))) EXPECT_FALSE(e.utf8Flag) << e.name;

  // Neither "new" nor "new/deeper" exists yet, so the extractor has to make both levels.
  std::string dest = tmp.file("new/deeper");
  archive::ArchiveResult result = archive::extractArchive(tmp.file("mac.zip"), dest);
  ASSERT_TRUE(result.ok()) << result.text();
  auto tree = snapshot(dest);
  // The four items are pkg, pkg/info.plist, pkg/Images and the photo. A fifth would mean that a
  // companion entry or a working folder stayed behind.
  EXPECT_EQ(tree.size(), 4u);
  EXPECT_EQ(tree["pkg/info.plist"], "f644:<plist/>");
  EXPECT_EQ(tree["pkg/Images/" + cafe], "f600:photo");
  // Only the type letter is compared for the two folders, as no entry states a mode for them. The
  // photo's entry mode 0100600, in contrast, must come back as f600.
  EXPECT_EQ(tree["pkg"].substr(0, 1), "d");
  EXPECT_EQ(tree["pkg/Images"].substr(0, 1), "d");
}

TEST(ZipExtractor, HostileArchivesAreRefusedWholesale) {
  testing_support::TempDir tmp;
  std::string sandbox = tmp.file("sandbox");
  std::string dest = sandbox + "/dest";
  makeFolder(sandbox);
  makeFolder(dest);
  makeFolder(dest + "/pkg");
  writeFile(dest + "/pkg/old.txt", "old");
  writeFile(dest + "/keep.txt", "keep");
  // The absolute name points into the sandbox, so even a run that wrongly honours it writes inside
  // the temporary folder, where the snapshot also sees it.
  const std::string absolute = sandbox + "/absolute-x";

  // One refused archive per row. `build` adds the entries before the archive is closed, `damage`
  // edits the closed file for states libzip does not write by itself (two equal names, a CRC that
  // does not match), and `reason` must occur in the error text.
  struct Row {
    const char* what;
    const char* reason;
    std::function<void(ZipBuilder&)> build;
    std::function<void(const std::string&)> damage = nullptr;
    // The limit counts unpacked bytes. The size limit row sets 1000 against 10000 equal
    // characters, which deflate to far less than the limit, so the file size of the archive says
    // nothing about it.
    uint64_t maximumBytes = archive::ExtractLimits().maximumBytes;
    // The implied folders row lowers this to 4. Its single entry pkg/a/b/c/d/f stands for five
    // folders and one file, six items in all.
    uint64_t maximumEntries = archive::ExtractLimits().maximumEntries;
  };
  std::vector<Row> rows = {
      {"parent", "../x: the name leads out of the destination", [](ZipBuilder& z) { z.file("../x", "x"); }},
      {"absolute", "the name is an absolute path", [&](ZipBuilder& z) { z.file(absolute, "x"); }},
      {"climbing", "pkg/../../x: the name leads out of the destination",
       [](ZipBuilder& z) { z.folder("pkg/").file("pkg/../../x", "x"); }},
      {"through link", "pkg/l/x: would be written through the symbolic link \"pkg/l\"",
       [](ZipBuilder& z) { z.folder("pkg/").link("pkg/l", "/").file("pkg/l/x", "x"); }},
      {"link out", "pkg/l: the link leads out of the destination",
       [](ZipBuilder& z) { z.folder("pkg/").file("pkg/a", "a").link("pkg/l", "../.."); }},
      {"duplicate", "pkg/dupA: would replace an item unpacked before",
       [](ZipBuilder& z) { z.file("pkg/dupA", "1").file("pkg/dupB", "2"); },
       [](const std::string& path) { patchBytes(path, "pkg/dupB", "pkg/dupA"); }},
      {"same path", "pkg/./a: would replace an item unpacked before",
       [](ZipBuilder& z) { z.file("pkg/a", "1").file("pkg/./a", "2"); }},
      {"file then folder", "pkg/a/: would replace an item unpacked before",
       [](ZipBuilder& z) { z.file("pkg/a", "1").folder("pkg/a/"); }},
      {"file then child", "pkg/a/b: would be written inside the file \"pkg/a\"",
       [](ZipBuilder& z) { z.file("pkg/a", "1").file("pkg/a/b", "2"); }},
      {"size limit", "pkg/big: the archive unpacks to more than 1000 bytes",
       [](ZipBuilder& z) { z.file("pkg/big", std::string(10000, 'z')); }, nullptr, 1000},
      {"deep", "the name nests deeper than 256 folders",
       [](ZipBuilder& z) {
         // The name gets 301 components, "pkg" and 300 times "d", which is past the 256 allowed.
         std::string name = "pkg";
         for (int i = 0; i < 300; ++i) name += "/d";
         z.file(name, "x");
       }},
      {"bad CRC", "pkg/c: CRC error", [](ZipBuilder& z) { z.file("pkg/c", "hello crc world", 0100644, true); },
       [](const std::string& path) { patchBytes(path, "hello crc world", "hello CRC world"); }},
      // Folders a name implies count as items, and each has its whole path:
      // a small archive of deep names must not plan millions of them.
      {"implied folders", "the archive: unpacks to more than 4 files and folders",
       [](ZipBuilder& z) { z.file("pkg/a/b/c/d/f", "x"); }, nullptr, archive::ExtractLimits().maximumBytes, 4},
      {"deep names", "the archive: holds names of more than 4194304 bytes in all",
       [](ZipBuilder& z) {
         // Each name has 251 components, so it stays below the depth limit of 256. The names alone
         // take about 50 KB, but the path of every implied folder counts too: some 63,000 bytes
         // per name, about 6.3 million for the hundred, which exceeds 4194304.
         for (int i = 0; i < 100; ++i) {
           std::string name = "t" + std::to_string(i);
           for (int k = 0; k < 250; ++k) name += "/a";
           z.file(name, "x");
         }
       }},
  };
  // The snapshot covers the sandbox and not just `dest`, so a file written one level up shows as
  // well. It is taken once because every row must leave the tree as it was, which lets all rows
  // share one destination.
  const auto before = snapshot(sandbox);
  for (const Row& row : rows) {
    std::string path = tmp.file(std::string(row.what) + ".zip");
    {
      ZipBuilder zip(path);
      row.build(zip);
      ASSERT_TRUE(zip.close()) << row.what;
    }
    if (row.damage) row.damage(path);
    archive::ExtractLimits limits;
    limits.maximumBytes = row.maximumBytes;
    limits.maximumEntries = row.maximumEntries;
    archive::ArchiveResult result = archive::extractArchive(path, dest, limits);
    EXPECT_FALSE(result.ok()) << row.what;
    // Matching the reason keeps a row from passing because some other rule refused its archive
    // first.
    EXPECT_NE(result.text().find(row.reason), std::string::npos) << row.what << ": " << result.text();
    // pkg/old.txt must still be there: a refusal found at a late entry may not have replaced the
    // old pkg already.
    EXPECT_EQ(snapshot(sandbox), before) << row.what << ": " << result.text();
    EXPECT_NE(::access(absolute.c_str(), F_OK), 0) << row.what;
  }
}

// The name pkg is taken by a link to a folder outside the destination. Unpacking has to put a real
// folder in the link's place and leave the folder it points to alone.
TEST(ZipExtractor, ReplacesALinkAtTheTopLevelNameWithoutFollowingIt) {
  testing_support::TempDir tmp;
  makeFolder(tmp.file("victim"));
  writeFile(tmp.file("victim/keep.txt"), "keep");
  makeFolder(tmp.file("dest"));
  makeLink(tmp.file("victim"), tmp.file("dest/pkg"));
  makeFolder(tmp.file("dest/other"));
  writeFile(tmp.file("dest/other/old.txt"), "old");
  {
    ZipBuilder zip(tmp.file("card.zip"));
    zip.folder("pkg/").file("pkg/new.txt", "new").folder("other/").file("other/fresh.txt", "fresh");
    ASSERT_TRUE(zip.close());
  }
  archive::ArchiveResult result = archive::extractArchive(tmp.file("card.zip"), tmp.file("dest"));
  ASSERT_TRUE(result.ok()) << result.text();
  // Writing through the link would add new.txt here, and emptying the link's target would remove
  // keep.txt.
  EXPECT_EQ(snapshot(tmp.file("victim")), (std::map<std::string, std::string>{{"keep.txt", "f644:keep"}}));
  auto tree = snapshot(tmp.file("dest"));
  // The four are pkg, pkg/new.txt, other and other/fresh.txt, so other/old.txt is gone.
  EXPECT_EQ(tree.size(), 4u);
  EXPECT_EQ(tree["pkg/new.txt"], "f644:new");
  EXPECT_EQ(tree["other/fresh.txt"], "f644:fresh");  // a same-named folder is replaced, not merged
}
