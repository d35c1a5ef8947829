#pragma once
// One running program per user: a local socket in a folder of the user's
// own (the caller makes and checks the folder). A launch first tries to
// hand its paths to the program listening there; when none listens it
// removes a stale socket and listens itself (a lost race with another
// launch tries again).
//
// Exchange: the launch sends each path as a UTF-8 line ("\n" ends it) and
// an empty line; the listener answers "ok\n" and hands the paths on. A
// listener drops a peer that sends more than kMaxPaths lines or kMaxBytes
// bytes, or that stays silent, without handing anything on. The socket is
// open to the user alone.
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace framework::ui {

class SingleInstance : public QObject {
 public:
  static constexpr int32_t kMaxPaths = 256;
  static constexpr int32_t kMaxBytes = 64 * 1024;
  // How long a launch waits for the listener's answer, in milliseconds.
  static constexpr int32_t kAnswerWait = 2000;

  // The socket's file name is the folder's path, "/" and "instance".
  explicit SingleInstance(const std::string& folder);
  ~SingleInstance() override;

  const std::string& socketPath() const { return socketPath_; }

  enum class Outcome {
    Delivered,  // a running program took the paths: this launch ends
    NoAnswer,   // one listens but did not answer in time
    Listening,  // none ran: this program listens now
    Failed,     // none ran and listening failed
  };
  // Hands the paths over or listens; paths received later go to the
  // handler, on the main thread.
  using PathsHandler = std::function<void(const std::vector<std::string>&)>;
  Outcome start(const std::vector<std::string>& paths, PathsHandler handler);

  // Sends the paths to a listener and waits for its answer; paths beyond
  // kMaxPaths or kMaxBytes are left out.
  static Outcome send(const std::string& socketPath, const std::vector<std::string>& paths,
                      int32_t answerWait = kAnswerWait);

 private:
  bool listen();
  void accept();
  void read(QLocalSocket* peer);

  std::string socketPath_;
  PathsHandler handler_;
  QLocalServer* server_ = nullptr;
};

}  // namespace framework::ui
