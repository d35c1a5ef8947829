/*
 * Runs one GET at a time over QNetworkAccessManager and turns Qt's signals into a single final
 * event. A Request, owned by the socket through request_, gathers the body in memory or in a file,
 * restarts an idle timer on signs of life, and hands its outcome to one of the socket's finishWith
 * methods. Those take the Request out of request_ before they call the handler, so a handler may
 * start the next GET or release the socket. Dropping the Request is also how a running GET is
 * aborted.
 */
#include "platform/framework/HTTPSocket.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"

namespace framework {

namespace {

// Named errors come first, then the proxy errors by range. NoError also ends as Other, which
// finished() relies on when a reply brings no HTTP status.
HTTPSocket::Failure failureOf(QNetworkReply::NetworkError error) {
  using F = HTTPSocket::Failure;
  switch (error) {
    case QNetworkReply::ConnectionRefusedError: return F::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError: return F::RemoteClosed;
    case QNetworkReply::HostNotFoundError: return F::HostNotFound;
    case QNetworkReply::TimeoutError: return F::Timeout;
    case QNetworkReply::OperationCanceledError: return F::Cancelled;
    case QNetworkReply::SslHandshakeFailedError: return F::SslHandshake;
    case QNetworkReply::TemporaryNetworkFailureError: return F::TemporaryNetwork;
    case QNetworkReply::NetworkSessionFailedError: return F::NetworkSession;
    case QNetworkReply::ProtocolUnknownError: return F::ProtocolUnknown;
    case QNetworkReply::ProtocolInvalidOperationError: return F::ProtocolInvalidOperation;
    case QNetworkReply::ProtocolFailure: return F::ProtocolFailure;
    case QNetworkReply::InsecureRedirectError: return F::InsecureRedirect;
    case QNetworkReply::TooManyRedirectsError: return F::TooManyRedirects;
    default: break;
  }
  if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError) {
    return F::ProxyFailure;
  }
  return F::Other;
}

// Qt reports an HTTP status of 4xx or 5xx as an error, yet the answer came
// whole.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

}  // namespace

int32_t HTTPSocket::errorCodeFor(Failure failure) {
  // HostNotFound, for one, gives 103. A cancel counts as a time-out; it is not the Request's own
  // abort, whose signals are cut beforehand.
  switch (failure) {
    case Failure::ConnectionRefused:
    case Failure::RemoteClosed:
    case Failure::TemporaryNetwork:
    case Failure::NetworkSession:
    case Failure::ProtocolFailure: return kConnectionLost;
    case Failure::HostNotFound: return kNameNotResolved;
    case Failure::Timeout:
    case Failure::Cancelled: return kTimedOut;
    case Failure::ProtocolUnknown:
    case Failure::ProtocolInvalidOperation:
    case Failure::InsecureRedirect:
    case Failure::TooManyRedirects: return kInvalidRequest;
    case Failure::SslHandshake: return kSecureChannelFailed;
    case Failure::ProxyFailure:
    case Failure::Other: break;
  }
  return kTransportFailed;
}

