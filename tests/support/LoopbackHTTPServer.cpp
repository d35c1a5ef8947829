/*
 * Serves canned answers over a QTcpServer driven by Qt signals. The setup methods fill a table
 * keyed by path; a connection then passes through accept, which registers the socket, read, which
 * gathers bytes until the headers are complete, and answer, which counts the request and replies
 * from the table. The slots are tied to context_, so destroying that object cuts them all off at
 * once.
 */
#include "tests/support/LoopbackHTTPServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <stdexcept>

namespace testing_support {

namespace {

// Codes not listed get a placeholder phrase: 204 is sent as "HTTP/1.1 204 Status".
const char* reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

LoopbackHTTPServer::LoopbackHTTPServer()
    : server_(std::make_unique<QTcpServer>()), context_(std::make_unique<QObject>()) {
  // Port 0 asks the system for a free port, which port() then reports.
  if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("loopback server: cannot listen");
  QObject::connect(server_.get(), &QTcpServer::newConnection, context_.get(), [this] { accept(); });
}

// The context goes first because abort() can emit disconnected, and our slot for it would erase
// from pending_ while the loop walks it.
LoopbackHTTPServer::~LoopbackHTTPServer() {
  context_.reset();  // no more slots of ours run
  for (auto& [socket, bytes] : pending_) {
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
  }
  server_->close();
}

uint16_t LoopbackHTTPServer::port() const { return server_->serverPort(); }

std::string LoopbackHTTPServer::base() const { return "http://127.0.0.1:" + std::to_string(port()); }

// A second call for the same path replaces the earlier answer, whatever its kind.
void LoopbackHTTPServer::page(const std::string& path, int status, const std::string& body,
                              std::vector<std::pair<std::string, std::string>> headers) {
  Answer answer;
  answer.status = status;
  answer.body = body;
  answer.headers = std::move(headers);
  answers_[path] = std::move(answer);
}

void LoopbackHTTPServer::html(const std::string& path, const std::string& body) {
  page(path, 200, body, {{"Content-Type", "text/html; charset=utf-8"}});
}

void LoopbackHTTPServer::raw(const std::string& path, const std::string& bytes) {
  Answer answer;
  answer.kind = Answer::Kind::Raw;
  answer.body = bytes;
  answers_[path] = std::move(answer);
}

void LoopbackHTTPServer::silence(const std::string& path) {
  Answer answer;
  answer.kind = Answer::Kind::Silence;
  answers_[path] = std::move(answer);
}

void LoopbackHTTPServer::close(const std::string& path) {
  Answer answer;
  answer.kind = Answer::Kind::Close;
  answers_[path] = std::move(answer);
}

void LoopbackHTTPServer::redirect(const std::string& path, const std::string& location) {
  page(path, 302, "", {{"Location", location.rfind("http", 0) == 0 ? location : base() + location}});
}

int LoopbackHTTPServer::requests(const std::string& path) const {
  auto found = counts_.find(path);
  return found == counts_.end() ? 0 : found->second;
}

uint16_t LoopbackHTTPServer::refusedPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("loopback server: cannot listen");
  const uint16_t port = probe.serverPort();
  probe.close();
  return port;
}

void LoopbackHTTPServer::accept() {
  // One signal can stand for several waiting connections, so the queue is drained.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    // Creates an empty entry, so the destructor also finds sockets that have not sent anything.
    pending_[socket];
    QObject::connect(socket, &QTcpSocket::readyRead, context_.get(), [this, socket] { read(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, context_.get(), [this, socket] {
      pending_.erase(socket);
      socket->deleteLater();
    });
  }
}

// A request may arrive in pieces, so the bytes pile up per socket until the blank line that ends
// the headers.
void LoopbackHTTPServer::read(QTcpSocket* socket) {
  QByteArray& bytes = pending_[socket];
  bytes += socket->readAll();
  const int headerEnd = bytes.indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  const QByteArray requestLine = bytes.left(bytes.indexOf("\r\n"));
  const QList<QByteArray> parts = requestLine.split(' ');
  // Cleared before answering, since closing the socket can emit disconnected at once and erase the
  // entry that bytes refers to.
  bytes.clear();
  answer(socket, parts.size() >= 2 ? parts[1].toStdString() : std::string("/"));
}

void LoopbackHTTPServer::answer(QTcpSocket* socket, const std::string& target) {
  // "/a?b=1" is looked up and counted as "/a", while targets_ keeps the query. Without a "?" the
  // whole target is the path.
  const std::string path = target.substr(0, target.find('?'));
  // Counting comes before the lookup, so silent, closed and unknown paths are counted too.
  ++total_;
  ++counts_[path];
  targets_.push_back(target);
  auto found = answers_.find(path);
  Answer answer;
  if (found != answers_.end()) {
    answer = found->second;
  } else {
    answer.status = 404;
  }
  switch (answer.kind) {
    case Answer::Kind::Silence: return;
    case Answer::Kind::Close: socket->disconnectFromHost(); return;
    case Answer::Kind::Raw:
      socket->write(answer.body.data(), static_cast<qint64>(answer.body.size()));
      // disconnectFromHost waits until the buffered bytes have been written, so the answer is not
      // cut short.
      socket->disconnectFromHost();
      return;
    case Answer::Kind::Page: break;
  }
  std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonOf(answer.status) + "\r\n";
  for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
  head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
  const std::string whole = head + answer.body;
  socket->write(whole.data(), static_cast<qint64>(whole.size()));
  socket->disconnectFromHost();
}

}  // namespace testing_support
