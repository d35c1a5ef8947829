// Making archives: the card package round trip and the export edge cases.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <random>

#include "ArchiveTestSupport.h"
#include "platform/archive/ZipExtractor.h"
#include "platform/archive/ZipListing.h"
#include "platform/archive/ZipWriter.h"
#include "platform/framework/SystemLog.h"
#include "tests/support/TestSupport.h"

using namespace archive_test;

namespace {

// Quotes, a dollar sign and a run of three spaces would change if the name ever passed through a
// shell unquoted. The two bytes of "é" make the name non-ASCII, which the UTF-8 flag check relies
// on.
const std::string kPackage = "Card \"one\" $HOME   \xC3\xA9.mwcard";

// A card package: nested folders, an empty folder, awkward names, a
// full-path Quick Look link and a relative one.
std::string makePackage(const std::string& root) {
  std::string pkg = root + "/" + kPackage;
  makeFolder(pkg, 0755);
  writeFile(pkg + "/info.plist", "<plist version=\"1.0\"/>");
  makeFolder(pkg + "/Images", 0750);
  // The length 11 is given because the bytes contain NULs: two lead bytes, two NULs, the six
  // letters of "binary" and a final NUL. Without it the string would end after the second byte.
  writeFile(pkg + "/Images/photo 'x' 1.jpg", std::string("\xFF\xD8\0\0binary\0", 11), 0600);
  makeFolder(pkg + "/Images/Nested");
  writeFile(pkg + "/Images/Nested/deep $PATH.txt", "#!/bin/sh\n", 0755);
  makeFolder(pkg + "/Empty   Folder", 0700);
  makeFolder(pkg + "/Previews");
  writeFile(pkg + "/Previews/preview.jpg", "jpeg bytes");
  makeFolder(pkg + "/QuickLook");
  // This target is the full path of the source package, so an unpacked copy would still point back
  // to the original. The relative link below stays valid wherever the package goes.
  makeLink(pkg + "/Previews/preview.jpg", pkg + "/QuickLook/Thumbnail.jpg");
  makeLink("../Previews/preview.jpg", pkg + "/QuickLook/Preview.jpg");
  return pkg;
}

}  // namespace

TEST(ZipWriter, PackageRoundTripKeepsTreeBytesAndModes) {
  testing_support::TempDir tmp;
  std::string pkg = makePackage(tmp.path());
  makeFolder(tmp.file("out $dir"));
  // The archive lies outside the package, so it cannot become part of the tree being packed.
  std::string zip = tmp.file("out $dir/Card \"one\".zip");

  archive::ArchiveResult made = archive::createArchive(pkg, zip);
  ASSERT_TRUE(made.ok()) << made.text();
  EXPECT_EQ(made.text(), "");

  // The expected list fixes the order too: each folder comes before its contents, and names sort
  // by byte value, which puts info.plist after all the capitalised folders.
  std::vector<RawEntry> entries = rawEntries(zip);
  std::vector<std::string> names;
  for (const RawEntry& e : entries) names.push_back(e.name);
  const std::string p = kPackage + "/";
  EXPECT_EQ(names,
            (std::vector<std::string>{p, p + "Empty   Folder/", p + "Images/", p + "Images/Nested/",
                                      p + "Images/Nested/deep $PATH.txt", p + "Images/photo 'x' 1.jpg", p + "Previews/",
                                      p + "Previews/preview.jpg", p + "QuickLook/", p + "QuickLook/Preview.jpg",
                                      p + "QuickLook/Thumbnail.jpg", p + "info.plist"}));
  for (const RawEntry& e : entries) {
    // The two links are the only entries below QuickLook/. The folder's own entry also contains
    // that text, and its trailing slash rules it out.
    bool isLink = e.name.find("QuickLook/") != std::string::npos && e.name.back() != '/';
    EXPECT_EQ((e.unixMode & S_IFMT) == S_IFLNK, isLink) << e.name;
    EXPECT_EQ((e.unixMode & S_IFMT) == S_IFDIR, e.name.back() == '/') << e.name;
    EXPECT_TRUE(e.utf8Flag) << e.name;  // every name holds the "é" of the package
  }

  // The capture has to exist before unpacking starts, because the skipped link is reported during
  // that call.
  framework::SystemLog::Capture log;
  std::string dest = tmp.file("unpacked");
  archive::ArchiveResult unpacked = archive::extractArchive(zip, dest);
  ASSERT_TRUE(unpacked.ok()) << unpacked.text();

  auto expected = snapshot(pkg);
  // The archive does hold this link, as the name list above shows. The extractor leaves it out and
  // logs it, and the call still succeeds.
  expected.erase("QuickLook/Thumbnail.jpg");  // the full-path link is left out
  EXPECT_EQ(snapshot(dest + "/" + kPackage), expected);
  EXPECT_EQ(snapshot(dest).size(), expected.size() + 1);  // the package folder, no private folder left
  // Reading through the relative link shows that it resolves inside the unpacked copy.
  EXPECT_EQ(readFile(dest + "/" + kPackage + "/QuickLook/Preview.jpg"), "jpeg bytes");
  EXPECT_TRUE(log.contains("archive::extractArchive skipped the link " + kPackage + "/QuickLook/Thumbnail.jpg"));
}

