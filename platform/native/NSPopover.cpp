/*
 * Shows a view controller's view in a frameless window beside a rectangle of another view. Showing
 * moves the content widget into the popup, places it and installs an application-wide event
 * filter; closing removes the filter and hides the popup, which is kept for the next showing. The
 * filter turns user events into closeByUser(), which may ask the delegate and then goes through
 * close(). The popup is owned by its Qt parent while the popover is reference counted, so either
 * can go first: popup_ then turns null by itself, or the destructor makes the popup forget the
 * popover.
 */
#include "platform/native/NSPopover.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSView.h"
#include "platform/native/NSViewController.h"

namespace native {

namespace {

constexpr int kFadeMilliseconds = 150;

// The popup: a frameless tool window holding the content view's widget.
// While shown it watches the application for what closes a transient
// popover.
class PopoverPopup : public QWidget {
 public:
  // Qt::Tool makes this a window of its own although it has a parent; the parent still owns and
  // deletes it.
  PopoverPopup(NSPopover* popover, QWidget* parent)
      : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), popover_(popover) {
    auto* layout = new QVBoxLayout(this);
    // Without margins the content fills the popup exactly, so the popup's size and the content
    // size are the same number.
    layout->setContentsMargins(0, 0, 0, 0);
  }

  // Both marks are cleared on each switch, so a press or Escape whose release was missed in one
  // showing can't block closing in the next.
  void watch(bool on) {
    pressSeen_ = false;
    escapeTakenByOpened_ = false;
    if (on)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }
  // The popup can outlive its popover, since its parent window owns it. With the pointer cleared
  // the event filter does nothing.
  void forget() { popover_ = nullptr; }

  // The widget is the popup or inside it, counting the windows its
  // controls open (a menu's list of rows is a window of its own whose
  // parent is the menu).
  bool holds(const QWidget* widget) const {
    // parentWidget() goes on past window borders, which is how a list window opened by a control
    // inside the popup is found to belong to it. A null widget gives false.
    for (; widget; widget = widget->parentWidget())
      if (widget == this) return true;
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!popover_ || !isVisible()) return false;
    // This comes before any decision so that the next press is judged afresh, whatever object the
    // release was sent to.
    if (event->type() == QEvent::MouseButtonRelease) pressSeen_ = false;
    const int32_t behavior = popover_->behavior;
    bool closes = false;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        // A press reaches the window before the widget under the pointer,
        // then travels up that widget's parents: the first widget it
        // reaches decides, once until a release.
        auto* widget = qobject_cast<QWidget*>(watched);
        // The window object is no QWidget and is passed over without setting pressSeen_, which
        // leaves the decision to the first real widget. Later deliveries of the same press to its
        // parents stop here too.
        if (!widget || pressSeen_) return false;
        pressSeen_ = true;
        closes = behavior != 0 && !holds(widget);
        break;
      }
      case QEvent::KeyPress: {
        // Escape in a window one of its controls opened (a menu's list)
        // closes that window alone, also as the press travels on to the
        // parents once the window has gone.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) break;
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != this && holds(widget))
          escapeTakenByOpened_ = true;
        closes = behavior != 0 && !escapeTakenByOpened_;
        break;
      }
      // The mark lasts until the key comes up, so the next separate Escape can close the popover
      // itself.
      case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escapeTakenByOpened_ = false;
        break;
      case QEvent::ApplicationDeactivate: closes = behavior == 1; break;
      default: break;
    }
    if (closes) {
      // The pointer is copied because closing can run delegate code that drops the last reference;
      // the destructor then clears popover_ while this handler is still running.
      NSPopover* popover = popover_;
      framework::UnhandledException::guard([popover] { popover->closeByUser(); });
    }
    // The event is not swallowed: a press outside closes the popover and still reaches the widget
    // it was aimed at.
    return false;
  }

 private:
  NSPopover* popover_;
  bool pressSeen_ = false;
  // The Escape being pressed closed a window the popup's controls opened.
  bool escapeTakenByOpened_ = false;
};

// A missing widget or screen falls back to the primary screen. With no screen at all the rectangle
// is empty, which placePopup() takes as "no limits".
QRect availableScreen(const QWidget* widget) {
  QScreen* screen = widget ? widget->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// Flipping bit 1 swaps 0 with 2 (left, right) and 1 with 3 (below, above). It holds for 0 to 3
// only, so placePopup() first brings the edge into that range.
int32_t opposite(int32_t edge) { return edge ^ 2; }

// Where the popup goes at one edge, and whether it fits there.
QPoint atEdge(const QRect& anchor, QSize size, int32_t edge) {
  // The popup is centred on the anchor along the other axis. QRect's right() and bottom() are the
  // last pixel inside, hence the + 1 below: an anchor with top 100 and height 20 has bottom 119,
  // and a popup below it starts at 120.
  const int centredX = anchor.center().x() - size.width() / 2;
  const int centredY = anchor.center().y() - size.height() / 2;
  switch (edge) {
    case 0: return QPoint(anchor.left() - size.width(), centredY);
    case 1: return QPoint(centredX, anchor.bottom() + 1);
    case 2: return QPoint(anchor.right() + 1, centredY);
    default: return QPoint(centredX, anchor.top() - size.height());
  }
}

// Looks only along the axis the edge moves the popup on; overhang on the other axis is no reason
// to change sides, as placePopup() shifts it back.
bool fits(QPoint topLeft, QSize size, const QRect& screen, int32_t edge) {
  if (screen.isEmpty()) return true;
  const QRect placed(topLeft, size);
  return (edge == 0 || edge == 2) ? placed.left() >= screen.left() && placed.right() <= screen.right()
                                  : placed.top() >= screen.top() && placed.bottom() <= screen.bottom();
}

}  // namespace

