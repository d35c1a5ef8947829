// Whether a file item is locked: the owner's write permission or the file
// system's immutable flag.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/framework/FolderItem.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::FolderItem;

// Sets or clears the immutable flag; false where the file system has none
// or the process may not change it.
bool setImmutable(const std::string& path, bool on) {
  // Reading access is enough, since the flag calls act on the inode; a file that is already
  // immutable refuses an open for writing, so clearing the flag depends on this mode.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // FS_IOC_SETFLAGS replaces the whole set, so the other flags read above are carried over.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

TEST(FolderItemLock, OwnerWriteBitDecides) {
  testing_support::TempDir folder;
  testing_support::writeFile(folder.file("open.jpg"), "x");
  testing_support::writeFile(folder.file("locked.jpg"), "x");
  ASSERT_EQ(::chmod(folder.file("locked.jpg").c_str(), 0444), 0);
  testing_support::writeFile(folder.file("others.jpg"), "x");
  ASSERT_EQ(::chmod(folder.file("others.jpg").c_str(), 0244), 0);
  ASSERT_EQ(::symlink(folder.file("locked.jpg").c_str(), folder.file("link.jpg").c_str()), 0);
  struct Case {
    const char* name;
    bool locked;
  } cases[] = {
      {"open.jpg", false}, {"locked.jpg", true}, {"others.jpg", false}, {"link.jpg", true}, {"missing.jpg", false},
  };
  // Mode 0444 lacks the owner's write bit 0200, so that file is locked; 0244 has it, so that file
  // is not, although its owner cannot read it. The link answers for its target, and a missing file
  // is not locked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FolderItem(folder.file(c.name)).isLocked(), c.locked);
  }
}

TEST(FolderItemLock, ImmutableFileIsLocked) {
  testing_support::TempDir folder;
  const std::string path = folder.file("fixed.jpg");
  testing_support::writeFile(path, "x");
  if (!setImmutable(path, true)) GTEST_SKIP() << "this file system or process sets no immutable flag";
  const bool locked = FolderItem(path).isLocked();
  // An immutable file cannot be unlinked, so the flag comes off before the answer is checked;
  // otherwise the file would stay behind in the temporary folder.
  ASSERT_TRUE(setImmutable(path, false));
  EXPECT_TRUE(locked);
}

}  // namespace
