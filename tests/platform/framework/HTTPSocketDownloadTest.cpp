// GET into a file: the body of any size lands in the file with progress
// reports and one DownloadComplete; a failure gives one Error and leaves
// what was written; a file that cannot be made raises before any request.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/HTTPSocket.h"
#include "tests/support/LoopbackHTTPServer.h"
#include "tests/support/TestSupport.h"

using framework::HTTPSocket;
using testing_support::LoopbackHTTPServer;

namespace {

// Binary mode and the copy of the whole buffer keep zero bytes and line ends. A file that cannot
// be opened gives "", the same as an empty one.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

struct Download {
  std::vector<std::string> completed;
  std::vector<int32_t> statuses;
  std::vector<int32_t> errors;
  std::vector<std::string> pages;
  // The start values match no body size, so a run without progress reports fails the size checks.
  int64_t lastReceived = -1;
  int64_t lastTotal = -2;
  int progressReports = 0;
};

// Performs one download with each handler recording into the result. The handlers hold `d` by
// reference, so it is declared before the socket and outlives it.
Download run(const std::string& url, const std::string& file) {
  Download d;
  HTTPSocket socket;
  socket.setDownloadCompleteHandler(
      [&](HTTPSocket&, const std::string&, int32_t status, const HTTPSocket::Headers&, const std::string& path) {
        d.completed.push_back(path);
        d.statuses.push_back(status);
      });
  socket.setPageReceivedHandler([&](HTTPSocket&, const std::string&, int32_t, const HTTPSocket::Headers&,
                                    const std::string& body) { d.pages.push_back(body); });
  socket.setErrorHandler([&](HTTPSocket&, int32_t code) { d.errors.push_back(code); });
  socket.setReceiveProgressHandler([&](HTTPSocket&, int64_t received, int64_t total) {
    ++d.progressReports;
    d.lastReceived = received;
    d.lastTotal = total;
  });
  socket.setIdleTimeout(3000);
  socket.Get(url, file);
  testing_support::processEventsUntil([&] { return !d.completed.empty() || !d.errors.empty(); }, 20000);
  // The condition is never true, so events are handled for the full wait and a second completion
  // or a late error would be recorded as well.
  testing_support::processEventsUntil([] { return false; }, 50);
  return d;
}

}  // namespace

TEST(HTTPSocketDownload, BodiesOfAnySizeAndStatusLandInTheFile) {
  LoopbackHTTPServer server;
  // One text answer may hold maxTextBody() bytes; the extra 4096 show that this cap does not apply
  // to a download into a file.
  std::string big(HTTPSocket::maxTextBody() + 4096, '\0');
  // Since 7 is odd, 256 successive bytes take each value once, zero included: i = 37 gives 259,
  // stored as 3. Lost, shifted or text-converted bytes therefore show up.
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  server.page("/big.deb", 200, big);
  server.page("/gone", 404, "not here");
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    std::string path;
    std::string body;
    int32_t status;
  } cases[] = {
      {"larger than a text answer may be", "/big.deb", big, 200},
      {"an error page is a body too", "/gone", "not here", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases write to the same name, so the 8 bytes of the second body must replace the big
    // file of the first and not merely overwrite its beginning.
    const std::string file = dir.file("download");
    const Download d = run(server.url(c.path), file);
    EXPECT_TRUE(d.errors.empty());
    EXPECT_TRUE(d.pages.empty());
    ASSERT_EQ(d.completed.size(), 1u);
    EXPECT_EQ(d.completed[0], file);
    EXPECT_EQ(d.statuses[0], c.status);
    EXPECT_EQ(contentsOf(file), c.body);
    EXPECT_GT(d.progressReports, 0);
    EXPECT_EQ(d.lastReceived, int64_t(c.body.size()));
    EXPECT_EQ(d.lastTotal, int64_t(c.body.size()));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The file is readable and writable by its owner alone, whatever the answer's status.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
}

TEST(HTTPSocketDownload, AFailureLeavesThePartialFileAndAnUnwritableFileRaises) {
  LoopbackHTTPServer server;
  // The header promises 100000 bytes but 7 follow, so the transfer breaks off after part of the
  // body has reached the file.
  server.raw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial");
  testing_support::TempDir dir;
  const Download d = run(server.url("/cut"), dir.file("cut"));
  EXPECT_TRUE(d.completed.empty());
  ASSERT_EQ(d.errors.size(), 1u);
  EXPECT_EQ(contentsOf(dir.file("cut")), "partial");

  HTTPSocket socket;
  // The folders on this path do not exist, so the file cannot be made. Get raises at once and must
  // leave the socket idle.
  EXPECT_THROW(socket.Get(server.url("/cut"), dir.file("no/such/folder/file")), framework::IOException);
  EXPECT_FALSE(socket.busy());
  testing_support::processEventsUntil([] { return false; }, 50);
  // The one request is that of the run above; the wait before this gives a wrongly sent second one
  // time to arrive.
  EXPECT_EQ(server.requests("/cut"), 1);
}
