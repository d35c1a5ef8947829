// The framework application: guarded event dispatch and its own events.
#include "platform/framework/ui/Application.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileOpenEvent>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"
#include "platform/framework/UnhandledException.h"
#include "tests/platform/framework/ui/TestApplication.h"
#include "tests/support/TestSupport.h"

using testing_support::processEventsUntil;

namespace {

// Counts a User event before throwing, so the test can tell that it was delivered although its
// handler failed. Other events keep QObject's own handling.
class ThrowingReceiver : public QObject {
 public:
  int delivered = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++delivered;
    throw framework::IOException("from an event handler");
  }
};

}  // namespace

TEST(Application, IsTheFrameworkApplication) { EXPECT_EQ(framework::ui::Application::instance(), qApp); }

TEST(Application, IsTheInputProviderOfTheWindowSystem) {
  // setInputProvider returns the provider it replaces, so passing null is how the test gets hold
  // of the installed one. It has to be put back at the end, or later tests would run without it.
  const framework::InputProviderPtr installed = framework::setInputProvider(nullptr);
  ASSERT_TRUE(installed);
  // Nothing presses a button or a key on the offscreen platform.
  EXPECT_FALSE(installed->mouseButtonDown());
  const framework::KeysDown keys = installed->keysDown();
  EXPECT_FALSE(keys.shift || keys.option || keys.control);
  EXPECT_GE(installed->ticks(), int32_t(framework::InputProvider::kFirstTick));
  framework::setInputProvider(installed);
}

TEST(Application, AnExceptionFromAnEventHandlerReachesTheHookAndTheAppGoesOn) {
  testing_support::UnhandledProbe probe;
  ThrowingReceiver receiver;
  QEvent sent(QEvent::User);
  // The exception ends inside the application's dispatch: sendEvent returns false to its caller
  // and does not throw.
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &sent));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  QTimer::singleShot(0, [] { throw std::runtime_error("from a timer slot"); });
  bool later = false;
  // This timer is meant to come after the two posted events and the zero timer, so it ends the
  // wait when they are done. One sent and two posted events make three deliveries, and the timer
  // slot adds the fourth exception.
  QTimer::singleShot(1, [&] { later = true; });
  ASSERT_TRUE(processEventsUntil([&] { return later; }));
  EXPECT_EQ(receiver.delivered, 3);
  EXPECT_EQ(probe.seen,
            (std::vector<std::string>{"IOException: from an event handler", "IOException: from an event handler",
                                      "IOException: from an event handler", "RuntimeException: from a timer slot"}));
}

TEST(Application, RunRaisesOpenThenTheLaunchDocumentsThenCloseOnQuit) {
  TestApplication& app = TestApplication::get();
  app.clearRecord();
  // The placeholder makes the check for an empty list fail if Open never runs.
  std::vector<std::string> documentsAtOpen{"not opened"};
  app.onOpen = [&] {
    documentsAtOpen = app.documents;
    // A zero timer fires only once an event loop is running, so exit is called from inside the
    // loop and its 7 comes back from run.
    QTimer::singleShot(0, &app, [&] { app.exit(7); });
  };
  EXPECT_EQ(app.run(), 7);
  EXPECT_EQ(app.opened, 1);
  EXPECT_TRUE(documentsAtOpen.empty());  // Open comes first
  // The document arrives as an absolute path, so the expected one is resolved against the current
  // folder.
  EXPECT_EQ(app.documents, std::vector<std::string>{QDir::current().absoluteFilePath(kLaunchDocument).toStdString()});
  EXPECT_EQ(app.closed, 1);
  app.clearRecord();
}

TEST(Application, AFailingOpenIsReportedAndTheLoopRuns) {
  testing_support::UnhandledProbe probe;
  TestApplication& app = TestApplication::get();
  app.clearRecord();
  app.onOpen = [&] {
    // The timer has to be set before the throw; after it, the line would not be reached and
    // nothing would end the loop.
    QTimer::singleShot(0, &app, [&] { app.exit(3); });
    throw framework::NilObjectException("menu bar");
  };
  EXPECT_EQ(app.run(), 3);
  EXPECT_EQ(probe.seen, std::vector<std::string>{"NilObjectException: menu bar"});
  EXPECT_EQ(app.documents.size(), 1u);  // the launch document still arrives
  app.clearRecord();
}

TEST(Application, AFileOpenEventBecomesOpenDocument) {
  TestApplication& app = TestApplication::get();
  app.clearRecord();
  // The umlaut, the sharp s and the spaces check that the path comes through as plain UTF-8,
  // neither escaped nor cut.
  QFileOpenEvent open(QString::fromUtf8("/tmp/Grüße zum Fest.cards"));
  QCoreApplication::sendEvent(&app, &open);
  EXPECT_EQ(app.documents, std::vector<std::string>{"/tmp/Grüße zum Fest.cards"});
}

TEST(Application, TheOpenDocumentMethodRaisesOpenDocument) {
  TestApplication& app = TestApplication::get();
  app.clearRecord();
  // Takes a file item directly, without a Qt event, and must end in the same record as a file-open
  // event does.
  app.openDocument(framework::FolderItem::create("/tmp/Chosen from the menu.cardsU"));
  EXPECT_EQ(app.documents, std::vector<std::string>{"/tmp/Chosen from the menu.cardsU"});
}
