/*
 * Maps Cocoa window and screen messages onto a top-level QWidget and a QScreen. Geometry passes
 * through one flip about the bottom edge of the primary screen, so reading a frame and setting it
 * use the same reference line. A window with an autosave name holds that name in a process-wide
 * table and owns an event filter that writes the frame to preferences on moves and size changes. A
 * frame restored into a hidden window blocks those writes until the first show has applied it
 * again. Widget and screen pointers clear themselves when Qt deletes the object, so the methods
 * check them before use.
 */
#include "platform/native/NSWindow.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/Variant.h"
#include "platform/native/FileURLSupport.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSToolbar.h"
#include "platform/native/NSView.h"
#include "platform/native/QtObjectNatives.h"

namespace native {

namespace {

// Wayland does not tell clients where their windows are, so screen coordinates would mean nothing
// there.
bool positionsReadable() { return QGuiApplication::platformName() != QLatin1String("wayland"); }

// Without a primary screen the rectangle is empty and the flips below use 0 as the bottom edge.
QRect primaryGeometry() {
  QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->geometry() : QRect();
}

// The four values are cut to whole numbers one by one, so a width is not adjusted for a fraction
// dropped from x.
QRect wholeRect(NSRect32 r) {
  return QRect(framework::truncateToInt32(r.x), framework::truncateToInt32(r.y), framework::truncateToInt32(r.width),
               framework::truncateToInt32(r.height));
}

// Allocated once and never freed, so a window destroyed late during exit can still look up its
// name here. The pointers are unretained; the window's destructor takes its entry out.
std::map<std::string, NSWindow*>& autosaveNames() {
  static auto* names = new std::map<std::string, NSWindow*>;
  return *names;
}

// Can be null, and callers then leave the preferences alone.
corefoundation::CFStringRef applicationDomain() {
  return corefoundation::CFBundleGetIdentifier(corefoundation::CFBundleGetMainBundle());
}

std::string autosaveKey(const std::string& name) { return "NSWindow Frame " + name; }

// Saves the frame whenever the window moves or changes size.
class FrameWatcher : public QObject {
 public:
  // The window owns this filter through frameWatcher_, so window_ stays valid for as long as the
  // filter runs.
  FrameWatcher(NSWindow* window, QWidget* widget) : window_(window) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // Show is handled first because it ends the hidden state in which saveFrame does nothing; the
    // moves it causes are then saved.
    if (event->type() == QEvent::Show) window_->applyFrameRestoredWhileHidden();
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) window_->saveFrame();
    // False passes the event on to the widget; true would swallow its shows, moves and resizes.
    return false;
  }

 private:
  NSWindow* window_;
};

}  // namespace

// The lower edge of the rectangle becomes its Cocoa y. With a 1920 x 1080 primary screen at (0,
// 0), a global rectangle at (100, 200) of 800 x 600 ends at 800, so y is 1080 - 800 = 280. A
// rectangle reaching below the primary screen gets a negative y.
NSRect32 cocoaScreenRect(const QRect& global) {
  const QRect primary = primaryGeometry();
  const int bottom = primary.y() + primary.height();
  return NSRect32{float(global.x()), float(bottom - (global.y() + global.height())), float(global.width()),
                  float(global.height())};
}

// Undoes cocoaScreenRect after dropping fractions: (100, 280, 800, 600) on a 1080 high primary
// screen gives y = 1080 - 880 = 200 again.
QRect globalRect(NSRect32 cocoa) {
  const QRect primary = primaryGeometry();
  const int bottom = primary.y() + primary.height();
  const QRect whole = wholeRect(cocoa);
  return QRect(whole.x(), bottom - (whole.y() + whole.height()), whole.width(), whole.height());
}

// ----------------------------------------------------------------- NSWindow

NSWindow::NSWindow(QWidget* widget) : Object(&classRecord()), widget_(widget) {}

NSWindow::~NSWindow() {
  auto& names = autosaveNames();
  auto it = names.find(autosaveName_);
  // The entry is erased only if it is this window's own. An unnamed window finds nothing, as the
  // empty name is never entered.
  if (it != names.end() && it->second == this) names.erase(it);
}

void NSWindow::setOpaque(bool opaque) {
  opaque_ = opaque;
  if (!widget_) return;
  widget_->setAttribute(Qt::WA_TranslucentBackground, !opaque);
  // Qt switches this attribute on together with translucency but does not switch it off again, so
  // going back to opaque needs this line.
  widget_->setAttribute(Qt::WA_NoSystemBackground, !opaque);
}

void NSWindow::setIdentifier(const std::string& identifier) {
  identifier_ = identifier;
  if (widget_) widget_->setObjectName(QString::fromStdString(identifier));
}

