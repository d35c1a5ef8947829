#pragma once
// AppKit's window over a top-level Qt widget, and the screen.
//
// Frames are in Cocoa's screen coordinates: y-up from the bottom of the
// primary screen, the window manager's frame included. The content view is
// the view of the main window's central widget (or of the widget itself);
// its superview, the frame view, is the view of the top-level widget.
//
// Messages: -frame, -setFrame:display:, -setFrame:display:animate:,
// -screen, -styleMask (1 titled, 2 closable, 4 miniaturizable, 8
// resizable, 16384 full screen), -contentView, -toolbar,
// -mouseLocationOutsideOfEventStream (window base coordinates, y-up),
// -convertRectToScreen: (window base coordinates to screen coordinates),
// -toggleFullScreen: (into full screen and back to the state before; the
// style mask's 16384 follows), -invalidateShadow (nothing: the compositor
// draws the shadow),
// -setFrameAutosaveName: (the frame kept as "NSWindow Frame <name>" in
// the application's preferences, restored at once; false for a name
// another window holds), -frameAutosaveName, -setAnimationBehavior:
// (recorded only), -animationBehavior, -windowController,
// -setWindowController: (not retained: the controller owns the window),
// -setRestorable: and -isRestorable
// (recorded), -setIdentifier: (also the widget's object name) and
// -identifier, -setOpaque: (NO gives the widget a translucent background)
// and -isOpaque, -setMovable: and -isMovable (recorded: the window
// manager still moves a titled window), -setRepresentedURL: (the widget's
// window file path: a file URL's path; nil or any other URL clears it).
//
// NSScreen: +mainScreen, -frame, -visibleFrame (the available geometry).
// Where window positions cannot be read (Wayland) there is no screen.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

class QScreen;

namespace native {

class NSView;

class NSWindow : public Object {
 public:
  static ClassRecord& classRecord();
  // The window of a top-level widget (made once; lives as long as the
  // widget). Nil for nil.
  static NSWindow* of(QWidget* topLevel);
  ~NSWindow() override;

  QWidget* widget() const { return widget_; }
  NSRect32 frame() const;
  void setFrame(NSRect32 frame);
  int32_t styleMask() const;
  NSView* contentView() const;
  NSPoint32 mouseLocation() const;
  // A rectangle of the window base (y-up from the content area's lower
  // left) in Cocoa's screen coordinates.
  NSRect32 convertRectToScreen(NSRect32 rect) const;
  void toggleFullScreen();
  // False when another live window holds the name.
  bool setFrameAutosaveName(const std::string& name);
  const std::string& frameAutosaveName() const { return autosaveName_; }
  void saveFrame() const;
  // A frame restored while the window was hidden is set again when it is
  // first shown, once the window system's frame margins are known, so that
  // the window opens where the saved one was; until then nothing is saved.
  void applyFrameRestoredWhileHidden();
  int32_t animationBehavior = 0;

  Object* windowController() const { return windowController_; }
  void setWindowController(Object* controller) { windowController_ = controller; }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque);
  void setIdentifier(const std::string& identifier);
  const std::string& identifier() const { return identifier_; }
  bool restorable = false;
  bool movable = true;

 private:
  explicit NSWindow(QWidget* widget);

  Object* windowController_ = nullptr;  // unretained; the controller clears it when it goes
  bool opaque_ = true;
  std::string identifier_;

  QPointer<QWidget> widget_;
  std::string autosaveName_;
  std::unique_ptr<QObject> frameWatcher_;
  bool restoredWhileHidden_ = false;
  NSRect32 restoredFrame_{};
};

class NSScreen : public Object {
 public:
  explicit NSScreen(QScreen* screen);
  static ClassRecord& classRecord();
  // The screen of the widget's window, or the primary screen; nil where
  // positions cannot be read. Autoreleased.
  static NSScreen* forWidget(const QWidget* widget);
  static NSScreen* mainScreen();

  NSRect32 frame() const;
  NSRect32 visibleFrame() const;

 private:
  QPointer<QScreen> screen_;
};

// A rectangle of Qt's global top-left coordinates in Cocoa's screen
// coordinates, and back.
NSRect32 cocoaScreenRect(const QRect& global);
QRect globalRect(NSRect32 cocoa);

void registerWindowClasses();

}  // namespace native
