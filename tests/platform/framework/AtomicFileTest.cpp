// The one atomic file writer: the target is replaced whole or left as it was,
// and no temporary file stays behind.
#include "platform/framework/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/PathNames.h"
#include "tests/support/TestSupport.h"

using framework::AtomicFile;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// The names in the folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  // The directory iterator also lists names that begin with a dot, so a temporary file left behind
  // appears here. Its order is unspecified, hence the sort.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  // If stat fails, the zeroed struct gives 0.
  return info.st_mode & 07777;
}

}  // namespace

TEST(AtomicFile, ReplacesOrKeepsTheTargetWhole) {
  // A case prepares an empty folder, runs write on the path of target, and is then judged by the
  // returned value, the bytes in target and the complete list of names.
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> setup;  // the folder holds "target"
    std::function<bool(const std::string& path)> write;
    bool written;
    const char* expectedBytes;  // in "target" afterwards
    std::vector<std::string> expectedNames;
  };
  // The chain stops at the first step that fails. The file object is destroyed on return, so a
  // temporary that was not committed must be gone before the names are listed.
  const auto writeNew = [](const std::string& path) {
    AtomicFile file(path);
    return file.isOpen() && file.write(std::string("new")) && file.commit();
  };
  const std::vector<Case> cases = {
      {"new file", [](const TempDir&) {}, writeNew, true, "new", {"target"}},
      {"replaced file",
       [](const TempDir& d) { writeFile(d.file("target"), "old content"); },
       writeNew,
       true,
       "new",
       {"target"}},
      {"abort after writing",
       [](const TempDir& d) { writeFile(d.file("target"), "old content"); },
       [](const std::string& path) {
         // A commit after discard must refuse and return false; otherwise half-written bytes would
         // replace the old content.
         AtomicFile file(path);
         file.write(std::string("half"));
         file.discard();
         return file.commit();
       },
       false,
       "old content",
       {"target"}},
      {"destroyed without commit",
       [](const TempDir& d) { writeFile(d.file("target"), "old content"); },
       [](const std::string& path) {
         AtomicFile file(path);
         // Always returns false; the point is the write followed by the destructor with no commit
         // between them.
         return file.write(std::string("half")) && false;
       },
       false,
       "old content",
       {"target"}},
      {"through a symbolic link",
       [](const TempDir& d) {
         // The link is relative, so it has to be resolved against its own folder and not against
         // the working directory.
         writeFile(d.file("real"), "old content");
         ::symlink("real", d.file("target").c_str());
       },
       writeNew,
       true,
       "new",
       {"real", "target"}},
      {"folder at the target",
       [](const TempDir& d) { ::mkdir(d.file("target").c_str(), 0755); },
       writeNew,
       false,
       "",
       {"target"}},
      {"named pipe at the target",
       [](const TempDir& d) { ::mkfifo(d.file("target").c_str(), 0644); },
       writeNew,
       false,
       "",
       {"target"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so names left by one cannot appear in the next.
    TempDir dir;
    c.setup(dir);
    const std::string target = dir.file("target");
    EXPECT_EQ(c.write(target), c.written);
    // Empty expected bytes mean that target is not read: it is a folder or a pipe, and opening a
    // pipe that has no writer would block.
    if (*c.expectedBytes) {
      EXPECT_EQ(readFile(target), c.expectedBytes);
    }
    EXPECT_EQ(namesIn(dir.path()), c.expectedNames);
  }
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndANewOneGetsTheUsualMode) {
  TempDir dir;
  const std::string kept = dir.file("kept");
  writeFile(kept, "old");
  ::chmod(kept.c_str(), 0640);
  ASSERT_TRUE(framework::writeFileAtomically(kept, std::string("new")));
  // 0640 differs from the 0644 a new file gets below, so a mode that was not carried over would
  // show.
  EXPECT_EQ(modeOf(kept), 0640u);

  // The mask is fixed so that the result does not depend on the environment: 0666 without the bits
  // of 022 is 0644.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(framework::writeFileAtomically(dir.file("fresh"), std::string("new")));
  ::umask(mask);
  EXPECT_EQ(modeOf(dir.file("fresh")), 0644u);
}

TEST(AtomicFile, AFailingWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string target = dir.file("target");
  writeFile(target, "old content");
  // The file cannot grow past 4 KiB in the child: the write fails.
  int code = testing_support::runInChild([&] {
    // Going past the limit sends SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with EFBIG instead and can be checked.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the whole process and, with the hard limit lowered too, an ordinary
    // process cannot raise it again, hence the child.
    struct rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    AtomicFile file(target);
    if (!file.isOpen()) return 2;
    const bool failed = !file.write(std::string(64 * 1024, 'x'));
    // The child reports through its exit code: 0 when everything held, 1 when a check failed, 2
    // when the file did not open. Commit is tried after the failed write and must refuse.
    return failed && file.error() == EFBIG && !file.commit() ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readFile(target), "old content");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"target"});
}