ClassRecord& NSWindow::classRecord() {
  static ClassRecord record{"NSWindow"};
  return record;
}

// The constructor is private, so window objects come from here. The table is never freed, like the
// autosave names.
NSWindow* NSWindow::of(QWidget* topLevel) {
  static auto* windows = new QtObjectNatives<NSWindow>;
  return windows->of(topLevel, [topLevel] { return new NSWindow(topLevel); });
}

NSRect32 NSWindow::frame() const {
  if (!widget_) return NSRect32{};
  return cocoaScreenRect(widget_->frameGeometry());
}

// Qt sets the geometry without the window manager's frame, so the current margins are taken off
// the requested outer rectangle. With margins of 1 left, 30 top, 1 right and 2 bottom, an outer
// size of 500 x 400 becomes 498 x 368. Before the window system has reported a frame the margins
// are 0, which is why a restored frame is applied again on show.
void NSWindow::setFrame(NSRect32 frame) {
  if (!widget_) return;
  const QRect outer = globalRect(frame);
  const QRect frameGeometry = widget_->frameGeometry();
  const QRect geometry = widget_->geometry();
  const int left = geometry.x() - frameGeometry.x();
  const int top = geometry.y() - frameGeometry.y();
  // QRect::right() and bottom() lie one pixel inside the true edge, but on both rectangles, so the
  // differences come out exact.
  const int right = frameGeometry.right() - geometry.right();
  const int bottom = frameGeometry.bottom() - geometry.bottom();
  widget_->setGeometry(QRect(outer.x() + left, outer.y() + top, std::max(0, outer.width() - left - right),
                             std::max(0, outer.height() - top - bottom)));
}

// The bits add up: a titled, closable, resizable window with a minimize button gives 1 + 2 + 4 + 8
// = 15, and 16399 in full screen.
int32_t NSWindow::styleMask() const {
  if (!widget_) return 0;
  const Qt::WindowFlags flags = widget_->windowFlags();
  int32_t mask = 0;
  if (!(flags & Qt::FramelessWindowHint)) mask |= 1;
  // Without CustomizeWindowHint the window has the default decorations, which count as closable
  // even if no close hint is set.
  if (flags & Qt::WindowCloseButtonHint || !(flags & Qt::CustomizeWindowHint)) mask |= 2;
  if (flags & Qt::WindowMinimizeButtonHint) mask |= 4;
  const QVariant resizeable = widget_->property("merrowickResizeable");
  // A property set on the widget decides; without one, a window whose minimum and maximum sizes
  // are equal counts as fixed.
  const bool resizable = resizeable.isValid() ? resizeable.toBool() : widget_->minimumSize() != widget_->maximumSize();
  if (resizable) mask |= 8;
  if (widget_->windowState() & Qt::WindowFullScreen) mask |= 16384;
  return mask;
}

NSView* NSWindow::contentView() const {
  if (!widget_) return nullptr;
  if (auto* main = qobject_cast<QMainWindow*>(widget_.data()); main && main->centralWidget())
    return NSView::of(main->centralWidget());
  return NSView::of(widget_);
}

NSPoint32 NSWindow::mouseLocation() const {
  if (!widget_) return NSPoint32{};
  const QPoint local = widget_->mapFromGlobal(QCursor::pos());
  // Qt measures down from the top, so a pointer 10 pixels below the top of a 600 high widget has y
  // 590. Outside the widget the values run below 0 or past its size.
  return NSPoint32{float(local.x()), float(widget_->height() - local.y())};
}

// Works in doubles and does not go through globalRect, so fractions survive. For a 600 high widget
// at global (100, 200) and a 1080 high primary screen, (10, 20, 50, 30) has its top at 600 - 50 =
// 550, global 750, and ends up at (110, 300) with its size unchanged.
NSRect32 NSWindow::convertRectToScreen(NSRect32 rect) const {
  if (!widget_) return rect;
  const QPointF topLeft(double(rect.x), double(widget_->height()) - (double(rect.y) + double(rect.height)));
  const QPointF global = QPointF(widget_->mapToGlobal(QPoint(0, 0))) + topLeft;
  const QRect primary = primaryGeometry();
  const double bottom = double(primary.y() + primary.height());
  return NSRect32{float(global.x()), float(bottom - (global.y() + double(rect.height))), rect.width, rect.height};
}

void NSWindow::toggleFullScreen() {
  // Flipping just this bit keeps the maximized state, so a maximized window is maximized again
  // after full screen.
  if (widget_) widget_->setWindowState(widget_->windowState() ^ Qt::WindowFullScreen);
}