// Example: an anchor at y 100 to 119, a popup 100 high, edge 1 and a screen ending at y 199.
// Below, the popup would span 120 to 219 and not fit; above, it spans 0 to 99, so the answer is
// edge 3. If neither side fits, the preferred edge stays.
int32_t placePopup(const QRect& anchor, QSize size, const QRect& screen, int32_t edge, QPoint* topLeft) {
  edge = edge >= 0 && edge <= 3 ? edge : 3;
  QPoint at = atEdge(anchor, size, edge);
  if (!fits(at, size, screen, edge)) {
    const QPoint other = atEdge(anchor, size, opposite(edge));
    if (fits(other, size, screen, opposite(edge))) {
      edge = opposite(edge);
      at = other;
    }
  }
  if (!screen.isEmpty()) {  // the other axis stays on the screen
    // The minimum is taken first and the maximum last, so a popup larger than the screen keeps its
    // left and top edges visible. On a screen 800 wide starting at 0, a popup 200 wide wanted at x
    // 700 moves to 600.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height())));
  }
  *topLeft = at;
  return edge;
}

NSPopover::NSPopover() : Object(&classRecord()) {}

// The popup is not deleted here, as its parent window owns it. The filter must come off and the
// back pointer go before the popover's memory does.
NSPopover::~NSPopover() {
  if (auto* popup = static_cast<PopoverPopup*>(popup_.data())) {
    popup->watch(false);
    popup->forget();
    popup->hide();
  }
  if (controller_) controller_->release();
}

ClassRecord& NSPopover::classRecord() {
  static ClassRecord record{"NSPopover"};
  return record;
}

void NSPopover::setContentViewController(NSViewController* controller) {
  // The new controller is retained before the old one is released, so setting the same controller
  // again can't destroy it in between.
  if (controller) controller->retain();
  if (controller_) controller_->release();
  controller_ = controller;
}

void NSPopover::setAppearance(int32_t appearance) {
  appearance_ = appearance;
  applyAppearance();
}

void NSPopover::applyAppearance() {
  if (!popup_) return;
  // It starts from the application's palette each time, so going back from 1 to another number
  // leaves no dark colour behind. Before the first showing there is nothing to colour; show()
  // calls this again.
  QPalette palette = QApplication::palette();
  if (appearance_ == 1) {
    palette.setColor(QPalette::Window, QColor(40, 40, 40, 235));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
  }
  popup_->setPalette(palette);
  popup_->setAutoFillBackground(true);
}

NSSize32 NSPopover::contentSize() const {
  // A size once set wins from then on; until then the size follows the frame of the controller's
  // view.
  if (hasContentSize_) return contentSize_;
  NSView* view = controller_ ? controller_->view() : nullptr;
  return view ? NSSize32{view->frame().width, view->frame().height} : NSSize32{};
}

void NSPopover::setContentSize(NSSize32 size) {
  contentSize_ = size;
  hasContentSize_ = true;
  if (popup_) popup_->resize(std::max(0, int(size.width)), std::max(0, int(size.height)));
}

bool NSPopover::isShown() const { return popup_ && popup_->isVisible(); }

void NSPopover::tell(const char* selector) {
  if (delegate_ && respondsToSelector(delegate_, selectorNamed(selector))) sendMessage(delegate_, selector, {this});
}