TEST(AtomicFile, AReadOnlyFolderRefusesTheTemporaryFile) {
  TempDir dir;
  const std::string folder = dir.file("locked");
  ::mkdir(folder.c_str(), 0755);
  // Written while the folder still accepts new names. Mode 0555 then forbids creating or renaming
  // inside it although target itself stays writable, so the refusal has to come when the temporary
  // file is made.
  writeFile(folder + "/target", "old content");
  ::chmod(folder.c_str(), 0555);
  // Root ignores the folder's mode: the check runs in a child that gave it up.
  int code = testing_support::runInChild([&] {
    // Exit code 2 tells a failure to give up root apart from a failed check.
    if (::geteuid() == 0 && ::setuid(65534) != 0) return 2;
    AtomicFile file(folder + "/target");
    return !file.isOpen() && file.error() == EACCES && !framework::writeFileAtomically(folder + "/target", "x") ? 0 : 1;
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readFile(folder + "/target"), "old content");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"target"});
}

TEST(AtomicFile, TheShortFormsWorkByPath) {
  TempDir dir;
  const std::string target = dir.file("target");
  writeFile(target, "old");
  // The temporary is made in the target's own folder because a rename works only within one file
  // system. An empty result means that it could not be made.
  const std::string temporary = framework::createTemporarySibling(target);
  ASSERT_FALSE(temporary.empty());
  EXPECT_EQ(framework::parentPath(temporary), dir.path());
  writeFile(temporary, "by path");
  ASSERT_TRUE(framework::replaceWithTemporary(temporary, target));
  EXPECT_EQ(readFile(target), "by path");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"target"});

  // A failed replacement removes the temporary file.
  const std::string orphan = framework::createTemporarySibling(target);
  // The parent folder of the destination does not exist, so the rename cannot succeed.
  EXPECT_FALSE(framework::replaceWithTemporary(orphan, dir.file("missing/target")));
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"target"});
}

namespace {

// Kept outside the test because recordChange is handed only the change and the path, with nothing
// to lead it to a local list.
std::vector<std::string> changesSeen;

void recordChange(const char* change, const std::string& /*path*/) { changesSeen.push_back(change); }

}  // namespace

TEST(AtomicFile, TheFaultHookSeesEveryChangeBeforeItIsMade) {
  TempDir dir;
  const std::string target = dir.file("target");
  writeFile(target, "old");
  // The list outlives a single test, so it is emptied before use.
  changesSeen.clear();
  framework::fileSystemChangeHook = recordChange;
  const bool written = framework::writeFileAtomically(target, std::string("new"));
  // Taken out again before the assertion, so that an early return cannot leave it installed for
  // later writes.
  framework::fileSystemChangeHook = nullptr;
  ASSERT_TRUE(written);
  // The first fsync precedes the rename, so the target's name does not lead to data that has yet
  // to reach the disk. The chmod precedes it too, so the file appears under its name with the
  // final mode.
  EXPECT_EQ(changesSeen, (std::vector<std::string>{"create", "write", "fsync", "chmod", "rename", "fsync"}));

  // A temporary beside a link stays beside the link, which the rename then
  // replaces; the file the link led to is left alone.
  ASSERT_EQ(::symlink(target.c_str(), dir.file("link").c_str()), 0);
  const std::string temporary = framework::createTemporarySibling(dir.file("link"));
  ASSERT_EQ(framework::parentPath(temporary), dir.path());
  // A temporary's name is a dot, the name it stands beside, another dot and a suffix; here it
  // carries the link's name and not that of the file behind it.
  EXPECT_EQ(framework::lastPathComponent(temporary).rfind(".link.", 0), 0u);
  writeFile(temporary, "replaces the link");
  ASSERT_TRUE(framework::replaceWithTemporary(temporary, dir.file("link")));
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(readFile(dir.file("link")), "replaces the link");
}

// A temporary is a leftover only when no writer of this process has it in
// hand: those of a write, a folder being built or a copy in progress are
// not, and a name that merely looks hidden is none.
TEST(AtomicFile, OnlyTemporariesNobodyHoldsAreLeftovers) {
  TempDir dir;
  {
    AtomicFile writing(dir.file("card.plist"));
    ASSERT_TRUE(writing.isOpen());
    EXPECT_FALSE(framework::isLeftoverTemporary(writing.temporaryPath()));
    const std::string folder = framework::createTemporaryFolderSibling(dir.file("Card.cardsU"));
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(framework::lastPathComponent(folder).rfind(".Card.cardsU.", 0), 0u);
    EXPECT_FALSE(framework::isLeftoverTemporary(folder));
    // The folder stays on disk; only the claim on it is given up, and that alone turns the answer
    // from false to true.
    framework::letGoOfTemporary(folder);
    EXPECT_TRUE(framework::isLeftoverTemporary(folder));
  }
  struct Case {
    const char* name;
    bool leftover;
  };
  // A leftover's name has a leading dot, a name, a dot and six letters or digits. The refused rows
  // each break one part: a hyphen in the suffix, no leading dot, no name before the suffix, no
  // suffix, and seven characters instead of six.
  const Case cases[] = {
      {".info.plist.Qx81Zp", true},
      {".Card.cardsU.a1B2c3", true},
      {".photo.jpg.ab-def", false},
      {"info.plist.Qx81Zp", false},
      {".Qx81Zp", false},
      {".DS_Store", false},
      {".photo.jpg.abcdefg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // None of these files is created, so the answer comes from the name and from nobody holding
    // it.
    EXPECT_EQ(framework::isLeftoverTemporary(dir.file(c.name)), c.leftover);
  }
}
