// The per-domain preferences store: values pending until synchronised,
// another writer's changes kept, failed writes kept pending, and the
// write when the program ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/Preferences.h"
#include "tests/platform/corefoundation/CFTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace corefoundation;
using cftest::own;
using testing_support::ScopedEnv;
using testing_support::TempDir;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

std::string textOf(CFTypeRef value) {
  auto* s = cf_cast<StringObject>(const_cast<native::Object*>(value));
  return s ? s->utf8() : "<none>";
}

std::string read(PreferencesStore& store, const std::string& key) {
  auto value = own(store.copyValue(key));
  return value ? textOf(value.get()) : "<none>";
}

// The local reference is released on return, so a later read works only if the store keeps a
// reference or a copy of its own.
void write(PreferencesStore& store, const std::string& key, const std::string& text) {
  auto value = own(CFStringCreateWithUTF8(text));
  store.setValue(key, value.get());
}

// Permission checks do not hold for root: the checks that need them run in
// a child that has given up root.
void dropRootInChild() {
  // The group goes first, because a process that has given up root may no longer change its group.
  // Exit code 90 stands apart from the codes 1 and 2 that the child's own checks return, and _Exit
  // skips the handlers that run at a normal exit.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(90);
}

}  // namespace

TEST(PreferencesStore, ValuesStayPendingUntilSynchronised) {
  TempDir dir;
  std::string path = dir.file("com.example.Test.plist");
  PreferencesStore ours(path), fresh(path);
  EXPECT_EQ(read(ours, "greeting"), "<none>");
  write(ours, "greeting", "Happy birthday");
  EXPECT_EQ(read(ours, "greeting"), "Happy birthday");
  EXPECT_EQ(read(fresh, "greeting"), "<none>");  // loaded before the write
  EXPECT_TRUE(ours.synchronize());
  EXPECT_FALSE(ours.hasPendingChanges());
  EXPECT_EQ(read(ours, "greeting"), "Happy birthday");
  // The file now holds the greeting, but a store that has already loaded keeps its own view until
  // it synchronises itself.
  EXPECT_EQ(read(fresh, "greeting"), "<none>");
  EXPECT_TRUE(fresh.synchronize());
  EXPECT_EQ(read(fresh, "greeting"), "Happy birthday");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(readFile(path).rfind("<?xml", 0), 0u);

  // A null value removes the key. The removal is a pending change like any other and reaches the
  // other store only after both have synchronised.
  ours.setValue("greeting", nullptr);
  EXPECT_EQ(read(ours, "greeting"), "<none>");
  EXPECT_TRUE(ours.synchronize());
  EXPECT_TRUE(fresh.synchronize());
  EXPECT_EQ(read(fresh, "greeting"), "<none>");
}

TEST(PreferencesStore, AnotherWritersKeySurvivesOurSynchronize) {
  TempDir dir;
  std::string path = dir.file("domain.plist");
  PreferencesStore ours(path), theirs(path);
  write(ours, "mine", "1");
  write(theirs, "theirs", "2");
  EXPECT_TRUE(theirs.synchronize());
  // The file already holds "theirs" when this store writes, so it has to merge its pending key
  // into the file's present content. Writing only what it had loaded would lose the other key.
  EXPECT_TRUE(ours.synchronize());
  EXPECT_EQ(read(ours, "theirs"), "2");
  EXPECT_EQ(read(ours, "mine"), "1");
  // A new store has nothing pending, so what it reads comes from the file.
  PreferencesStore later(path);
  EXPECT_EQ(read(later, "theirs"), "2");
  EXPECT_EQ(read(later, "mine"), "1");
}

TEST(PreferencesStore, ValuesAreCopiesAndInvalidValuesAreRefused) {
  TempDir dir;
  PreferencesStore store(dir.file("d.plist"));
  auto url = own(CFURLCreateWithString(nullptr, own(CFStringCreateWithUTF8("file:///x")).get(), nullptr));
  // A URL is not a property-list value: the store neither keeps it nor counts it as a change.
  store.setValue("link", url.get());
  EXPECT_EQ(own(store.copyValue("link")), nullptr);
  EXPECT_FALSE(store.hasPendingChanges());
  int32_t three = 3;
  auto n = own(CFNumberCreate(nullptr, kCFNumberSInt32Type, &three));
  store.setValue("count", n.get());
  auto copy = own(store.copyValue("count"));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(CFEqual(copy.get(), n.get()));
}

TEST(PreferencesStore, FailedWriteKeepsTheOldFileAndThePendingChanges) {
  TempDir dir;
  std::string folder = dir.file("config");
  ::mkdir(folder.c_str(), 0777);
  ::chmod(dir.path().c_str(), 0755);
  std::string path = folder + "/d.plist";
  {
    PreferencesStore first(path);
    write(first, "kept", "old");
    ASSERT_TRUE(first.synchronize());
  }
  ::chmod(path.c_str(), 0666);
  // The file itself is now writable for everybody, so the failure expected below comes from the
  // folder, which takes no new entries. A store that overwrote the file in place would succeed and
  // fail this test.
  std::string before = readFile(path);
  ::chmod(folder.c_str(), 0555);
  // The child reports through its exit code: 1 if the write succeeded after all, 2 if the pending
  // change was lost, 90 if root could not be given up, 0 if all held.
  int result = testing_support::runInChild([&] {
    dropRootInChild();
    PreferencesStore store(path);
    write(store, "new", "value");
    if (store.synchronize()) return 1;
    if (!store.hasPendingChanges() || read(store, "new") != "value") return 2;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readFile(path), before);
  ::chmod(folder.c_str(), 0755);

  // A missing configuration folder is made.
  PreferencesStore nested(dir.file("a/b/d.plist"));
  write(nested, "k", "v");
  EXPECT_TRUE(nested.synchronize());
  EXPECT_NE(readFile(dir.file("a/b/d.plist")).find("<string>v</string>"), std::string::npos);
}

TEST(PreferencesStore, DomainsMapToFilesInTheConfigurationFolder) {
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/srv/conf");
    EXPECT_EQ(preferencesFilePath("com.example.App"), "/srv/conf/com.example.App.plist");
  }
  {
    // A relative folder in the variable is passed over in favour of .config under HOME.
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/anna");
    EXPECT_EQ(preferencesFilePath("com.example.App"), "/home/anna/.config/com.example.App.plist");
  }
  // A domain becomes a file name, so names that are empty, mean a folder or contain a slash give
  // an empty path instead of a file elsewhere.
  for (const char* bad : {"", ".", "..", "../escape", "a/b"}) EXPECT_EQ(preferencesFilePath(bad), "") << bad;
}

TEST(PreferencesStore, PendingChangesAreWrittenWhenTheProgramEnds) {
  TempDir dir;
  // Set before the child starts, so that the child inherits it.
  ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().c_str());
  int result = testing_support::runInChild([] {
    // Drops stores that earlier tests in the parent may have left in the copied process.
    discardPreferencesStores();
    auto key = own(CFStringCreateWithUTF8("atExit"));
    auto value = own(CFStringCreateWithUTF8("written"));
    auto domain = own(CFStringCreateWithUTF8("com.example.Quit"));
    CFPreferencesSetAppValue(key.get(), value.get(), domain.get());
    // Nothing has synchronised by now: the write has to come from what std::exit runs. The return
    // below serves only the lambda's result type.
    std::exit(0);
    return 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_NE(readFile(dir.file("com.example.Quit.plist")).find("<string>written</string>"), std::string::npos);
}