bool NSWindow::setFrameAutosaveName(const std::string& name) {
  auto& names = autosaveNames();
  auto held = names.find(name);
  // A refusal comes before any change, so the window keeps its old name and goes on saving under
  // it.
  if (!name.empty() && held != names.end() && held->second != this) return false;
  auto own = names.find(autosaveName_);
  if (own != names.end() && own->second == this) names.erase(own);
  autosaveName_ = name;
  // The old filter goes before the frame is restored, so the moves made by setFrame below are not
  // written back half way.
  frameWatcher_.reset();
  restoredWhileHidden_ = false;
  if (name.empty() || !widget_) return true;
  names[name] = this;
  corefoundation::CFStringRef domain = applicationDomain();
  // The name stays taken, but without a domain nothing is restored or watched.
  if (!domain) return true;
  auto* key = static_cast<corefoundation::CFStringRef>(makeString(autosaveKey(name)));
  if (Object* saved = corefoundation::CFPreferencesCopyAppValue(key, domain)) {
    std::istringstream in(stringText(saved));
    // The Copy call hands over a reference; the text has been read out by now, so it can go.
    saved->release();
    NSRect32 r;
    // Only the first four numbers are used; the screen rectangle saved after them is ignored. Text
    // that does not parse, or an empty size, leaves the window where it is.
    if (in >> r.x >> r.y >> r.width >> r.height && r.width > 0 && r.height > 0) {
      setFrame(r);
      restoredWhileHidden_ = !widget_->isVisible();
      restoredFrame_ = r;
    }
  }
  frameWatcher_ = std::make_unique<FrameWatcher>(this, widget_);
  // Records the frame at once, so a name with no saved value gets one. After a restore into a
  // hidden window this call does nothing.
  saveFrame();
  return true;
}

void NSWindow::applyFrameRestoredWhileHidden() {
  if (!restoredWhileHidden_) return;
  // Cleared before setFrame, whose move and resize events reach saveFrame and would be dropped
  // while the flag is set. Later shows return early above.
  restoredWhileHidden_ = false;
  setFrame(restoredFrame_);
}

void NSWindow::saveFrame() const {
  corefoundation::CFStringRef domain = applicationDomain();
  if (autosaveName_.empty() || !widget_ || !domain || restoredWhileHidden_) return;
  const NSRect32 f = frame();
  NSScreen* screen = NSScreen::forWidget(widget_);
  const NSRect32 s = screen ? screen->visibleFrame() : NSRect32{};
  char text[160];
  // Writes the frame, then the screen's visible area, for example "100 280 800 600 0 0 1920 1080
  // ". Without a screen the last four are 0. Eight 32-bit numbers with their spaces need at most
  // 96 characters, so the buffer cannot overflow.
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d ", framework::truncateToInt32(f.x),
                framework::truncateToInt32(f.y), framework::truncateToInt32(f.width),
                framework::truncateToInt32(f.height), framework::truncateToInt32(s.x), framework::truncateToInt32(s.y),
                framework::truncateToInt32(s.width), framework::truncateToInt32(s.height));
  corefoundation::CFPreferencesSetAppValue(
      static_cast<corefoundation::CFStringRef>(makeString(autosaveKey(autosaveName_))), makeString(text), domain);
}

// ----------------------------------------------------------------- NSScreen

NSScreen::NSScreen(QScreen* screen) : Object(&classRecord()), screen_(screen) {}

ClassRecord& NSScreen::classRecord() {
  static ClassRecord record{"NSScreen"};
  return record;
}

// Each call makes a new object, so two results for one screen differ as pointers; compare their
// frames instead.
NSScreen* NSScreen::forWidget(const QWidget* widget) {
  if (!positionsReadable()) return nullptr;
  QScreen* screen = widget ? widget->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? autoreleased(new NSScreen(screen)) : nullptr;
}

NSScreen* NSScreen::mainScreen() { return forWidget(nullptr); }

// A screen that has been unplugged since reads as an empty rectangle.
NSRect32 NSScreen::frame() const { return screen_ ? cocoaScreenRect(screen_->geometry()) : NSRect32{}; }

NSRect32 NSScreen::visibleFrame() const { return screen_ ? cocoaScreenRect(screen_->availableGeometry()) : NSRect32{}; }

// ------------------------------------------------------------- registration

