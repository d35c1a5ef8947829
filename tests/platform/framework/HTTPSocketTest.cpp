// The HTTP socket against the loopback server: complete answers of any
// status reach PageReceived, every failure ends in one Error, and a socket
// released mid-request raises nothing.
#include "platform/framework/HTTPSocket.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LoopbackHTTPServer.h"
#include "tests/support/TestSupport.h"

using framework::HTTPSocket;
using testing_support::LoopbackHTTPServer;
using testing_support::processEventsUntil;

namespace {

// A page adds one entry to each of the first four lists, so equal indexes belong to the same
// answer; an error adds to `errors` alone. events() therefore counts pages and errors together.
struct Outcome {
  std::vector<int32_t> statuses;
  std::vector<std::string> urls;
  std::vector<std::string> bodies;
  std::vector<HTTPSocket::Headers> headers;
  std::vector<int32_t> errors;
  int events() const { return static_cast<int>(statuses.size() + errors.size()); }
};

// A socket whose events are recorded into `outcome`.
std::unique_ptr<HTTPSocket> recordingSocket(Outcome& outcome) {
  auto socket = std::make_unique<HTTPSocket>();
  // The handlers keep a reference to `outcome`, so it must outlive the socket; callers declare it
  // first.
  socket->setPageReceivedHandler([&outcome](HTTPSocket&, const std::string& url, int32_t status,
                                            const HTTPSocket::Headers& headers, const std::string& body) {
    outcome.urls.push_back(url);
    outcome.statuses.push_back(status);
    outcome.headers.push_back(headers);
    outcome.bodies.push_back(body);
  });
  socket->setErrorHandler([&outcome](HTTPSocket&, int32_t code) { outcome.errors.push_back(code); });
  return socket;
}

// Runs one GET to its end, then a little longer to see no second event.
Outcome fetch(const std::string& url, int32_t idleTimeoutMs = 60000) {
  Outcome outcome;
  auto socket = recordingSocket(outcome);
  socket->setIdleTimeout(idleTimeoutMs);
  socket->Get(url);
  // Either kind of event ends the wait. If none comes, the wait runs out and the returned outcome
  // is empty, which the callers' size checks report.
  processEventsUntil([&] { return outcome.events() > 0; }, 20000);
  processEventsUntil([] { return false; }, 100);
  EXPECT_FALSE(socket->busy());
  return outcome;
}

// Names are compared exactly, case included, and the first match wins. A missing header gives "",
// the same as an empty value.
std::string header(const HTTPSocket::Headers& headers, const std::string& name) {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return "";
}

}  // namespace

TEST(HTTPSocket, CompleteAnswersOfAnyStatusArriveWhole) {
  LoopbackHTTPServer server;
  // FF, FE and the lone 80 are not valid UTF-8, while C3 A9 is. A body that passed through a text
  // conversion would come back with replacements and differ.
  const std::string invalidUTF8 = "caf\xC3\xA9 \xFF\xFE\x80 end";
  server.page("/ok", 200, "hello", {{"X-Kind", "greeting"}});
  server.page("/missing", 404, "not here");
  server.page("/bytes", 200, invalidUTF8);
  server.page("/failing", 500, "broken");
  server.redirect("/moved", "/ok");
  struct Case {
    const char* name;
    std::string path;
    int32_t status;
    std::string body;
  } cases[] = {
      {"200", "/ok", 200, "hello"},
      {"404", "/missing", 404, "not here"},
      {"500", "/failing", 500, "broken"},
      {"invalid UTF-8", "/bytes", 200, invalidUTF8},
      {"redirect followed", "/moved", 200, "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = fetch(server.url(c.path));
    EXPECT_TRUE(outcome.errors.empty());
    ASSERT_EQ(outcome.statuses.size(), 1u);
    EXPECT_EQ(outcome.statuses[0], c.status);
    EXPECT_EQ(outcome.bodies[0], c.body);
    // The URL handed over is the one asked for: after the redirect the body is that of "/ok", yet
    // the address is still "/moved".
    EXPECT_EQ(outcome.urls[0], server.url(c.path));
  }
  // at(0) raises if no page arrived, where plain indexing would read past the end of an empty
  // list.
  EXPECT_EQ(header(fetch(server.url("/ok")).headers.at(0), "X-Kind"), "greeting");
}

TEST(HTTPSocket, EveryFailureGivesOneErrorAndNoPage) {
  LoopbackHTTPServer server;
  server.silence("/silent");
  server.raw("/garbage", "\x01\x02 this is no HTTP at all\r\n\r\n\xFF");
  // 100 bytes are promised and 9 sent before the connection closes, so the part that did arrive
  // must not be passed on as a page.
  server.raw("/short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly part");
  // Just 5 bytes follow the declared 9000000, so the expected kBodyTooLarge has to come from the
  // header; waiting for the body would end in a lost connection instead.
  server.raw("/huge", "HTTP/1.1 200 OK\r\nContent-Length: 9000000\r\nConnection: close\r\n\r\nstart");
  // No length is declared here, so the limit has to be noticed while the body comes in. One byte
  // over maxTextBody() is the smallest body that must fail.
  server.raw("/hugeUndeclared", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                    std::string(static_cast<size_t>(HTTPSocket::maxTextBody()) + 1, 'x'));
  server.close("/closed");
  server.redirect("/loopA", "/loopB");
  server.redirect("/loopB", "/loopA");
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHTTPServer::refusedPort()) + "/";
  struct Case {
    const char* name;
    std::string url;
    int32_t code;
  } cases[] = {
      {"refused port", refused, HTTPSocket::kConnectionLost},
      {"silent server", server.url("/silent"), HTTPSocket::kTimedOut},
      {"non-HTTP bytes", server.url("/garbage"), HTTPSocket::kConnectionLost},
      {"body short of its length", server.url("/short"), HTTPSocket::kConnectionLost},
      {"closed without answer", server.url("/closed"), HTTPSocket::kConnectionLost},
      {"declared body over the cap", server.url("/huge"), HTTPSocket::kBodyTooLarge},
      {"body over the cap", server.url("/hugeUndeclared"), HTTPSocket::kBodyTooLarge},
      {"redirect loop", server.url("/loopA"), HTTPSocket::kInvalidRequest},
      {"unknown scheme", "gopher://127.0.0.1/", HTTPSocket::kInvalidRequest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The short idle time of 300 ms lets the silent server's case end in kTimedOut quickly instead
    // of after the default 60000.
    const Outcome outcome = fetch(c.url, 300);
    EXPECT_TRUE(outcome.statuses.empty());
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0], c.code);
  }
}

