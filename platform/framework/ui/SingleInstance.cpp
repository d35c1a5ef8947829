/*
 * Hands a launch's paths to a program already listening on the local socket, or makes this one the
 * listener. start() alternates between send() and listen(); once listening, accept() takes each
 * peer and read() gathers its bytes until the message is complete. The sending side blocks, while
 * the listening side runs on Qt's signals.
 */
#include "platform/framework/ui/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include "platform/framework/UnhandledException.h"

namespace framework::ui {

namespace {

constexpr int32_t kConnectWait = 500;
// How long a peer may take to send its paths, in milliseconds.
constexpr int32_t kPeerWait = 5000;
constexpr int32_t kListenAttempts = 3;

}  // namespace

SingleInstance::SingleInstance(const std::string& folder) : socketPath_(folder + "/instance") {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::send(const std::string& socketPath, const std::vector<std::string>& paths,
                                             int32_t answerWait) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socketPath));
  if (!socket.waitForConnected(kConnectWait)) return Outcome::Failed;
  // Within the listener's limits: later paths are left out.
  QByteArray message;
  int32_t sent = 0;
  for (const std::string& path : paths) {
    // An empty path would look like the closing empty line, and one containing a line break would
    // arrive as two.
    if (path.empty() || path.find('\n') != std::string::npos) continue;
    const QByteArray line = QByteArray::fromStdString(path) + '\n';
    // The extra 1 keeps room for the closing line break.
    if (sent == kMaxPaths || message.size() + line.size() + 1 > kMaxBytes) break;
    message += line;
    ++sent;
  }
  message += '\n';
  socket.write(message);
  socket.flush();
  // The wait starts again after each piece that arrives, so answerWait limits the silence, not the
  // total time.
  QByteArray answer;
  while (!answer.contains('\n') && socket.waitForReadyRead(answerWait)) answer += socket.readAll();
  return answer.startsWith("ok\n") ? Outcome::Delivered : Outcome::NoAnswer;
}

SingleInstance::Outcome SingleInstance::start(const std::vector<std::string>& paths, PathsHandler handler) {
  handler_ = std::move(handler);
  for (int32_t attempt = 0; attempt < kListenAttempts; ++attempt) {
    const Outcome sent = send(socketPath_, paths);
    // NoAnswer returns here too: something accepted the connection, so its socket must not be
    // removed.
    if (sent != Outcome::Failed) return sent;
    if (listen()) return Outcome::Listening;
  }
  return Outcome::Failed;
}

bool SingleInstance::listen() {
  // Nothing answered on the socket, so a file there is a stale one.
  QLocalServer::removeServer(QString::fromStdString(socketPath_));
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(QString::fromStdString(socketPath_))) {
    delete server;
    return false;
  }
  server_ = server;
  connect(server_, &QLocalServer::newConnection, this, [this] { accept(); });
  return true;
}

void SingleInstance::accept() {
  while (QLocalSocket* peer = server_->nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { read(peer); });
    // With the peer as context, the timer lapses if the peer is deleted first.
    QTimer::singleShot(kPeerWait, peer, [peer] { peer->abort(); });
    // Bytes that came before the connection to readyRead raise no further signal by themselves.
    if (peer->bytesAvailable() > 0) read(peer);
  }
}

void SingleInstance::read(QLocalSocket* peer) {
  // A message may come in pieces, so what has arrived so far is kept on the peer.
  QByteArray received = peer->property("merrowickReceived").toByteArray() + peer->readAll();
  if (received.size() > kMaxBytes || received.count('\n') > kMaxPaths + 1) {
    peer->abort();
    return;
  }
  peer->setProperty("merrowickReceived", received);
  // "a\nb\n\n" is complete, "a\nb\n" is not yet; a lone "\n" is a launch without paths.
  if (!received.endsWith("\n\n") && received != "\n") return;
  std::vector<std::string> paths;
  for (const QByteArray& line : received.split('\n'))
    if (!line.isEmpty()) paths.push_back(line.toStdString());
  // The answer goes out before the handler runs, so a slow handler does not hold up the sender.
  peer->write("ok\n");
  peer->flush();
  peer->disconnectFromServer();
  if (handler_) UnhandledException::guard([this, &paths] { handler_(paths); });
}

}  // namespace framework::ui
