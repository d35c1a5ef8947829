#pragma once
// The framework application object over QApplication. Every dispatched Qt
// event runs guarded: an exception nothing caught goes to the unhandled-
// exception handler and the program goes on. The framework's events are
// virtual functions.
#include <QApplication>

#include "platform/framework/FolderItem.h"

namespace framework::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  ~Application() override;

  static Application* instance();

  // Raises Open() once the event loop runs, then runs it; returns the exit
  // code.
  int run();

  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  // The application has started and its event loop runs.
  virtual void Open() {}
  // A file was handed to the application to open.
  virtual void OpenDocument(const FolderItemPtr& /*item*/) {}
  // The application is about to quit.
  virtual void Close() {}
};

}  // namespace framework::ui