// The expected codes are written as numbers and not as the class's constants, so changing a value
// fails here. Several failures share a code: refused, closed and protocol all give 102, and a
// proxy failure gives the general 100. No server is needed, as the mapping is called directly.
TEST(HTTPSocket, ErrorCodesComeFromOneTable) {
  using F = HTTPSocket::Failure;
  struct Case {
    const char* name;
    F failure;
    int32_t code;
  } cases[] = {
      {"name not resolved", F::HostNotFound, 103},
      {"refused", F::ConnectionRefused, 102},
      {"closed", F::RemoteClosed, 102},
      {"protocol", F::ProtocolFailure, 102},
      {"timeout", F::Timeout, 104},
      {"redirect loop", F::TooManyRedirects, 106},
      {"insecure redirect", F::InsecureRedirect, 106},
      {"certificate", F::SslHandshake, 109},
      {"other", F::Other, 100},
      {"proxy", F::ProxyFailure, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HTTPSocket::errorCodeFor(c.failure), c.code);
  }
}

TEST(HTTPSocket, ReleasedOrRestartedMidRequestRaisesNothing) {
  LoopbackHTTPServer server;
  server.silence("/silent");
  server.page("/ok", 200, "second");
  // One record serves both sockets, so a late event from the released one would be counted too. It
  // is declared outside the inner block because the handlers refer to it.
  Outcome outcome;
  {
    auto socket = recordingSocket(outcome);
    socket->setIdleTimeout(200);
    socket->Get(server.url("/silent"));
    // The request must have reached the server before the block ends; otherwise the socket would
    // be released before there was anything to interrupt.
    processEventsUntil([&] { return server.requests("/silent") == 1; });
  }
  auto restarted = recordingSocket(outcome);
  restarted->Get(server.url("/silent"));
  // The count is 2 because the released socket's request was the first.
  processEventsUntil([&] { return server.requests("/silent") == 2; });
  // A second Get on a busy socket replaces the pending request, which must end without an error of
  // its own.
  restarted->Get(server.url("/ok"));
  processEventsUntil([&] { return outcome.events() > 0; });
  // The wait of 400 goes past the 200 ms idle time of the released socket, so a timer that
  // survived it would have fired by now.
  processEventsUntil([] { return false; }, 400);
  EXPECT_TRUE(outcome.errors.empty());
  ASSERT_EQ(outcome.bodies.size(), 1u);
  EXPECT_EQ(outcome.bodies[0], "second");
}

TEST(HTTPSocket, AHandlerMayReleaseTheSocketOrAskAgain) {
  LoopbackHTTPServer server;
  server.page("/first", 200, "one");
  server.page("/second", 404, "two");
  std::vector<std::string> bodies;
  auto socket = std::make_unique<HTTPSocket>();
  socket->setPageReceivedHandler(
      [&](HTTPSocket& self, const std::string&, int32_t, const HTTPSocket::Headers&, const std::string& body) {
        bodies.push_back(body);
        if (bodies.size() == 1) {
          // Asking again from within the handler means that the socket must be done with the first
          // answer before it calls the handler.
          self.Get(server.url("/second"));
        } else {
          // This destroys the socket whose handler is running, so it comes last: `self` is no
          // longer valid afterwards. The socket, for its part, must not touch its own members once
          // the handler returns.
          socket.reset();
        }
      });
  socket->Get(server.url("/first"));
  // The second answer empties the pointer, so this wait covers both requests in turn.
  ASSERT_TRUE(processEventsUntil([&] { return socket == nullptr; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two"}));
}