// The entry name starts at the file itself, without "folder/", and the mode carries both the
// regular file type and the permission bits 0640.
TEST(ZipWriter, SingleFileIsArchivedWithoutParent) {
  testing_support::TempDir tmp;
  makeFolder(tmp.file("folder"));
  writeFile(tmp.file("folder/note \xC3\xA9.txt"), "text", 0640);
  ASSERT_TRUE(archive::createArchive(tmp.file("folder/note \xC3\xA9.txt"), tmp.file("note.zip")).ok());
  std::vector<RawEntry> entries = rawEntries(tmp.file("note.zip"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "note \xC3\xA9.txt");
  EXPECT_EQ(entries[0].unixMode, uint32_t(S_IFREG | 0640));
}

TEST(ZipWriter, MissingSourceGivesFalseAndAMessage) {
  testing_support::TempDir tmp;
  archive::ArchiveResult result = archive::createArchive(tmp.file("gone"), tmp.file("out.zip"));
  EXPECT_FALSE(result.ok());
  // The message is the path followed by the system's text for the error.
  EXPECT_EQ(result.text(), tmp.file("gone") + ": No such file or directory");
  // An empty folder shows that neither out.zip nor a temporary file was created.
  EXPECT_TRUE(snapshot(tmp.path()).empty());
}

TEST(ZipWriter, FailedWriteLeavesTheOldArchive) {
  testing_support::TempDir tmp;
  writeFile(tmp.file("small.txt"), "small");
  makeFolder(tmp.file("out"));
  std::string zip = tmp.file("out/card.zip");
  ASSERT_TRUE(archive::createArchive(tmp.file("small.txt"), zip).ok());
  std::string old = readFile(zip);

  makeFolder(tmp.file("big"));
  // Noise hardly compresses, so 1 MiB of it is sure to pass the 64 KiB limit below, where
  // repetitive data might shrink to fit. The fixed seed gives the same bytes on each run.
  std::mt19937 random(7);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = char(random());
  writeFile(tmp.file("big/noise.bin"), noise);

  // The archive cannot grow past 64 KiB in the child (root ignores modes).
  int code = testing_support::runInChild([&] {
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that createArchive can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Both the soft and the hard limit are lowered, and an unprivileged process cannot raise a
    // hard limit again. In a child process this leaves the test runner's own limits alone.
    struct rlimit limit = {64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    archive::ArchiveResult result = archive::createArchive(tmp.file("big"), zip);
    // The exit code is 0 only when the call failed and also gave a message.
    return result.ok() || result.text().empty() ? 1 : 0;
  });
  EXPECT_EQ(code, 0);
  // The old archive must be unchanged byte for byte, so a failed write may not have touched it in
  // place.
  EXPECT_EQ(readFile(zip), old);
  EXPECT_EQ(snapshot(tmp.file("out")).size(), 1u);  // no temporary file left
}
