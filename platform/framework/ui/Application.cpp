/*
 * Ties the program's life to Qt's event loop and routes exceptions from application code to the
 * framework's handler. The constructor installs the input provider and the window-order callback;
 * the destructor takes both back once the remaining windows are deleted. run() queues the start-up
 * events so that they arrive inside the loop, and files the system hands over later take the same
 * OpenDocument() route. Quitting rests on one process-wide flag, set before the windows are asked
 * to close and read again before the loop is ended.
 */
#include "platform/framework/ui/Application.h"

#include <QEventLoop>

#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/MenuBar.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/Window.h"
#include "platform/framework/ui/WindowList.h"
#include "platform/native/NSApplication.h"

namespace framework::ui {

namespace {

// The window system's state at the moment of asking, not that of the event
// being handled.
class WindowSystemInput : public InputProvider {
 public:
  bool mouseButtonDown() const override { return QGuiApplication::mouseButtons() != Qt::NoButton; }
  KeysDown keysDown() const override {
    // queryKeyboardModifiers() asks the window system; keyboardModifiers() would only repeat what
    // the last delivered event carried.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    KeysDown keys;
    keys.shift = held.testFlag(Qt::ShiftModifier);
    keys.option = held.testFlag(Qt::AltModifier);
    keys.control = held.testFlag(Qt::ControlModifier);
    return keys;
  }
};

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), previousInputProvider_(setInputProvider(std::make_shared<WindowSystemInput>())) {
  // The loop is already ending when this signal comes, so Close() can tidy up but cannot cancel
  // the quit.
  QObject::connect(this, &QCoreApplication::aboutToQuit, this,
                   [this] { UnhandledException::guard([this] { Close(); }); });
  QObject::connect(this, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) UnhandledException::guard([this] { Activate(); });
  });
  // Closing the last window leaves the program running; it ends through requestQuit() or Quit().
  setQuitOnLastWindowClosed(false);
  native::setApplicationWindowOrder([] {
    std::vector<QWidget*> windows;
    for (Window* window : WindowList::windows()) windows.push_back(window);
    return windows;
  });
}

Application::~Application() {
  // The windows still there go before the application does: what they hold
  // (web pages above all) must not outlive the services it tears down.
  std::vector<QPointer<Window>> remaining;
  // Deleting one window can delete others it owns. A QPointer then turns null, and deleting null
  // does nothing.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<Window*>(widget)) remaining.emplace_back(window);
  for (const QPointer<Window>& window : remaining) delete window.data();
  native::setApplicationWindowOrder(nullptr);
  setInputProvider(std::move(previousInputProvider_));
}

void Application::DoEvents(int32_t milliseconds) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The wait is an upper limit: DoEvents(50) makes the plain pass and then a second one bounded by
  // 50 ms, while the default of -1 skips the second.
  if (milliseconds >= 0) QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

Application* Application::instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

int Application::run() {
  // A zero timer fires only once exec() runs, so Open() may rely on a live loop. Each document has
  // its own guard, so one that throws does not keep the next from opening.
  QTimer::singleShot(0, this, [this] {
    UnhandledException::guard([this] { Open(); });
    for (const std::string& path : documentArguments())
      UnhandledException::guard([this, &path] { OpenDocument(FolderItem::create(path)); });
  });
  return exec();
}

std::vector<std::string> Application::documentArguments() const {
  std::vector<std::string> documents;
  const QStringList given = QCoreApplication::arguments();
  // Index 0 is the program's own name.
  for (qsizetype i = 1; i < given.size(); ++i)
    if (!given[i].startsWith('-')) documents.push_back(given[i].toStdString());
  return documents;
}

bool Application::hasOption(const std::string& option) const {
  return QCoreApplication::arguments().contains(QString::fromStdString(option));
}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Qt's own worker threads (the network's among them) deliver events too;
  // the framework's dispatch scope belongs to the main thread alone.
  if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
  // Stays false when the receiver throws, so Qt is told the event was not handled.
  bool result = false;
  UnhandledException::guard([&] { result = QApplication::notify(receiver, event); });
  return result;
}

bool Application::event(QEvent* event) {
  if (event->type() != QEvent::FileOpen) return QApplication::event(event);
  const QString file = static_cast<QFileOpenEvent*>(event)->file();
  if (!file.isEmpty()) {
    const std::string path = file.toStdString();
    UnhandledException::guard([this, &path] { OpenDocument(FolderItem::create(path)); });
  }
  return true;
}

void Application::setMenuBar(std::unique_ptr<MenuBar> bar) { menuBar_ = std::move(bar); }

void Application::addMenuHandler(const std::string& itemName, MenuHandler handler) {
  menuHandlers_[menuNameKey(itemName)] = std::move(handler);
}

bool Application::handleMenuCommand(const std::string& itemName) {
  const auto found = menuHandlers_.find(menuNameKey(itemName));
  // The middle test matters because calling an empty std::function throws.
  return found != menuHandlers_.end() && found->second && found->second();
}

void Application::setDesktopName(const std::string& desktopId) {
  setDesktopFileName(QString::fromStdString(desktopId));
}

void Application::setApplicationIcon(const std::shared_ptr<Picture>& icon) {
  setWindowIcon(icon ? QIcon(QPixmap::fromImage(icon->image())) : QIcon());
}

void Application::requestQuit() {
  // closeAllWindows() returns no answer, so the flag carries it: whatever cancels the close must
  // call setQuitting(false), or the program quits.
  setQuitting(true);
  closeAllWindows();
  if (quitting()) QCoreApplication::quit();
}

namespace {
bool quittingNow = false;
}

bool Application::quitting() { return quittingNow; }

void Application::setQuitting(bool quitting) { quittingNow = quitting; }

void Application::Quit(int32_t exitCode) {
  setQuitting(true);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    // Windows closed before the one that refuses stay closed; only the quit itself is called off.
    if (!window->close()) {
      setQuitting(false);
      return;
    }
  }
  // A close handler may have cleared the flag even though every window agreed to close.
  if (quitting()) QCoreApplication::exit(exitCode);
}

}  // namespace framework::ui
