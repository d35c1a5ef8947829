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
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/InputState.h"

namespace framework::ui {

class MenuBar;
class Picture;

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
  // The command-line arguments that are no option (files), as given.
  std::vector<std::string> documentArguments() const;
  // Whether the command line holds the option ("--quit-after-open").
  bool hasOption(const std::string& option) const;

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

  // The application's menu bar (it takes the bar over); nil until set.
  MenuBar* menuBar() const { return menuBar_.get(); }
  void setMenuBar(std::unique_ptr<MenuBar> bar);
  // The application's handlers of menu commands, by item name (letter case
  // ignored); a command reaches them when neither the focused control nor
  // the front window took it. A handler answers whether it took it.
  using MenuHandler = std::function<bool()>;
  void addMenuHandler(const std::string& itemName, MenuHandler handler);
  bool handleMenuCommand(const std::string& itemName);
  // Raises EnableMenuItems (the last step of the menu bar's enabling pass).
  void runMenuEnabling() { EnableMenuItems(); }

  // With auto-quit the application ends when its last window closes (off
  // until switched on).
  bool autoQuit() const { return quitOnLastWindowClosed(); }
  void setAutoQuit(bool autoQuit) { setQuitOnLastWindowClosed(autoQuit); }
  // The desktop file the desktop matches the program's windows with (its
  // name without ".desktop"), and the icon of every window (nil: none).
  void setDesktopName(const std::string& desktopId);
  void setApplicationIcon(const std::shared_ptr<Picture>& icon);

  // The quit command: quitting() is set, then every window is asked to
  // close; the application ends when none refused.
  void requestQuit();

 protected:
  // Turns a QFileOpenEvent into OpenDocument().
  bool event(QEvent* event) override;

  // The application has started and its event loop runs.
  virtual void Open() {}
  // A file was handed to the application to open.
  virtual void OpenDocument(const FolderItemPtr& /*item*/) {}
  // The application is about to quit.
  virtual void Close() {}
  // The user asked for a new document.
  virtual void NewDocument() {}
  // The application's part of the menu enabling pass, after the front
  // window's.
  virtual void EnableMenuItems() {}
  // The application has become the active one.
  virtual void Activate() {}

 private:
  // The provider that was installed before this application put in its own.
  InputProviderPtr previousInputProvider_;
  std::unique_ptr<MenuBar> menuBar_;
  std::map<std::string, MenuHandler> menuHandlers_;
};

}  // namespace framework::ui
