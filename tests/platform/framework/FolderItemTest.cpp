/*
 * Runs FolderItem against real files: conversion between paths and file URLs, names and parents,
 * links, listing, creation, removal, copying and moving. The copy and move tests share one sample
 * tree, built by writeTree and checked by expectTreeCopied, so a change to one helper needs the
 * same change in the other. Errors that are hard to provoke, such as a move across file systems,
 * come from a fault hook that is static on FolderItem and therefore has to be cleared when a test
 * ends. After a copy or move, the folder listings show whether a temporary item was left behind.
 */
#include "platform/framework/FolderItem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/TreeRemoval.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;
using framework::FolderItemPtr;

namespace {

// The single byte matters: CreateAndRemove expects a length of 1.
void writeFile(const std::string& path) { std::ofstream(path) << "x"; }

}  // namespace

TEST(FolderItem, URLTextIsPercentEncodedUTF8) {
  struct Case {
    const char* path;
    const char* url;
  };
  // Slashes stay as separators, while a literal percent sign becomes %25, so "100%" turns into
  // "100%25" and reads back unchanged. Characters outside ASCII are encoded byte by byte: é is C3
  // A9 and gives %C3%A9.
  const std::vector<Case> cases = {
      {"/tmp/My Cards/a b.cards", "file:///tmp/My%20Cards/a%20b.cards"},
      {"/tmp/#1 card", "file:///tmp/%231%20card"},
      {"/tmp/\xC3\xA9t\xC3\xA9.png", "file:///tmp/%C3%A9t%C3%A9.png"},  // été.png
      {"/tmp/100%?&'x", "file:///tmp/100%25%3F%26%27x"},
      {"/tmp/a-b_c.d~e", "file:///tmp/a-b_c.d~e"},
      {"/", "file:///"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderItem(c.path).urlPath(), c.url) << c.path;
    auto back = FolderItem::fromURL(c.url);
    ASSERT_TRUE(back) << c.url;
    EXPECT_EQ(back->nativePath(), c.path);
  }
}

TEST(FolderItem, FolderURLsEndWithASlash) {
  testing_support::TempDir dir;
  FolderItem folder(dir.file("Card Folder #2"));
  folder.createAsFolder();
  ASSERT_EQ(folder.urlPath().back(), '/');
  // Reading the URL back has to drop the final slash again, and the '#' must have been encoded, or
  // the path would end at "Card Folder ".
  auto back = FolderItem::fromURL(folder.urlPath());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->nativePath(), folder.nativePath());
}

TEST(FolderItem, FromURLTakesOnlyLocalFileURLs) {
  struct Case {
    const char* url;
    const char* path;  // nullptr: no item
  };
  // The scheme is matched without regard to case, the host may be empty or localhost, and query
  // and fragment are cut off. Incomplete or non-hex escapes give no item, and neither does %00,
  // since a zero byte would end the path early in system calls.
  const std::vector<Case> cases = {
      {"FILE:///tmp/x", "/tmp/x"},
      {"file://localhost/tmp/x", "/tmp/x"},
      {"file:///tmp/x%20y?query#fragment", "/tmp/x y"},
      {"http://example.com/x", nullptr},
      {"file://otherhost/tmp/x", nullptr},
      {"file:///tmp/%2", nullptr},
      {"file:///tmp/%zz", nullptr},
      {"file:///tmp/a%00b", nullptr},
      {"/tmp/x", nullptr},
  };
  for (const Case& c : cases) {
    auto item = FolderItem::fromURL(c.url);
    if (!c.path) {
      EXPECT_FALSE(item) << c.url;
    } else {
      // The "(none)" text turns a missing item into an ordinary mismatch instead of a null
      // dereference.
      EXPECT_EQ(item ? item->nativePath() : "(none)", c.path) << c.url;
    }
  }
}

TEST(FolderItem, PathsAndNames) {
  // The doubled and the trailing slash must both go, or name() and parent() would have an empty
  // last part to deal with.
  FolderItem item("/tmp//cards/");
  EXPECT_EQ(item.nativePath(), "/tmp/cards");
  EXPECT_EQ(item.name(), "cards");
  EXPECT_EQ(item.parent()->nativePath(), "/tmp");
  EXPECT_EQ(item.child("a.png")->nativePath(), "/tmp/cards/a.png");
  EXPECT_EQ(FolderItem("/tmp").parent()->nativePath(), "/");
  EXPECT_EQ(FolderItem("/").displayName(), "/");
  EXPECT_FALSE(FolderItem("/").parent());
  EXPECT_EQ(FolderItem("/").child("etc")->nativePath(), "/etc");
  EXPECT_EQ(FolderItem("relative/x").nativePath().front(), '/');
  // A child is one plain name: "a/b" would reach two levels down, ".." would leave the folder, and
  // "" or "." would name the folder itself.
  for (const char* bad : {"", ".", "..", "a/b"}) {
    EXPECT_THROW(item.child(bad), framework::InvalidArgumentException) << bad;
  }
}

