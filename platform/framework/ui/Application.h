#pragma once
// The framework application object over QApplication. Every dispatched Qt
// event runs guarded: an exception nothing caught goes to the unhandled-
// exception handler and the program goes on. The framework's events are
// virtual functions (events of Qt's worker threads are delivered unguarded).
// While it lives it is the framework's input provider
// (framework::inputState): the mouse buttons and the Shift, Alt and Ctrl
// keys as the window system reports them at the moment of asking.
#include <QApplication>
#include <cstdint>

#include "platform/framework/FolderItem.h"
#include "platform/framework/InputState.h"

namespace framework::ui {

class Application : public QApplication {
 public:
  // While it lives, the native application arranges windows in the window
  // list's order.
  Application(int& argc, char** argv);
  ~Application() override;

  static Application* instance();

  // Runs the event loop; as soon as it runs, raises Open() and then
  // OpenDocument() for every command-line argument that is no option (the
  // files handed over at launch). Returns the exit code.
  int run();

  bool notify(QObject* receiver, QEvent* event) override;

  // Processes the events pending now once and returns; with a wait of 0 or
  // more milliseconds it goes on processing events arriving for up to that
  // long. Works under any Qt application object.
  static void DoEvents(int32_t milliseconds = -1);

  // True while the application quits: set by what starts a quit before the
  // windows are asked whether they may close, cleared when one cancels it.
  static bool quitting();
  static void setQuitting(bool quitting);
  // The ordinary quit: sets quitting(), asks every visible top-level window
  // to close (one that refuses stops the quit and clears quitting()), and
  // when all have closed ends the event loop with the exit code.
  static void Quit(int32_t exitCode = 0);

  // Hands a file to the application to open, as the system does: raises
  // OpenDocument() with the item. What it raises reaches the caller.
  void openDocument(const FolderItemPtr& item) { OpenDocument(item); }

 protected:
  // Turns a QFileOpenEvent into OpenDocument().
  bool event(QEvent* event) override;

  // The application has started and its event loop runs.
  virtual void Open() {}
  // A file was handed to the application to open.
  virtual void OpenDocument(const FolderItemPtr& /*item*/) {}
  // The application is about to quit.
  virtual void Close() {}

 private:
  // The provider that was installed before this application put in its own.
  InputProviderPtr previousInputProvider_;
};

}  // namespace framework::ui
