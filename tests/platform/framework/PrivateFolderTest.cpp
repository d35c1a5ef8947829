// The private-folder check: a missing folder is made closed to everyone
// else, an existing one is accepted only when it is the user's own real
// folder closed to group and others, and a refused one is left unchanged.
#include "platform/framework/PrivateFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

// Uses lstat, which does not follow a link, so a link gives its own mode and not that of its
// target. The result includes the type of the entry besides the permission bits.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

}  // namespace

TEST(PrivateFolder, MakesMissingFoldersAndRefusesWhatOthersCouldReach) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> prepare;
    bool accepted;
    const char* reason;
  };
  // Only root can give a folder to another user. For anyone else the chown below fails, the folder
  // stays the user's own with 0700, and the case expects it to be accepted.
  const bool root = ::geteuid() == 0;
  // Each case puts something at the path, and the outcome is checked against it. The open folder
  // gets its mode from chmod because the mode passed to mkdir is cut down by the umask.
  const Case cases[] = {
      {"absent, with absent parents", [](const std::string&) {}, true, ""},
      {"own, 0700", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }, true, ""},
      {"open to others",
       [](const std::string& p) {
         ::mkdir(p.c_str(), 0700);
         ::chmod(p.c_str(), 0755);
       },
       false, "open to group or others"},
      {"another user's",
       [](const std::string& p) {
         ::mkdir(p.c_str(), 0700);
         if (::chown(p.c_str(), 65534, 65534) != 0) return;
       },
       !root, "belongs to another user"},
      {"a link", [](const std::string& p) { (void)::symlink("/tmp", p.c_str()); }, false, "symbolic link"},
      {"a file", [](const std::string& p) { std::ofstream(p) << "x"; }, false, "not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/a/b/updates";
    // Chosen by the start of the case's name, so renaming that case changes the test. All others
    // need the parent folders made first, or their prepare step would fail.
    const bool absent = std::string(c.name).rfind("absent", 0) == 0;
    if (!absent) {
      ::mkdir((dir.path() + "/a").c_str(), 0700);
      ::mkdir((dir.path() + "/a/b").c_str(), 0700);
    }
    c.prepare(path);
    const mode_t before = absent ? 0 : modeOf(path);
    if (c.accepted) {
      EXPECT_NO_THROW(framework::makePrivateFolder(path));
      EXPECT_TRUE(S_ISDIR(modeOf(path)));
      // The mask removes the type bits and leaves 0700: full access for the owner and none for
      // anyone else.
      EXPECT_EQ(modeOf(path) & 0777, 0700u);
    } else {
      try {
        framework::makePrivateFolder(path);
        // Reached only if nothing was thrown. Without it, an accepted folder would pass unnoticed.
        ADD_FAILURE() << "accepted";
      } catch (const framework::IOException& e) {
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      }
      // Compares type and permissions together, so neither a tightened mode nor a link replaced by
      // a folder would pass.
      EXPECT_EQ(modeOf(path), before) << "left unchanged";
    }
  }
}
