// One running program per user: a launch hands its paths to the listener,
// a stale socket gives way, and a peer beyond the limits is dropped.
#include "platform/framework/ui/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

using framework::ui::SingleInstance;

namespace {

// A socket file nothing listens on, as a crashed program leaves it.
void leaveStaleSocket(const std::string& path) {
  // Binding creates the file and closing the descriptor does not remove it, so the path stays
  // behind without a listener.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // A failed ASSERT returns from this helper alone; the calling test goes on.
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // One byte less than the array is copied into the zeroed struct, so the path stays terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
}

// Sends the raw bytes as a launch would, from another thread, while the
// listener's events run here; whether the answer "ok" came.
bool sendRaw(const std::string& socketPath, const QByteArray& bytes) {
  std::atomic<bool> answered{false};
  std::atomic<bool> done{false};
  // The peer's waits block, and the listener can accept and answer only while this thread runs its
  // events, so the peer needs a thread of its own.
  std::thread peer([&] {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (socket.waitForConnected(2000)) {
      socket.write(bytes);
      socket.flush();
      socket.waitForBytesWritten(2000);
      QByteArray answer;
      while (!answer.contains('\n') && socket.waitForReadyRead(1500)) answer += socket.readAll();
      answered = answer.startsWith("ok\n");
    }
    // Reached without a connection too, so the loop below need not wait out its limit.
    done = true;
  });
  // A peer that gets no answer waits at most 2000 + 2000 + 1500 ms, which stays below the limit
  // given here.
  testing_support::processEventsUntil([&] { return done.load(); }, 8000);
  peer.join();
  return answered.load();
}

}  // namespace

TEST(SingleInstance, AStaleSocketGivesWayAndTheListenerTakesALaunchsPaths) {
  testing_support::TempDir folder;
  leaveStaleSocket(folder.file("instance"));
  SingleInstance listener(folder.path());
  std::vector<std::string> received;
  // The first argument is what this launch would hand to a running listener. As it becomes the
  // listener itself, that path must not turn up in received.
  ASSERT_EQ(listener.start({"/never/sent"}, [&](const std::vector<std::string>& paths) { received = paths; }),
            SingleInstance::Outcome::Listening);
  struct stat info {};
  ASSERT_EQ(::stat(listener.socketPath().c_str(), &info), 0);
  // The mask covers the permission bits of the group and of others; none may be set.
  EXPECT_EQ(info.st_mode & 077, 0u) << "open to others";

  // One path per line, and an empty line ends the message.
  EXPECT_TRUE(sendRaw(listener.socketPath(), "/home/a/Birthday.cards\n/home/a/Café.cardsU\n\n"));
  EXPECT_EQ(received, (std::vector<std::string>{"/home/a/Birthday.cards", "/home/a/Café.cardsU"}));
}

TEST(SingleInstance, APeerBeyondTheLimitsIsDroppedUnheard) {
  testing_support::TempDir folder;
  SingleInstance listener(folder.path());
  int handed = 0;
  ASSERT_EQ(listener.start({}, [&](const std::vector<std::string>&) { ++handed; }), SingleInstance::Outcome::Listening);
  struct named {
    const char* name;
    QByteArray bytes;
  };
  QByteArray manyLines;
  // The loop includes kMaxPaths itself, so the message holds one path too many.
  for (int i = 0; i <= SingleInstance::kMaxPaths; ++i) manyLines += "/c/" + QByteArray::number(i) + ".cards\n";
  // The second case has one byte too many even before its line ends are counted.
  const named cases[] = {
      {"too many paths", manyLines + "\n"},
      {"too many bytes", QByteArray(SingleInstance::kMaxBytes + 1, 'x') + "\n\n"},
  };
  for (const named& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(sendRaw(listener.socketPath(), c.bytes));
  }
  EXPECT_EQ(handed, 0);
  // The listener still serves the next launch.
  EXPECT_TRUE(sendRaw(listener.socketPath(), "/c/ok.cards\n\n"));
  EXPECT_EQ(handed, 1);
}

TEST(SingleInstance, ALaunchSendsNoMorePathsThanTheListenerTakes) {
  testing_support::TempDir folder;
  SingleInstance listener(folder.path());
  std::vector<std::string> received;
  ASSERT_EQ(listener.start({}, [&](const std::vector<std::string>& paths) { received = paths; }),
            SingleInstance::Outcome::Listening);
  std::vector<std::string> many;
  for (int i = 0; i < SingleInstance::kMaxPaths + 44; ++i) many.push_back("/c/" + std::to_string(i) + ".cards");
  // Starts as Failed, so a send that did not finish cannot pass for a delivery.
  std::atomic<SingleInstance::Outcome> outcome{SingleInstance::Outcome::Failed};
  std::atomic<bool> done{false};
  // Sends from a second thread, as the listener answers from this one's events.
  std::thread launch([&] {
    outcome = SingleInstance::send(listener.socketPath(), many);
    done = true;
  });
  testing_support::processEventsUntil([&] { return done.load(); }, 8000);
  launch.join();
  EXPECT_EQ(outcome.load(), SingleInstance::Outcome::Delivered);
  ASSERT_EQ(received.size(), size_t(SingleInstance::kMaxPaths));
  // The paths kept are the first kMaxPaths in their order; the 44 at the end are left out.
  EXPECT_EQ(received.back(), many[SingleInstance::kMaxPaths - 1]);
}

TEST(SingleInstance, ALaunchWithoutAListenerFindsNone) {
  testing_support::TempDir folder;
  // Nothing listens at this path, and send reports that as Failed; it does not become a listener
  // itself.
  EXPECT_EQ(SingleInstance::send(folder.file("instance"), {"/a.cards"}), SingleInstance::Outcome::Failed);
}