void registerWindowClasses() {
  // Registered without a maker function, unlike NSViewController, since a window needs an existing
  // widget.
  ClassRecord* window = registerClass(NSWindow::classRecord(), "NSObject");
  addInstanceMethod(window, "frame",
                    "{NSRect=ffff}@:", [](NSWindow* self) { return Structure::of(kNSRectType, self->frame()); });
  addInstanceMethod(window, "setFrame:display:", "v@:{NSRect=ffff}c", [](NSWindow* self, const Value& frame, bool) {
    self->setFrame(geometryArgument<NSRect32>(frame, kNSRectType));
  });
  // Both flags are ignored: the frame changes at once, as with setFrame:display:.
  addInstanceMethod(window, "setFrame:display:animate:", "v@:{NSRect=ffff}cc",
                    [](NSWindow* self, const Value& frame, bool, bool) {
                      self->setFrame(geometryArgument<NSRect32>(frame, kNSRectType));
                    });
  addInstanceMethod(window, "screen", "@@:", [](NSWindow* self) { return NSScreen::forWidget(self->widget()); });
  addInstanceMethod(window, "styleMask", "i@:", [](NSWindow* self) { return self->styleMask(); });
  addInstanceMethod(window, "contentView", "@@:", [](NSWindow* self) { return self->contentView(); });
  addInstanceMethod(window, "toolbar", "@@:", [](NSWindow* self) -> Object* {
    QWidget* widget = self->widget();
    // findChild searches all descendants, so a toolbar nested deeper in the window is found too.
    return widget ? NSToolbar::of(widget->findChild<QToolBar*>()) : nullptr;
  });
  addInstanceMethod(window, "mouseLocationOutsideOfEventStream", "{NSPoint=ff}@:", [](NSWindow* self) {
    return Structure::of(kNSPointType, self->mouseLocation());
  });
  addInstanceMethod(window, "convertRectToScreen:", "{NSRect=ffff}@:{NSRect=ffff}", [](NSWindow* self, const Value& r) {
    return Structure::of(kNSRectType, self->convertRectToScreen(geometryArgument<NSRect32>(r, kNSRectType)));
  });
  addInstanceMethod(window, "toggleFullScreen:", "v@:@", [](const Value& self, SEL, const Arguments&) {
    self.objectAs<NSWindow>()->toggleFullScreen();
    return Value();
  });
  addInstanceMethod(window, "invalidateShadow", "v@:", [](NSWindow*) {});
  addInstanceMethod(window, "setFrameAutosaveName:", "c@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    // A call without an argument is read as nil.
    return Value(
        self.objectAs<NSWindow>()->setFrameAutosaveName(stringArgument(args.empty() ? Value() : args[0], cmd)));
  });
  addInstanceMethod(window, "frameAutosaveName",
                    "@@:", [](NSWindow* self) { return makeString(self->frameAutosaveName()); });
  addInstanceMethod(window, "setAnimationBehavior:", "v@:i",
                    [](NSWindow* self, int32_t behavior) { self->animationBehavior = behavior; });
  addInstanceMethod(window, "animationBehavior", "i@:", [](NSWindow* self) { return self->animationBehavior; });
  addInstanceMethod(window, "windowController", "@@:", [](NSWindow* self) { return self->windowController(); });
  addInstanceMethod(window, "setWindowController:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    self.objectAs<NSWindow>()->setWindowController(args.empty() ? nullptr : args[0].object());
    return Value();
  });
  addInstanceMethod(window, "setRestorable:", "v@:c", [](NSWindow* self, bool on) { self->restorable = on; });
  addInstanceMethod(window, "isRestorable", "c@:", [](NSWindow* self) { return self->restorable; });
  addInstanceMethod(window, "setMovable:", "v@:c", [](NSWindow* self, bool on) { self->movable = on; });
  addInstanceMethod(window, "isMovable", "c@:", [](NSWindow* self) { return self->movable; });
  addInstanceMethod(window, "setOpaque:", "v@:c", [](NSWindow* self, bool on) { self->setOpaque(on); });
  addInstanceMethod(window, "isOpaque", "c@:", [](NSWindow* self) { return self->isOpaque(); });
  addInstanceMethod(window, "setIdentifier:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    self.objectAs<NSWindow>()->setIdentifier(stringArgument(args.empty() ? Value() : args[0], cmd));
    return Value();
  });
  addInstanceMethod(window, "identifier", "@@:", [](NSWindow* self) { return makeString(self->identifier()); });
  addInstanceMethod(window, "setRepresentedURL:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    const std::string path = filePathOfURL(args.empty() ? Value() : args[0]);
    if (QWidget* widget = self.objectAs<NSWindow>()->widget()) widget->setWindowFilePath(QString::fromStdString(path));
    return Value();
  });

  ClassRecord* screen = registerClass(NSScreen::classRecord(), "NSObject");
  addClassMethod(screen, "mainScreen", "@#:", [](ClassRecord*) { return NSScreen::mainScreen(); });
  addInstanceMethod(screen, "frame",
                    "{NSRect=ffff}@:", [](NSScreen* self) { return Structure::of(kNSRectType, self->frame()); });
  addInstanceMethod(screen, "visibleFrame",
                    "{NSRect=ffff}@:", [](NSScreen* self) { return Structure::of(kNSRectType, self->visibleFrame()); });
}

}  // namespace native
