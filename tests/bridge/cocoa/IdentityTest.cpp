/*
 * Checks how the application describes itself and its surroundings: version texts, names, bundle,
 * system version, folders and the frontmost document window. The pure functions are driven by
 * tables of inputs and expected results. The folder tests steer the look-ups through environment
 * variables, set for one scope at a time, and use temporary folders, so the user's own folders
 * aren't touched. State cached for the whole process is tested in a child process. The window test
 * depends on real activation and on the order in which windows become active.
 */
#include "bridge/cocoa/Mervane2015Identity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "BuildConfig.h"
#include "platform/native/NSBundle.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using framework::ApplicationVersion;
using framework::String;
using framework::ui::Window;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// A version text of its own replaces the numbers: 5 with "2.1" gives "2.1 (5)", the major number
// standing in for a build number of zero. Otherwise major and minor are joined, and the third
// number appears only when it isn't zero.
TEST(Mervane2015Identity, VersionTextAndBuildNumber) {
  const struct {
    ApplicationVersion app;
    const char* text;
  } cases[] = {
      {{5, 0, 0, 0, "2.1"}, "2.1 (5)"},
      {{5, 1, 0, 12, ""}, "5.1 (12)"},
      {{5, 1, 3, 12, ""}, "5.1.3 (12)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mervane2015::versionString(c.app).toUTF8(), c.text);

  // The build number wins when it isn't zero; otherwise the major version is the answer.
  EXPECT_FLOAT_EQ(Mervane2015::buildVersion({6, 0, 0, 0, ""}), 6.0f);
  EXPECT_FLOAT_EQ(Mervane2015::buildVersion({6, 0, 0, 42, ""}), 42.0f);
}

// The part is matched without regard to case, wherever it stands in the name, and only once:
// "Merrowick.debug.debug" keeps its second ".debug".
TEST(Mervane2015Identity, NamesLoseTheirFirstDebugPart) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"Merrowick.debug", "Merrowick"}, {"Merrowick.debug Beta", "Merrowick Beta"},
      {"Merrowick.DeBuG", "Merrowick"}, {"Merrowick.debug.debug", "Merrowick.debug"},
      {"Merrowick", "Merrowick"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mervane2015::withoutDebugPart(c.name).toUTF8(), c.expected) << c.name;
  EXPECT_EQ(Mervane2015::localizedAppName().toUTF8(), Mervane2015::withoutDebugPart(MERROWICK_DISPLAY_NAME).toUTF8());
}

TEST(Mervane2015Identity, BundleAndSeparator) {
  native::Object* bundle = Mervane2015::mainBundle();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->className(), "NSBundle");
  EXPECT_EQ(Mervane2015::bundleIdentifier().toUTF8(), MERROWICK_BUNDLE_IDENTIFIER);
  EXPECT_EQ(TQ_Sandbox_Kit::pathSeperator(), "/");
}