TEST(FolderItem, LinksReportAsLinks) {
  testing_support::TempDir dir;
  FolderItem folder(dir.file("folder"));
  folder.createAsFolder();
  writeFile(dir.file("folder/inside"));
  ASSERT_EQ(symlink(folder.nativePath().c_str(), dir.file("to folder").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("missing").c_str(), dir.file("dangling").c_str()), 0);

  FolderItem toFolder(dir.file("to folder"));
  EXPECT_TRUE(toFolder.isAlias());
  EXPECT_TRUE(toFolder.isFolder());
  // Counting goes through the link: the 1 is the file "inside" of the real folder.
  EXPECT_EQ(toFolder.count(), 1);
  FolderItem dangling(dir.file("dangling"));
  EXPECT_TRUE(dangling.isAlias());
  // The link itself counts as existing even though its target does not, whereas isFolder asks
  // about the target and so answers false.
  EXPECT_TRUE(dangling.exists());
  EXPECT_FALSE(dangling.isFolder());
  EXPECT_FALSE(folder.isAlias());

  toFolder.remove();  // removes the link, not the folder it points at
  EXPECT_FALSE(toFolder.exists());
  EXPECT_TRUE(FolderItem(dir.file("folder/inside")).exists());
}

TEST(FolderItem, ChildrenInByteOrderOfTheirNames) {
  testing_support::TempDir dir;
  for (const char* name : {"b", "\xC3\xA4", "B", "a", ".hidden"}) writeFile(dir.file(name));
  FolderItem(dir.file("c")).createAsFolder();
  std::vector<std::string> names;
  for (const auto& child : FolderItem(dir.path()).children()) names.push_back(child->name());
  // The order is that of unsigned bytes: '.' is 2E, 'B' 42, 'a' 61 and "ä" starts with C3. A
  // locale's order would put "a" next to "B" and "ä" next to "a".
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "B", "a", "b", "c", "\xC3\xA4"}));
  // A plain file and a missing path both list as empty rather than raising.
  EXPECT_TRUE(FolderItem(dir.file("a")).children().empty());
  EXPECT_TRUE(FolderItem(dir.file("none")).children().empty());
}

TEST(FolderItem, CreateAndRemove) {
  testing_support::TempDir dir;
  FolderItem folder(dir.file("new"));
  EXPECT_FALSE(folder.exists());
  folder.createAsFolder();
  EXPECT_TRUE(folder.isFolder());
  EXPECT_NO_THROW(folder.createAsFolder());  // already there
  writeFile(dir.file("new/file"));
  EXPECT_EQ(FolderItem(dir.file("new/file")).length(), 1);
  EXPECT_GT(FolderItem(dir.file("new/file")).modificationUnixSeconds(), 0);
  EXPECT_THROW(folder.remove(), framework::IOException);  // not empty
  // A name held by a file is an error, unlike the folder already there above. The next case shows
  // that missing parents are not made.
  EXPECT_THROW(FolderItem(dir.file("new/file")).createAsFolder(), framework::IOException);
  EXPECT_THROW(FolderItem(dir.file("no/parent")).createAsFolder(), framework::IOException);
  FolderItem(dir.file("new/file")).remove();
  folder.remove();
  EXPECT_FALSE(folder.exists());
  EXPECT_THROW(folder.remove(), framework::IOException);
}

namespace {

// Resets the injected step faults at the end of a test.
struct ScopedStepFault {
  // The fault receives the name of a step and returns the errno that step shall fail with, or 0 to
  // let it run.
  explicit ScopedStepFault(FolderItem::StepFault fault) { FolderItem::setStepFault(std::move(fault)); }
  // As a destructor this also runs when an ASSERT leaves the test early. It clears the hook
  // instead of restoring an earlier one, so these objects must not be nested.
  ~ScopedStepFault() { FolderItem::setStepFault(nullptr); }
};

// The names come in the order of children(), hidden ones included, so callers can compare them
// with a sorted list and see leftover temporaries.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& child : FolderItem(folder).children()) names.push_back(child->name());
  return names;
}

std::string linkTarget(const std::string& path) {
  char buffer[4096];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  // readlink writes no terminating zero, so the string is built from the returned length.
  return length < 0 ? std::string("(no link)") : std::string(buffer, size_t(length));
}

