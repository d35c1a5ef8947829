// Loading plug-in libraries by file name from the program's library folders.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/framework/PluginHost.h"
#include "platform/framework/SystemLog.h"
#include "tests/support/TestSupport.h"

namespace {

namespace PluginHost = framework::PluginHost;

const char* const kFixture = "libPluginHostFixture.so";

// Reads how often the fixture library's entry has run, from a counter the library exports.
// RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does not
// load it. If it is not there, the count is 0.
int fixtureEntries() {
  void* library = dlopen((std::string(PLUGIN_FIXTURE_FOLDER) + "/" + kFixture).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!library) return 0;
  int entries = *static_cast<int*>(dlsym(library, "pluginHostFixtureEntries"));
  // Even with RTLD_NOLOAD, dlopen adds a reference, which is given back here.
  dlclose(library);
  return entries;
}

class PluginHostLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { PluginHost::resetForTesting(); }
  void TearDown() override { PluginHost::resetForTesting(); }
};

TEST_F(PluginHostLoaderTest, LoadsFromTheFirstFolderHoldingItAndCallsTheEntryOnce) {
  framework::SystemLog::Capture log;
  // The first folder does not exist, so the search has to go on to the second.
  PluginHost::setLibraryFolders({"/nonexistent/merrowick", PLUGIN_FIXTURE_FOLDER});
  // The library may still be in the process from an earlier test with its counter above zero, so
  // only the difference is checked.
  int before = fixtureEntries();

  ASSERT_TRUE(PluginHost::load(kFixture));
  // A second load succeeds as well but must not run the entry again, hence one more call and not
  // two.
  ASSERT_TRUE(PluginHost::load(kFixture));
  EXPECT_EQ(fixtureEntries(), before + 1);
  EXPECT_TRUE(PluginHost::isLoaded(kFixture));
  EXPECT_EQ(PluginHost::pluginVersion(kFixture), 13);

  // Written in another case than usual, as declarations are matched without regard to case.
  auto add =
      PluginHost::bindAs<intptr_t (*)(intptr_t, intptr_t)>("fixture.ADD( a as integer, b as integer ) as integer");
  EXPECT_EQ(add(2, 3), 5);
  // The module of another record version was logged and left out.
  EXPECT_FALSE(PluginHost::isBound("OldFixture.Sum( a as Integer, b as Integer ) as Integer"));
  EXPECT_TRUE(log.contains("OldFixture"));
}

TEST_F(PluginHostLoaderTest, RefusesAnythingButABareFileName) {
  PluginHost::setLibraryFolders({PLUGIN_FIXTURE_FOLDER});
  // The last two names lead to a library that exists, so they are refused for their form and not
  // because nothing was found.
  const std::string names[] = {
      "", ".", "..", std::string("../plugins/") + kFixture, std::string(PLUGIN_FIXTURE_FOLDER) + "/" + kFixture,
  };
  for (const std::string& name : names) {
    framework::SystemLog::Capture log;
    EXPECT_FALSE(PluginHost::load(name)) << name;
    EXPECT_TRUE(log.contains("PluginHost.load")) << name;
  }
}

// Three stages can fail: finding the file, opening it as a library and finding its entry. The
// logged text tells which one did, and the library does not count as loaded in any of them.
TEST_F(PluginHostLoaderTest, FailuresAreLoggedAndAnswerFalse) {
  testing_support::TempDir folder;
  std::ofstream(folder.file("libBroken.so")) << "not a library";
  std::filesystem::copy_file(std::string(PLUGIN_FIXTURE_FOLDER) + "/libPluginHostNoEntry.so",
                             folder.file("libPluginHostNoEntry.so"));
  PluginHost::setLibraryFolders({folder.path()});

  const struct {
    const char* name;
    const char* logged;
  } cases[] = {
      {"libMissing.so", "no library folder holds"},
      {"libBroken.so", "PluginHost.load: "},
      {"libPluginHostNoEntry.so", "has no PluginEntry"},
  };
  for (const auto& c : cases) {
    framework::SystemLog::Capture log;
    EXPECT_FALSE(PluginHost::load(c.name)) << c.name;
    EXPECT_FALSE(PluginHost::isLoaded(c.name)) << c.name;
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
  }
}

TEST_F(PluginHostLoaderTest, NeverLooksInTheWorkingDirectory) {
  testing_support::TempDir folder;
  std::filesystem::create_directory(folder.file("plugins"));
  // One copy goes into "plugins" and one into the folder itself, so that either relative folder
  // set below would find a library if it were searched from the working directory. The name is
  // used nowhere else, so an earlier load cannot answer for it.
  std::filesystem::copy_file(std::string(PLUGIN_FIXTURE_FOLDER) + "/" + kFixture,
                             folder.file("plugins/libWorkingCopy.so"));
  std::filesystem::copy_file(std::string(PLUGIN_FIXTURE_FOLDER) + "/" + kFixture, folder.file("libWorkingCopy.so"));
  // The working directory belongs to the whole process and is put back at the end, before the
  // temporary folder goes away.
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());

  PluginHost::setLibraryFolders({"plugins", "."});
  EXPECT_FALSE(PluginHost::load("libWorkingCopy.so"));
  // With no folders at all the search must fail too, rather than fall back to the system's own
  // search for libraries.
  PluginHost::setLibraryFolders({});
  EXPECT_FALSE(PluginHost::load("libWorkingCopy.so"));

  std::filesystem::current_path(previous);
}

// Relies on SetUp having dropped the folders set by other tests. The second folder is compared as
// text, so its ".." has to stay unresolved.
TEST_F(PluginHostLoaderTest, DefaultFoldersAreTheProgramsOwn) {
  std::vector<std::string> folders = PluginHost::libraryFolders();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], std::filesystem::canonical("/proc/self/exe").parent_path().string());
  EXPECT_EQ(folders[1], folders[0] + "/../lib/merrowick");
}

}  // namespace
