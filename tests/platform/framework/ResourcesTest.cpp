/*
 * Lays out program and resources folders in a temporary place, points the program path there and
 * checks which folder resourcesPath picks. The environment variable comes first, then the folder
 * beside the program, then the installed share folder. The program path is shared by the whole
 * process, so the fixture sets it back to the running program after each test.
 */
#include "platform/framework/Resources.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

std::string runningProgram() {
  char buffer[PATH_MAX];
  // readlink does not end the text with a NUL, so the string is built from the returned length. A
  // failure gives -1 and an empty string.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// Points the program path somewhere else for one test.
class ProgramPath : public testing::Test {
 protected:
  void TearDown() override { framework::setProgramPath(runningProgram()); }
  testing_support::TempDir dir_;
};

}  // namespace

TEST_F(ProgramPath, TheEnvironmentOverridesTheProgramFolder) {
  // A folder that would otherwise be chosen, so the variable has something to override. Its value
  // is returned although no such folder was made.
  std::filesystem::create_directories(dir_.file("bin/resources"));
  framework::setProgramPath(dir_.file("bin/merrowick"));
  testing_support::ScopedEnv env("MERROWICK_RESOURCES", "/somewhere/else");
  EXPECT_EQ(framework::resourcesPath(), "/somewhere/else");
}

TEST_F(ProgramPath, ResourcesBesideTheProgramThenInTheInstalledShareFolder) {
  // A null value stands for an unset variable, so one set in the tester's own environment does not
  // decide the result.
  testing_support::ScopedEnv env("MERROWICK_RESOURCES", nullptr);
  std::filesystem::create_directories(dir_.file("bin"));
  std::filesystem::create_directories(dir_.file("share/merrowick/resources"));
  framework::setProgramPath(dir_.file("bin/merrowick"));
  EXPECT_EQ(framework::resourcesPath(), dir_.file("share/merrowick/resources"));
  // Made only after the share folder was found. The answer changes at once, so the search is done
  // afresh on each call and the folder beside the program wins.
  std::filesystem::create_directories(dir_.file("bin/resources"));
  EXPECT_EQ(framework::resourcesPath(), dir_.file("bin/resources"));
}

TEST_F(ProgramPath, ABareProgramNameFallsBackToTheRunningProgram) {
  testing_support::ScopedEnv env("MERROWICK_RESOURCES", nullptr);
  framework::setProgramPath(dir_.file("bin/merrowick"));
  EXPECT_EQ(framework::resourcesPath(), dir_.file("bin/resources"));  // nothing there: still beside it
  framework::setProgramPath("merrowick");                             // found through PATH
  std::string folder = std::filesystem::path(runningProgram()).parent_path().string();
  std::string found = framework::resourcesPath();
  // Either place is right, depending on how the test program was built or installed.
  EXPECT_TRUE(found == folder + "/resources" ||
              found == std::filesystem::path(folder).parent_path().string() + "/share/merrowick/resources")
      << found;
}
