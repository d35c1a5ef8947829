#include "platform/framework/WholeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "tests/support/TestSupport.h"

using framework::readWholeFile;

namespace {

struct Outcome {
  bool read = false;
  std::string bytes;
  std::string why;
};

using Reader = std::function<bool(const std::string& path, size_t limit, std::string& bytes, std::string* why)>;

// The bounded reader and the file item's read, which goes through it.
const std::vector<std::pair<const char*, Reader>>& readers() {
  static const std::vector<std::pair<const char*, Reader>> all = {
      {"readWholeFile", readWholeFile},
      {"FolderItem::readContents",
       [](const std::string& path, size_t limit, std::string& bytes, std::string* why) {
         return framework::FolderItem(path).readContents(bytes, limit, why);
       }},
  };
  return all;
}

// Reads on a worker; a read still waiting after a few seconds (a pipe
// opened for reading waits for a writer) is released by opening the pipe
// for writing, and reported as a failure.
Outcome readUnblocked(const Reader& reader, const std::string& path, size_t limit) {
  auto read = std::async(std::launch::async, [&reader, path, limit] {
    Outcome outcome;
    outcome.bytes = "stale";
    outcome.read = reader(path, limit, outcome.bytes, &outcome.why);
    return outcome;
  });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << path << " blocked the read";
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  return read.get();
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

TEST(WholeFile, ReadsARegularFileWithinTheLimit) {
  testing_support::TempDir folder;
  const std::string path = folder.file("card.txt");
  const std::string contents("four\0bytes", 10);
  writeFile(path, contents);
  writeFile(folder.file("empty"), "");
  for (const auto& [name, reader] : readers()) {
    SCOPED_TRACE(name);
    for (size_t limit : {contents.size(), contents.size() + 1}) {
      const Outcome outcome = readUnblocked(reader, path, limit);
      EXPECT_TRUE(outcome.read) << outcome.why;
      EXPECT_EQ(outcome.bytes, contents);
    }
    const Outcome empty = readUnblocked(reader, folder.file("empty"), 0);
    EXPECT_TRUE(empty.read) << empty.why;
    EXPECT_TRUE(empty.bytes.empty());
  }
}

TEST(WholeFile, RefusesWhatIsNoBoundedRegularFileWithAClearError) {
  testing_support::TempDir folder;
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  ::mkdir(folder.file("folder").c_str(), 0700);
  writeFile(folder.file("large"), std::string(11, 'x'));
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a named pipe", folder.file("pipe"), "not a regular file"},
      {"a folder", folder.file("folder"), "is a folder"},
      {"a file over the limit", folder.file("large"), "larger than 10 bytes"},
      // The kernel gives such a file's size as 0 and then its text, just as
      // a file that grows after its size was taken reads longer.
      {"a file longer than its size when opened", "/proc/self/status", "changed length"},
      {"a missing file", folder.file("missing"), "No such file"},
  };
  for (const auto& [name, reader] : readers()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.name);
      const Outcome outcome = readUnblocked(reader, c.path, 10);
      EXPECT_FALSE(outcome.read);
      EXPECT_TRUE(outcome.bytes.empty());
      EXPECT_NE(outcome.why.find(c.reason), std::string::npos) << outcome.why;
      EXPECT_NE(outcome.why.find(c.path), std::string::npos) << outcome.why;
    }
  }
}
