// The user's data and cache folders from the XDG variables and $HOME.
#include "platform/framework/SpecialFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace {

using testing_support::ScopedEnv;

TEST(SpecialFolder, TheXDGFolderWhenAbsoluteElseTheOneUnderHome) {
  const struct {
    const char* name;
    const char* xdg;
    const char* home;
    const char* data;  // nullptr: no folder
    const char* cache;
  } cases[] = {
      {"absolute variables", "/x/y", "/home/u", "/x/y", "/x/y"},
      {"a relative variable is ignored", "rel/ative", "/home/u", "/home/u/.local/share", "/home/u/.cache"},
      {"no variable", nullptr, "/home/u", "/home/u/.local/share", "/home/u/.cache"},
      {"a relative home", nullptr, "home/u", nullptr, nullptr},
      {"nothing set", nullptr, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both XDG variables get the same value, so data and cache differ only by the fallback:
    // "rel/ative" with "/home/u" gives /home/u/.local/share and /home/u/.cache.
    const ScopedEnv data("XDG_DATA_HOME", c.xdg);
    const ScopedEnv cache("XDG_CACHE_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    // The initializers ask for the folders right here, so the three ScopedEnv objects must already
    // stand and must outlive the calls.
    const struct {
      const char* which;
      framework::FolderItemPtr folder;
      const char* expected;
    } answers[] = {{"data", framework::SpecialFolder::applicationData(), c.data},
                   {"cache", framework::SpecialFolder::caches(), c.cache}};
    for (const auto& a : answers) {
      SCOPED_TRACE(a.which);
      if (!a.expected) {
        EXPECT_FALSE(a.folder);
      } else {
        // ASSERT rather than EXPECT, because the next line dereferences the folder; a failure
        // leaves the test and skips the remaining rows.
        ASSERT_TRUE(a.folder);
        EXPECT_EQ(a.folder->nativePath(), a.expected);
      }
    }
  }
}

}  // namespace