// Later numbers count only when the earlier ones are equal. 11.0 satisfies 10.12 although its
// minor number is lower, and 10.11.0 satisfies 10.10.3 although its patch number is lower.
// Comparing each number separately would fail both.
TEST(Mervane2015Identity, AtLeastOrdersWholeVersions) {
  const std::vector<std::vector<int32_t>> asked = {{10, 10, 0}, {10, 11, 0}, {10, 12, 0}, {10, 10, 3}, {11, 0, 0}};
  const struct {
    Mervane2015::NSOperatingSystemVersion running;
    std::vector<bool> answers;  // one per asked version
  } cases[] = {
      {{10, 11, 0}, {true, true, false, true, false}},
      {{11, 0, 0}, {true, true, true, true, true}},
      {{12, 1, 0}, {true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(Mervane2015::isVersionAtLeast(c.running, asked[i][0], asked[i][1], asked[i][2]), c.answers[i])
          << c.running.majorVersion << "." << c.running.minorVersion << " asked " << asked[i][0] << "." << asked[i][1]
          << "." << asked[i][2];
    }
  }
  auto running = Mervane2015::operatingSystemVersion();
  EXPECT_EQ(running.majorVersion, MERROWICK_PLATFORM_LEVEL_MAJOR);
  EXPECT_EQ(running.minorVersion, MERROWICK_PLATFORM_LEVEL_MINOR);
  EXPECT_EQ(running.patchVersion, MERROWICK_PLATFORM_LEVEL_PATCH);
  EXPECT_TRUE(Mervane2015::operatingSystemIsAtLeastVersion(10, 11, 0));
}

// The Resources folder is cached for the process: the steps run in a child
// of their own. The child answers the first step that failed (0: none).
TEST(Mervane2015Identity, ResourcesFolderIsAskedOnceWhileItExists) {
  TempDir dir;
  const std::string first = dir.file("first"), second = dir.file("second");
  fs::create_directory(first);
  fs::create_directory(second);
  int failedStep = testing_support::runInChild([&] {
    ScopedEnv resources("MERROWICK_RESOURCES", first.c_str());
    // Only differences from this starting count are checked, so look-ups made earlier don't
    // disturb the steps.
    int64_t lookups = native::NSBundle::resourcePathLookups();
    auto once = Mervane2015::resourcesFolder();
    auto twice = Mervane2015::resourcesFolder();
    if (!once || once != twice || once->nativePath() != first) return 1;
    // Two calls may cost one look-up only: the second must be answered from the cache, with the
    // same item.
    if (native::NSBundle::resourcePathLookups() != lookups + 1) return 2;

    // Removing the cached folder is what makes the cache stale. The next call must notice that,
    // ask again and so pick up the changed variable.
    fs::remove(first);
    setenv("MERROWICK_RESOURCES", second.c_str(), 1);
    auto afterRemoval = Mervane2015::resourcesFolder();
    if (!afterRemoval || afterRemoval->nativePath() != second) return 3;
    if (native::NSBundle::resourcePathLookups() != lookups + 2) return 4;

    fs::create_directory(first);  // restored: the new item stays
    // The first folder exists again, but the cache now holds the second, which also exists. No
    // further look-up is due, so the count stays at two above the start.
    if (Mervane2015::resourcesFolder() != afterRemoval) return 5;
    if (native::NSBundle::resourcePathLookups() != lookups + 2) return 6;
    return 0;
  });
  EXPECT_EQ(failedStep, 0);
}

// An absolute XDG_DATA_HOME is used as it is; a relative or missing one gives way to .local/share
// under HOME. If HOME is unusable as well, there is no folder to name.
TEST(Mervane2015Identity, ApplicationSupportNamesTheDataFolder) {
  TempDir dir;
  const std::string identifier = MERROWICK_BUNDLE_IDENTIFIER;
  const std::string home = dir.file("home"), dataHome = dir.file("data");
  const struct {
    const char* what;
    const char* xdgDataHome;
    const char* home;
    std::string expected;  // empty: nil
  } cases[] = {
      {"absolute data home, folder not made yet", dataHome.c_str(), home.c_str(), dataHome + "/" + identifier},
      {"relative data home is ignored", "relative/data", home.c_str(), home + "/.local/share/" + identifier},
      {"no data home", nullptr, home.c_str(), home + "/.local/share/" + identifier},
      {"no usable home", "relative/data", "relative/home", ""},
      {"no home at all", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A null value stands for a variable that isn't set. Both variables are set in every pass so
    // that the real environment cannot supply a path.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv homeVariable("HOME", c.home);
    auto folder = Mervane2015::applicationSupport();
    if (c.expected.empty()) {
      EXPECT_FALSE(folder);
      continue;
    }
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->nativePath(), c.expected);
    // The folder is only named, not created; making it is left to the caller.
    EXPECT_FALSE(folder->exists());
  }
}

TEST(Mervane2015Identity, GroupContainers) {
  TempDir dir;
  const std::string dataHome = dir.file("data");
  fs::create_directories(dataHome + "/group.existing");
  // A regular file with the name of a group, so that creating a folder there must fail with
  // EEXIST.
  std::ofstream(dataHome + "/group.file") << "in the way";
  // The identifier must be a single plain folder name: empty, dot, dot dot, a slash or a NUL is
  // refused. The NUL row gives its length of 7 explicitly, since the string would otherwise end at
  // "group" and be a valid name.
  const struct {
    const char* what;
    std::string dataHome;
    std::string identifier;
    std::string errorAfter;  // the error text afterwards ("untouched": unchanged)
  } cases[] = {
      {"empty identifier", dataHome, "", "groupContainerIDisInvalid"},
      {"dot", dataHome, ".", "groupContainerIDisInvalid"},
      {"dot dot", dataHome, "..", "groupContainerIDisInvalid"},
      {"a path", dataHome, "group/escape", "groupContainerIDisInvalid"},
      {"a NUL", dataHome, std::string("group\0x", 7), "groupContainerIDisInvalid"},
      {"no data folder", "relative", "group.any", "groupContainerIDisInvalid"},
      {"existing folder", dataHome, "group.existing", "untouched"},
      {"missing folder and parents", dir.file("deep/er/data"), "group.new", "untouched"},
      {"a file in the way", dataHome, "group.file", std::strerror(EEXIST)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv xdg("XDG_DATA_HOME", c.dataHome.c_str());
    // With HOME unset there is nothing to fall back on, so the relative data folder in the table
    // really leaves no place for the container.
    ScopedEnv home("HOME", nullptr);
    // Starts with a marker text, so the test can tell that success leaves the caller's error text
    // alone.
    String errorText = "untouched";
    auto folder = Mervane2015::containerForAppGroupIdentifier(c.identifier, errorText);
    EXPECT_EQ(errorText.toUTF8(), c.errorAfter);
    if (c.errorAfter != "untouched") {
      EXPECT_FALSE(folder);
      continue;
    }
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->nativePath(), c.dataHome + "/" + c.identifier);
    // Unlike the application support folder, the container must exist afterwards, with any missing
    // parents created too.
    EXPECT_TRUE(folder->isFolder());
  }
  // The failed attempt must not have removed or replaced the file that was in the way.
  EXPECT_TRUE(fs::is_regular_file(dataHome + "/group.file"));
}

TEST(Mervane2015Identity, FirstDocWindowIsTheDocumentWindowActivatedLast) {
  // Activation arrives through the event loop, so events are processed until Qt reports the window
  // as active. A false result means it never did, and the order the test relies on wouldn't hold.
  auto activate = [](Window& window) {
    window.show();
    window.activateWindow();
    return testing_support::processEventsUntil([&] { return QApplication::activeWindow() == &window; });
  };
  Window palette;
  // A floating window doesn't count as a document window, so while it is the only one the answer
  // is null.
  palette.setFrameType(Window::FloatingFrame);
  ASSERT_TRUE(activate(palette));
  EXPECT_EQ(Mervane2015::firstDocWindow(), nullptr);

  Window first, second;
  // The order matters: second, first, then the palette. The palette is active at the end but is
  // skipped, and of the two document windows first was activated later.
  ASSERT_TRUE(activate(second));
  ASSERT_TRUE(activate(first));
  ASSERT_TRUE(activate(palette));
  EXPECT_EQ(Mervane2015::firstDocWindow(), &first);
}
