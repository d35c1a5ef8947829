#pragma once
// The framework's HTTP socket over QNetworkAccessManager: one asynchronous
// request at a time, whose outcome arrives on the main thread as exactly
// one of two events.
//
// PageReceived(url, status, headers, body) for every complete answer,
// whatever its status (404 and 500 included): url is the address asked
// for, headers the answer's header lines in order, body its bytes as
// received (never decoded, so invalid UTF-8 arrives whole).
//
// Error(code) for everything else: a transport failure, an answer cut
// short or not HTTP at all, a body over maxTextBody(), no data for
// idleTimeout() milliseconds (60 s unless set), a redirect loop or a
// redirect from HTTPS to HTTP, a certificate the system does not trust
// (never ignored). The codes come from errorCodeFor().
//
// Get(url, file) writes the body into the file instead, with no limit on
// its size: ReceiveProgress(received, total) as data arrives (total -1
// when the answer does not declare its length), then
// DownloadComplete(url, status, headers, file) for a complete answer of
// any status, or Error(code). The file is left as far as it was written
// when the request fails or is disconnected. ReceiveProgress is raised
// for text requests too.
//
// Redirects are followed as Qt does by default. A handler may release
// the socket; a socket released while a request runs aborts it and
// raises nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Object.h"

namespace framework {

class HTTPSocket : public Object {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  using PageReceivedHandler = std::function<void(HTTPSocket& socket, const std::string& url, int32_t status,
                                                 const Headers& headers, const std::string& body)>;
  using ErrorHandler = std::function<void(HTTPSocket& socket, int32_t code)>;
  using ReceiveProgressHandler = std::function<void(HTTPSocket& socket, int64_t received, int64_t total)>;
  using DownloadCompleteHandler = std::function<void(HTTPSocket& socket, const std::string& url, int32_t status,
                                                     const Headers& headers, const std::string& file)>;

  // The error codes.
  enum ErrorCode : int32_t {
    kTransportFailed = 100,      // any failure the table below does not name
    kConnectionLost = 102,       // refused, reset, closed early, truncated or not HTTP
    kNameNotResolved = 103,      // the host name does not resolve
    kTimedOut = 104,             // no data for the idle time-out
    kInvalidRequest = 106,       // a malformed address, an unknown scheme, a redirect loop or downgrade
    kBodyTooLarge = 108,         // a text body over maxTextBody()
    kSecureChannelFailed = 109,  // TLS failure or an untrusted certificate
  };

  // What the transport layer may report, independent of Qt's numbering.
  enum class Failure {
    Other,
    ConnectionRefused,
    RemoteClosed,
    HostNotFound,
    Timeout,
    Cancelled,
    SslHandshake,
    TemporaryNetwork,
    NetworkSession,
    ProxyFailure,
    ProtocolUnknown,
    ProtocolInvalidOperation,
    ProtocolFailure,
    InsecureRedirect,
    TooManyRedirects,
  };

  // The one table from a transport failure to an Error code.
  static int32_t errorCodeFor(Failure failure);

  // 8 MiB.
  static constexpr int64_t maxTextBody() { return 8 * 1024 * 1024; }

  HTTPSocket();
  ~HTTPSocket() override;
  HTTPSocket(const HTTPSocket&) = delete;
  HTTPSocket& operator=(const HTTPSocket&) = delete;
  std::string className() const override { return "HTTPSocket"; }

  // Handlers are set and cleared (with an empty function) by these.
  void setPageReceivedHandler(PageReceivedHandler handler) { pageReceived_ = std::move(handler); }
  void setErrorHandler(ErrorHandler handler) { error_ = std::move(handler); }
  void setReceiveProgressHandler(ReceiveProgressHandler handler) { progress_ = std::move(handler); }
  void setDownloadCompleteHandler(DownloadCompleteHandler handler) { downloadComplete_ = std::move(handler); }

  // Milliseconds without data after which a request fails with kTimedOut.
  int32_t idleTimeout() const { return idleTimeoutMs_; }
  void setIdleTimeout(int32_t ms);

  // Starts a GET of the address and returns at once; a request still
  // running is aborted first, raising nothing.
  void Get(const std::string& url);
  // The same, writing the body into the file (made or emptied, readable by
  // the user alone when made); raises IOException, before any request,
  // when the file cannot be opened for writing.
  void Get(const std::string& url, const std::string& file);
  // Aborts the running request, raising nothing; nothing when idle.
  void Disconnect();
  bool busy() const;

 private:
  class Request;
  friend class Request;
  void finishWithPage(const std::string& url, int32_t status, const Headers& headers, const std::string& body);
  void finishWithError(int32_t code);
  void finishWithDownload(const std::string& url, int32_t status, const Headers& headers, const std::string& file);
  void reportProgress(int64_t received, int64_t total);

  PageReceivedHandler pageReceived_;
  ErrorHandler error_;
  ReceiveProgressHandler progress_;
  DownloadCompleteHandler downloadComplete_;
  int32_t idleTimeoutMs_ = 60000;
  std::unique_ptr<Request> request_;
};

using HTTPSocketPtr = std::shared_ptr<HTTPSocket>;

}  // namespace framework
