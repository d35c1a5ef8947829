#pragma once
// A loopback HTTP server for tests: listens on 127.0.0.1 on a port the
// system picks, answers each request from a table of paths, counts the
// requests per path and stops when it goes out of scope. Nothing but the
// loopback is ever reached.
//
// Per path (the request's path, without its query) an answer is one of:
//   - a status, headers and a body: a complete HTTP/1.1 answer with its
//     Content-Length, the connection closed afterwards;
//   - raw bytes: written as they are, then the connection is closed;
//   - silence: the connection is kept open and nothing is written;
//   - close: the connection is closed at once.
// An unknown path gets a 404 with an empty body. The server runs on the
// test's event loop (events must be processed for it to answer).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace testing_support {

class LoopbackHTTPServer {
 public:
  struct Answer {
    enum class Kind { Page, Raw, Silence, Close };
    Kind kind = Kind::Page;
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // the body of a page, or the raw bytes
  };

  LoopbackHTTPServer();
  ~LoopbackHTTPServer();
  LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
  LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

  uint16_t port() const;
  // "http://127.0.0.1:<port>", without a final "/".
  std::string base() const;
  std::string url(const std::string& path) const { return base() + path; }

  void page(const std::string& path, int status, const std::string& body,
            std::vector<std::pair<std::string, std::string>> headers = {});
  // A page with "Content-Type: text/html; charset=utf-8".
  void html(const std::string& path, const std::string& body);
  void raw(const std::string& path, const std::string& bytes);
  void silence(const std::string& path);
  void close(const std::string& path);
  // A 302 to `location` (a path of this server or a whole address).
  void redirect(const std::string& path, const std::string& location);

  // Requests received for the path (without query), and in all.
  int requests(const std::string& path) const;
  int requests() const { return total_; }
  // The request targets (path and query) received, in order.
  const std::vector<std::string>& targets() const { return targets_; }

  // A port on the loopback where nothing listens (bound and closed again).
  static uint16_t refusedPort();

 private:
  void accept();
  void read(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const std::string& target);

  std::unique_ptr<QTcpServer> server_;
  std::unique_ptr<QObject> context_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> counts_;
  std::map<QTcpSocket*, QByteArray> pending_;
  std::vector<std::string> targets_;
  int total_ = 0;
};

}  // namespace testing_support
