// The program starts, shows its main window and quits cleanly.
#include "app/App.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "app/mainWindow.h"
#include "platform/framework/ui/Window.h"
#include "tests/app/AppUnderTest.h"

// Checks start-up in two ways: on the built program, run as a child process with Qt's offscreen
// platform, and inside this process through the AppUnderTest object. The first test waits for the
// child to end before it reads standard error, so the messages it searches are complete. The
// second needs an application without a default window, because it compares the state before and
// after the open event.
TEST(App, TheProgramStartsShowsItsWindowOffscreenAndExitsCleanly) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.start(MERROWICK_PROGRAM, {"--quit-after-open"});
  ASSERT_TRUE(program.waitForStarted(10000));
  ASSERT_TRUE(program.waitForFinished(60000));
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
  EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
  EXPECT_FALSE(errors.contains("QFontDatabase")) << errors.toStdString();  // fonts are installed
  // Its windows, the hidden sign-up page's among them, go before the web engine does.
  EXPECT_FALSE(errors.contains("WebEnginePage still not deleted")) << errors.toStdString();
}

TEST(App, OpenShowsTheCardWindowOverTheShelf) {
  AppUnderTest& app = AppUnderTest::get();
  // The application object is shared by the tests of a process, so a window left by another one
  // would make the null check below fail.
  if (app.mainWindow()) GTEST_SKIP() << "an earlier test of this process made the default window";
  EXPECT_EQ(app.applicationName(), "Merrowick");
  ASSERT_EQ(app.mainWindow(), nullptr);  // not before the open event
  app.raiseOpen();
  ASSERT_NE(app.mainWindow(), nullptr);
  EXPECT_TRUE(app.mainWindow()->isVisible());
  auto* cards = dynamic_cast<mainWindow::mainWindow*>(app.mainWindow());
  ASSERT_NE(cards, nullptr) << "the card window is the default window";
  EXPECT_EQ(cards->title(), "Cards");
  EXPECT_EQ(cards->displayMode(), mainWindow::mainWindow::shelf) << "no view settings yet";
}