// One running GET. Every Qt object goes with deleteLater, since the
// request may end inside one of their signals.
class HTTPSocket::Request {
 public:
  // With a file, the body goes into it (already open for writing).
  Request(HTTPSocket& socket, const std::string& url, std::unique_ptr<QFile> file = nullptr)
      : socket_(socket), url_(url), file_(std::move(file)) {
    manager_ = new QNetworkAccessManager();
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    reply_ = manager_->get(request);
    idle_ = new QTimer();
    idle_->setSingleShot(true);
    QObject::connect(idle_, &QTimer::timeout, idle_, [this] { fail(kTimedOut); });
    auto alive = [this] { idle_->start(socket_.idleTimeout()); };
    QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [this, alive] {
      alive();
      checkDeclaredLength();
    });
    QObject::connect(reply_, &QNetworkReply::redirected, reply_, alive);
    QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this, alive] {
      alive();
      readAvailable();
    });
    QObject::connect(reply_, &QNetworkReply::downloadProgress, reply_,
                     [this](qint64 received, qint64 total) { socket_.reportProgress(received, total); });
    QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { finished(); });
    // Starts the clock before anything has arrived, so a server that never answers also ends in
    // kTimedOut.
    alive();
  }

  // Runs at the end of the finishWith calls too, when the socket may already be gone, so it must
  // not use socket_. Signals are disconnected before abort(), because abort() emits finished and
  // would otherwise raise an event for a dropped request.
  ~Request() {
    idle_->stop();
    QObject::disconnect(idle_, nullptr, nullptr, nullptr);
    idle_->deleteLater();
    QObject::disconnect(reply_, nullptr, nullptr, nullptr);
    if (reply_->isRunning()) reply_->abort();
    reply_->deleteLater();
    manager_->deleteLater();
  }

  void restartIdle() {
    // An inactive timer has already fired, and a new interval must not arm it again.
    if (idle_->isActive()) idle_->start(socket_.idleTimeout());
  }

 private:
  void checkDeclaredLength() {
    if (file_) return;  // a download has no limit
    // Ends an oversized page before its body is gathered: a declared 8388609 bytes fails, 8388608
    // passes. Without the header, the running size in readAvailable sets the limit.
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxTextBody()) fail(kBodyTooLarge);
  }

  // May end the request: nothing after it touches `this`.
  void readAvailable() {
    if (file_) {
      const QByteArray data = reply_->readAll();
      if (file_->write(data) != data.size()) fail(kTransportFailed);
      return;
    }
    body_ += reply_->readAll().toStdString();
    if (static_cast<int64_t>(body_.size()) > maxTextBody()) fail(kBodyTooLarge);
  }

  void finished() {
    const QNetworkReply::NetworkError error = reply_->error();
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 passes: Qt sets an error for it, but a status is present and the error lies in the
    // HTTP ranges. A connection lost in mid-body also has a status, yet its error is outside them,
    // so it fails.
    if (!status.isValid() || (error != QNetworkReply::NoError && !isHttpStatusError(error))) {
      fail(errorCodeFor(failureOf(error)));
      return;
    }
    if (file_) {
      finishDownload(status.toInt());
      return;
    }
    // Bytes may still be buffered when finished arrives, so the rest is read and the limit tested
    // again.
    body_ += reply_->readAll().toStdString();
    if (static_cast<int64_t>(body_.size()) > maxTextBody()) {
      fail(kBodyTooLarge);
      return;
    }
    socket_.finishWithPage(url_, status.toInt(), headersOf(), body_);
  }

  void finishDownload(int32_t status) {
    const QByteArray rest = reply_->readAll();
    // flush() brings out write errors that buffering held back; the file is then closed before the
    // handler is told of it.
    const bool written = file_->write(rest) == rest.size() && file_->flush();
    const std::string path = file_->fileName().toStdString();
    file_->close();
    if (!written) {
      fail(kTransportFailed);
      return;
    }
    socket_.finishWithDownload(url_, status, headersOf(), path);
  }

  Headers headersOf() const {
    Headers headers;
    for (const auto& [name, value] : reply_->rawHeaderPairs())
      headers.emplace_back(name.toStdString(), value.toStdString());
    return headers;
  }

  // Destroys this Request before it returns, so callers must return at once without touching a
  // member.
  void fail(int32_t code) { socket_.finishWithError(code); }

  HTTPSocket& socket_;
  std::string url_;
  std::string body_;
  std::unique_ptr<QFile> file_;
  QNetworkAccessManager* manager_ = nullptr;
  QNetworkReply* reply_ = nullptr;
  QTimer* idle_ = nullptr;
};

HTTPSocket::HTTPSocket() = default;

// Defined here, where Request is complete, as the unique_ptr's deletion needs.
HTTPSocket::~HTTPSocket() = default;

void HTTPSocket::setIdleTimeout(int32_t ms) {
  // Zero or less becomes 1 ms; a running request takes the new interval from now.
  idleTimeoutMs_ = std::max<int32_t>(ms, 1);
  if (request_) request_->restartIdle();
}

void HTTPSocket::Get(const std::string& url) {
  request_.reset();
  request_ = std::make_unique<Request>(*this, url);
}

void HTTPSocket::Get(const std::string& url, const std::string& file) {
  // Dropping the old request first closes its file, which may be the same path about to be
  // emptied. If opening then throws, the socket is left idle.
  request_.reset();
  auto target = std::make_unique<QFile>(QString::fromStdString(file));
  if (!target->open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw IOException("Unable to write the file \"" + file + "\": " + target->errorString().toStdString());
  if (!QFile::setPermissions(target->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    throw IOException("Unable to protect the file \"" + file + "\"");
  request_ = std::make_unique<Request>(*this, url, std::move(target));
}

void HTTPSocket::Disconnect() { request_.reset(); }

bool HTTPSocket::busy() const { return request_ != nullptr; }

void HTTPSocket::finishWithPage(const std::string& url, int32_t status, const Headers& headers,
                                const std::string& body) {
  // The request outlives the handler, which may release this socket.
  std::unique_ptr<Request> done = std::move(request_);
  PageReceivedHandler handler = pageReceived_;
  if (handler) UnhandledException::guard([&] { handler(*this, url, status, headers, body); });
}

void HTTPSocket::finishWithDownload(const std::string& url, int32_t status, const Headers& headers,
                                    const std::string& file) {
  // The url refers to a string inside the Request, so done must keep it alive until the handler
  // returns.
  std::unique_ptr<Request> done = std::move(request_);
  // Called through a copy, since the handler may replace itself or release the socket while it
  // runs.
  DownloadCompleteHandler handler = downloadComplete_;
  if (handler) UnhandledException::guard([&] { handler(*this, url, status, headers, file); });
}

// Raised from within the request: the handler may release this socket, so
// the request touches nothing after it.
void HTTPSocket::reportProgress(int64_t received, int64_t total) {
  ReceiveProgressHandler handler = progress_;
  if (handler) UnhandledException::guard([&] { handler(*this, received, total); });
}

void HTTPSocket::finishWithError(int32_t code) {
  std::unique_ptr<Request> done = std::move(request_);
  ErrorHandler handler = error_;
  if (handler) UnhandledException::guard([&] { handler(*this, code); });
}

}  // namespace framework
