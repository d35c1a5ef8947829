// The sharing helper's entry: starts the event loop and hands the command
// line to the delegate once it runs.
#include <QCoreApplication>
#include <QTimer>

#include "shareagent/AppDelegate.h"

namespace {

// Qt's own diagnostics would go to standard error, which the helper keeps
// silent.
void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(discardMessage);
  QCoreApplication application(argc, argv);
  shareagent::AppDelegate delegate;
  QTimer::singleShot(0, &application,
                     [&delegate] { delegate.applicationDidFinishLaunching(QCoreApplication::arguments()); });
  return application.exec();
}