// lstat reports on a link itself and not its target. The mask drops the file type and keeps the
// permission, set-id and sticky bits; a failed call leaves the zeroed struct and gives 0.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// A small card-like tree: a file of mode 0640 with an old time, a link to
// it, a dangling link and a nested folder.
void writeTree(const std::string& root) {
  FolderItem(root).createAsFolder();
  FolderItem(root + "/inner").createAsFolder();
  // The length is given because a plain literal would stop at the zero byte and store just "a".
  testing_support::writeFile(root + "/data.bin", std::string("a\0b", 3));
  ::chmod((root + "/data.bin").c_str(), 0640);
  // Both times lie far in the past, so a copy that merely gets the current time is noticed.
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, (root + "/data.bin").c_str(), times, 0);
  testing_support::writeFile(root + "/inner/note.txt", "note");
  // The target is relative and so resolves within whichever tree holds the link. A failed ASSERT
  // here returns from this helper alone; the calling test goes on.
  ASSERT_EQ(::symlink("data.bin", (root + "/link").c_str()), 0);
  ASSERT_EQ(::symlink("/nowhere/at/all", (root + "/inner/dangling").c_str()), 0);
}

// Besides copies, this checks a source after a failed move, to show that it is still whole. Links
// are compared by their stored text, so a copy that resolved or rewrote them would fail.
void expectTreeCopied(const std::string& copy) {
  EXPECT_EQ(testing_support::readFile(copy + "/data.bin"), std::string("a\0b", 3));
  EXPECT_EQ(modeOf(copy + "/data.bin"), 0640u);
  EXPECT_EQ(FolderItem(copy + "/data.bin").modificationUnixSeconds(), 1000000000.0);
  EXPECT_EQ(testing_support::readFile(copy + "/inner/note.txt"), "note");
  EXPECT_TRUE(FolderItem(copy + "/link").isAlias());
  EXPECT_EQ(linkTarget(copy + "/link"), "data.bin");
  EXPECT_EQ(linkTarget(copy + "/inner/dangling"), "/nowhere/at/all");
}

}  // namespace

TEST(FolderItem, VisibleUnlessTheNameStartsWithADot) {
  struct Case {
    const char* path;
    bool visible;
  };
  // Just the last part of the path counts, so "/tmp/.x/a" is visible in spite of its hidden
  // parent.
  for (const Case& c : std::vector<Case>{
           {"/tmp/a.png", true}, {"/tmp/.hidden.png", false}, {"/tmp/.x/a", true}, {"/tmp/a.", true}, {"/", true}}) {
    EXPECT_EQ(FolderItem(c.path).isVisible(), c.visible) << c.path;
  }
}

TEST(FolderItem, CopyIntoAHiddenTemporaryKeepsLinksModesAndTimes) {
  testing_support::TempDir dir;
  writeTree(dir.file("Card.cardsU"));
  FolderItem target(dir.file("target"));
  target.createAsFolder();

  FolderItemPtr copy = FolderItem(dir.file("Card.cardsU")).copyToHiddenTemporaryIn(target);
  EXPECT_EQ(copy->parent()->nativePath(), target.nativePath());
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // prefix test. The name is the 13 bytes of ".Card.cardsU." plus six more, 19 in total.
  EXPECT_EQ(copy->name().rfind(".Card.cardsU.", 0), 0u) << copy->name();
  EXPECT_EQ(copy->name().size(), std::string(".Card.cardsU.").size() + 6);
  EXPECT_FALSE(copy->isVisible());
  expectTreeCopied(copy->nativePath());

  // A link on its own is copied as the link.
  FolderItemPtr link = FolderItem(dir.file("Card.cardsU/link")).copyToHiddenTemporaryIn(target);
  // The text is read and not followed, as the target folder holds no data.bin for the link to
  // reach.
  EXPECT_EQ(linkTarget(link->nativePath()), "data.bin");
}

TEST(FolderItem, FailedCopiesLeaveNothing) {
  testing_support::TempDir dir;
  writeTree(dir.file("tree"));
  // A pipe is neither file, folder nor link, so the copy fails. It sits one level down, which
  // means that cleaning up has to remove a nested tree and not one file.
  ASSERT_EQ(::mkfifo(dir.file("tree/inner/pipe").c_str(), 0600), 0);
  FolderItem target(dir.file("target"));
  target.createAsFolder();

  EXPECT_THROW(FolderItem(dir.file("tree")).copyToHiddenTemporaryIn(target), framework::IOException);
  EXPECT_THROW(FolderItem(dir.file("missing")).copyToHiddenTemporaryIn(target), framework::IOException);
  {
    ScopedStepFault fault([](const std::string& step, const std::string&) { return step == "create" ? EACCES : 0; });
    try {
      FolderItem(dir.file("tree/data.bin")).copyToHiddenTemporaryIn(target);
      ADD_FAILURE() << "the copy was made";
    } catch (const framework::IOException& e) {
      EXPECT_EQ(e.errorNumber(), EACCES);
    }
  }
  // Checked once after the three failures; hidden names are listed too, so a forgotten temporary
  // of any of them would show.
  EXPECT_TRUE(namesIn(target.nativePath()).empty());
}