void NSPopover::show(NSRect32 rect, NSView* view, int32_t edge) {
  if (isShown()) return;
  NSView* content = controller_ ? controller_->view() : nullptr;
  QWidget* contentWidget = content ? content->widget() : nullptr;
  QWidget* anchorWidget = view ? view->widget() : nullptr;
  if (!contentWidget || !anchorWidget) return;
  // Held until the end because the delegate called in between may release the popover.
  retain();
  tell("popoverWillShow:");
  if (!popup_) popup_ = new PopoverPopup(this, contentWidget->window());
  // Read after popoverWillShow:, so a size the delegate sets in that message already counts for
  // this showing.
  const NSSize32 size = contentSize();
  // Needed on the first showing, or when the widget has been moved elsewhere since. setParent()
  // hides a widget, hence the explicit show().
  if (contentWidget->parentWidget() != popup_) {
    contentWidget->setParent(popup_);
    popup_->layout()->addWidget(contentWidget);
    contentWidget->show();
  }
  const QSize whole(std::max(1, int(size.width)), std::max(1, int(size.height)));
  popup_->resize(whole);
  const QRectF local = view->widgetRect(rect);
  const QRect anchor(anchorWidget->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
  QPoint topLeft;
  shownEdge_ = placePopup(anchor, whole, availableScreen(anchorWidget), edge, &topLeft);
  popup_->move(topLeft);
  applyAppearance();
  if (animates) {
    // Made transparent before show(), so the popup does not flash up at full strength before the
    // fade begins.
    popup_->setWindowOpacity(0);
    auto* fade = new QPropertyAnimation(popup_, "windowOpacity", popup_);
    fade->setDuration(kFadeMilliseconds);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
  }
  popup_->show();
  static_cast<PopoverPopup*>(popup_.data())->watch(true);
  tell("popoverDidShow:");
  release();
}

void NSPopover::close() {
  if (!isShown()) return;
  retain();  // the delegate may let go of the popover
  tell("popoverWillClose:");
  // Watching ends before the popup hides, so no event caused by hiding can ask for another close.
  static_cast<PopoverPopup*>(popup_.data())->watch(false);
  popup_->hide();
  tell("popoverDidClose:");
  release();
}

void NSPopover::closeByUser() {
  if (!isShown()) return;
  retain();
  const bool mayClose = !delegate_ || !respondsToSelector(delegate_, selectorNamed("popoverShouldClose:")) ||
                        sendMessage(delegate_, "popoverShouldClose:", {this}).boolValue();
  // close() checks isShown() again, so a delegate that closes the popover while being asked does
  // not get the closing messages twice.
  if (mayClose) close();
  release();
}

void registerPopoverClasses() {
  registerViewControllerClass();
  declareProtocol("NSPopoverDelegate");
  ClassRecord* cls = registerClass(NSPopover::classRecord(), "NSObject", [] { return new NSPopover(); });
  addInstanceMethod(cls, "setContentViewController:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    Object* controller = args.empty() ? nullptr : args[0].object();
    // Nil passes and clears the controller; any other object must prove its type here, because the
    // static_cast below checks nothing.
    if (controller && !dynamic_cast<NSViewController*>(controller))
      raiseNativeException(kNSInvalidArgumentException, "-[NSPopover " + selectorName(cmd) + "]: no view controller");
    self.objectAs<NSPopover>()->setContentViewController(static_cast<NSViewController*>(controller));
    return Value();
  });
  addInstanceMethod(cls, "contentViewController", "@@:", [](NSPopover* self) { return self->contentViewController(); });
  addInstanceMethod(cls, "setDelegate:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    self.objectAs<NSPopover>()->setDelegate(args.empty() ? nullptr : args[0].object());
    return Value();
  });
  addInstanceMethod(cls, "delegate", "@@:", [](NSPopover* self) { return self->delegate(); });
  addInstanceMethod(cls, "setBehavior:", "v@:q", [](NSPopover* self, int32_t behavior) { self->behavior = behavior; });
  addInstanceMethod(cls, "behavior", "q@:", [](NSPopover* self) { return self->behavior; });
  addInstanceMethod(cls, "setAnimates:", "v@:c", [](NSPopover* self, bool animates) { self->animates = animates; });
  addInstanceMethod(cls, "animates", "c@:", [](NSPopover* self) { return self->animates; });
  addInstanceMethod(cls, "setAppearance:", "v@:q",
                    [](NSPopover* self, int32_t appearance) { self->setAppearance(appearance); });
  addInstanceMethod(cls, "appearance", "q@:", [](NSPopover* self) { return self->appearance(); });
  addInstanceMethod(cls, "setContentSize:", "v@:{NSSize=ff}", [](NSPopover* self, const Value& size) {
    self->setContentSize(geometryArgument<NSSize32>(size, kNSSizeType));
  });
  addInstanceMethod(cls, "contentSize",
                    "{NSSize=ff}@:", [](NSPopover* self) { return Structure::of(kNSSizeType, self->contentSize()); });
  addInstanceMethod(cls, "isShown", "c@:", [](NSPopover* self) { return self->isShown(); });
  addInstanceMethod(cls, "close", "v@:", [](NSPopover* self) { self->close(); });
  addInstanceMethod(cls, "performClose:", "v@:@", [](NSPopover* self, Object*) { self->closeByUser(); });
  addInstanceMethod(
      cls, "showRelativeToRect:ofView:preferredEdge:", "v@:{NSRect=ffff}@Q",
      [](const Value& self, SEL cmd, const Arguments& args) -> Value {
        const NSRect32 rect = geometryArgument<NSRect32>(args.size() > 0 ? args[0] : Value(), kNSRectType);
        Object* view = args.size() > 1 ? args[1].object() : nullptr;
        // A nil view fails this test as well and raises, whereas show() itself would just return
        // without showing.
        if (!dynamic_cast<NSView*>(view))
          raiseNativeException(kNSInvalidArgumentException,
                               "-[NSPopover " + selectorName(cmd) + "]: no view to show at");
        self.objectAs<NSPopover>()->show(rect, static_cast<NSView*>(view), args.size() > 2 ? args[2].int32Value() : 3);
        return Value();
      });
}

}  // namespace native
