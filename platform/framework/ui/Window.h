#pragma once
// The framework window over QMainWindow; its events are virtual functions.
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QEventLoop;

namespace native {
class Object;
}

namespace framework::ui {

class RectControl;

class Window : public QMainWindow {
 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  std::string title() const;
  void setTitle(const std::string& utf8);

  // The content area's top-left corner in global top-left screen points
  // (width() and height() are the content area's size).
  int32_t left() const;
  void setLeft(int32_t left);
  int32_t top() const;
  void setTop(int32_t top);

  // The framework's frame types; 0 is the document window.
  enum FrameType : int32_t {
    DocumentFrame = 0,
    MovableModalFrame = 1,
    ModalDialogFrame = 2,
    FloatingFrame = 3,
    PlainBoxFrame = 4,
    ShadowedBoxFrame = 5,
    RoundedFrame = 6,
    GlobalFloatingFrame = 7,
    SheetFrame = 8,
    ModelessDialogFrame = 11,
  };
  int32_t frameType() const { return frameType_; }
  // Floating frames (3 and 7) stay out of the Window menu's list; a
  // floating frame (3) is shown as a tool window over the application's
  // other windows.
  void setFrameType(int32_t type);

  // The window's NSWindow, not retained for the caller (valid while the
  // window lives). Its content view is the central widget's view.
  native::Object* handle() const;
  // Close has been raised.
  bool closed() const { return closed_; }

  // The framework's window flags (all true at first).
  bool resizeable() const { return resizeable_; }
  void setResizeable(bool resizeable);
  bool minimizeButton() const;
  void setMinimizeButton(bool shown);
  bool maximizeButton() const;
  void setMaximizeButton(bool shown);
  // The least and the greatest content size the user can resize the
  // window to, in points (at first none and Qt's largest).
  QSize minimumContentSize() const { return minimumSize(); }
  void setMinimumContentSize(int32_t width, int32_t height) { setMinimumSize(width, height); }
  QSize maximumContentSize() const { return maximumSize(); }
  void setMaximumContentSize(int32_t width, int32_t height) { setMaximumSize(width, height); }
  bool fullScreenButton() const { return fullScreenButton_; }
  void setFullScreenButton(bool shown) { fullScreenButton_ = shown; }
  // The title bar's close button. Without it the user closes the window
  // only through its own controls; code still closes it.
  bool closeButton() const;
  void setCloseButton(bool shown);

  // Minimize shows the window minimised (in the desktop's task bar);
  // Maximize zooms it to fill its screen's available area. Both leave a
  // full-screen window as it is and show a hidden window.
  void Minimize();
  void Maximize();

  // A sheet (SheetFrame) is shown within its parent as a window-modal
  // dialog without title-bar buttons, not resizable, its top edge on the
  // parent's content top and centred on it. placeWithin makes the window
  // the parent's sheet and moves it there without showing it (so that its
  // position tells the parent's screen); showWithin places it again (its
  // size may have changed) and shows it. A window of another frame type is
  // shown as a window-modal dialog over the parent at its own position; a
  // nil parent shows it as an ordinary window.
  void placeWithin(Window* parent);
  void showWithin(Window* parent);
  // showWithin, then waits in a local event loop (events keep being
  // delivered) until the window has closed.
  void showModalWithin(Window* parent);
  // Shows the window application-modal (a movable modal dialog) and waits
  // in a local event loop (events keep being delivered) until it has
  // closed; answers at once when it has closed already.
  void ShowModal();

  // The window's handlers of menu commands, by menu-item name (letter case
  // ignored): while the window is the front window a command goes to its
  // handler before the application's. A handler answers whether it took
  // the command. With a keyboard shortcut ("Ctrl+W") the window also takes
  // that key while it is active, as the menu bar's item does.
  using MenuHandler = std::function<bool()>;
  void addMenuHandler(const std::string& itemName, MenuHandler handler, const std::string& keyboardShortcut = {});
  // Runs the window's handler of the command; false when it has none or
  // the handler did not take it. The window's own key yields to the menu
  // bar's while the application's menu bar carries an item of that name (a
  // key bound twice would fire neither).
  bool handleMenuCommand(const std::string& itemName);
  // The control in the window whose name (its object name) equals `name`,
  // letter case ignored; nil when there is none.
  RectControl* control(const std::string& name) const;

  // Raises EnableMenuItems (the menu bar's enabling pass does, while the
  // window is in front).
  void runMenuEnabling() { EnableMenuItems(); }

 protected:
  // The window is about to be shown for the first time.
  virtual void Open() {}
  // Asked before the window closes; true cancels the close, and a quit in
  // progress with it (Application::quitting() is cleared).
  virtual bool CancelClose() { return false; }
  // The window has closed: raised once, after which closing again does
  // nothing (CancelClose is not asked again). The canvases in the window
  // raise their Close after it.
  virtual void Close() {}
  virtual void Activate() {}
  virtual void Deactivate() {}
  // Just before each Resized: the size is changing (raised for every
  // change, since the window system tells no live resize from its end).
  virtual void Resizing() {}
  // The size changed, once the window has been shown; the sizes it takes
  // before its first show raise neither event.
  virtual void Resized() {}
  // The window has left the minimised state.
  virtual void Restore() {}
  // The window's part of the menu enabling pass, after the items' own and
  // before the application's.
  virtual void EnableMenuItems() {}

  // The open phase of a window built from its controls: sends each control
  // in the order given its first show event, which raises its once-only
  // Open even while it is hidden, then raises the window's own Open. A
  // later first show raises none of them again.
  void raiseOpenPhase(const std::vector<QWidget*>& controlsInOrder);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Return and Enter press the enabled default button, Escape the enabled
  // cancel button; other keys go on as Qt takes them.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // A floating frame is a Qt::Tool window, every other frame a plain one.
  void applyFloatingFrame();

  bool opened_ = false;
  bool shown_ = false;
  bool closed_ = false;
  bool resizeable_ = true;
  bool fullScreenButton_ = true;
  int32_t frameType_ = DocumentFrame;
  std::map<std::string, MenuHandler> menuHandlers_;
  QEventLoop* modalLoop_ = nullptr;
  // The controls `control` found, by the name asked for; an entry counts
  // only while its control lives, still carries that name and is still in
  // the window.
  mutable std::map<QString, QPointer<QWidget>> foundControls_;
};

// A weak reference to a window: nil once the window has gone.
class WeakWindowRef {
 public:
  explicit WeakWindowRef(Window* window = nullptr) : window_(window) {}
  Window* value() const { return window_.data(); }

 private:
  QPointer<Window> window_;
};

}  // namespace framework::ui