TEST(FolderItem, CopyToNeverReplaces) {
  testing_support::TempDir dir;
  writeTree(dir.file("tree"));
  FolderItem(dir.file("tree/data.bin")).copyTo(FolderItem(dir.file("copy.bin")));
  EXPECT_EQ(testing_support::readFile(dir.file("copy.bin")), std::string("a\0b", 3));

  testing_support::writeFile(dir.file("taken"), "mine");
  try {
    FolderItem(dir.file("tree/data.bin")).copyTo(FolderItem(dir.file("taken")));
    ADD_FAILURE() << "the copy replaced a file";
  } catch (const framework::IOException& e) {
    EXPECT_EQ(e.errorNumber(), EEXIST);
  }
  EXPECT_EQ(testing_support::readFile(dir.file("taken")), "mine");
  // The listing proves that neither the successful nor the refused copy left a temporary beside
  // its destination.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"copy.bin", "taken", "tree"}));
}

TEST(FolderItem, MoveRenamesOrCopiesAcrossFileSystems) {
  struct Case {
    const char* name;
    bool acrossFileSystems;
  };
  for (const Case& c : std::vector<Case>{{"same file system", false}, {"across file systems", true}}) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    writeTree(dir.file("Card.cardsU"));
    FolderItem(dir.file("library")).createAsFolder();
    // EXDEV is what rename gives between two file systems, so this fault forces the way through a
    // copy and removal of the source. The result must look the same in both cases.
    ScopedStepFault fault(
        [&](const std::string& step, const std::string&) { return c.acrossFileSystems && step == "move" ? EXDEV : 0; });

    FolderItem(dir.file("Card.cardsU")).moveTo(FolderItem(dir.file("library/Card.cardsU")));
    EXPECT_FALSE(FolderItem(dir.file("Card.cardsU")).exists());
    expectTreeCopied(dir.file("library/Card.cardsU"));
    EXPECT_EQ(namesIn(dir.file("library")), std::vector<std::string>{"Card.cardsU"});
  }
}

TEST(FolderItem, MoveNeverReplacesAndAFailedMoveKeepsTheSource) {
  struct Case {
    const char* name;
    int moveFault;
    int renameFault;
    bool destinationTaken;
    int expectedError;
  };
  // In the third row EXDEV leads to a copy, whose final rename then fails with EIO; the finished
  // copy has to be removed again. In the fourth, EACCES must come back as it is, since another
  // error than EXDEV is no reason to copy.
  const std::vector<Case> cases = {
      {"destination taken", 0, 0, true, EEXIST},
      {"destination taken, across file systems", EXDEV, 0, true, EEXIST},
      {"copy not renamed into place", EXDEV, EIO, false, EIO},
      {"folder not writable", EACCES, 0, false, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    writeTree(dir.file("tree"));
    FolderItem(dir.file("to")).createAsFolder();
    if (c.destinationTaken) testing_support::writeFile(dir.file("to/tree"), "mine");
    ScopedStepFault fault([&](const std::string& step, const std::string&) {
      return step == "move" ? c.moveFault : step == "rename" ? c.renameFault : 0;
    });
    try {
      FolderItem(dir.file("tree")).moveTo(FolderItem(dir.file("to/tree")));
      ADD_FAILURE() << "moved";
    } catch (const framework::IOException& e) {
      EXPECT_EQ(e.errorNumber(), c.expectedError) << e.what();
    }
    expectTreeCopied(dir.file("tree"));
    EXPECT_EQ(namesIn(dir.file("to")),
              c.destinationTaken ? std::vector<std::string>{"tree"} : std::vector<std::string>{});
    if (c.destinationTaken) {
      EXPECT_EQ(testing_support::readFile(dir.file("to/tree")), "mine");
    }
  }
}

TEST(FolderItem, MoveBetweenRealFileSystemsWhenTheMachineHasTwo) {
  // /dev/shm is a memory file system on Linux; where it shares the device
  // of the temporary folder, the rename path runs instead.
  testing_support::TempDir dir;
  writeTree(dir.file("tree"));
  // The process id keeps test runs that overlap on one machine out of each other's folder.
  std::string other = "/dev/shm/merrowick-move-" + std::to_string(::getpid());
  if (::mkdir(other.c_str(), 0700) != 0) {
    other = dir.file("other");
    ASSERT_EQ(::mkdir(other.c_str(), 0700), 0);
  }
  FolderItem(dir.file("tree")).moveTo(FolderItem(other + "/tree"));
  EXPECT_FALSE(FolderItem(dir.file("tree")).exists());
  expectTreeCopied(other + "/tree");
  // The folder may lie outside `dir`, so it is removed here by its own call.
  framework::removeTree(other);
}
