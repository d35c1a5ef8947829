/*
 * Presents Qt widgets as views with frames, a hierarchy, coordinate conversion, scrolling and
 * controls, and registers the messages for them. A table maps each widget to its view, so that
 * asking twice for a widget's view gives the same object. A view either owns its widget or stands
 * for one made elsewhere and is released when that widget is destroyed. Superviews hold a
 * reference to the subviews added through addSubview, alongside Qt's own parent links. Qt measures
 * y downwards from the top while points inside views run upwards, so conversions go through a
 * window base whose origin is at the bottom left. The registration functions at the end forward
 * messages to these methods.
 */
#include "platform/native/NSView.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/Variant.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSScrollView.h"
#include "platform/native/NSWindow.h"

namespace native {

namespace {

// The table is allocated once and not destroyed, so views and widgets that die during program exit
// can still use it. It owns neither the widgets nor the views.
std::unordered_map<const QWidget*, NSView*>& attachedViews() {
  static auto* views = new std::unordered_map<const QWidget*, NSView*>;
  return *views;
}

// Forgets the widget's view, if it is still that view.
void forgetAttached(const QWidget* widget, const NSView* view) {
  auto& views = attachedViews();
  auto it = views.find(widget);
  if (it != views.end() && it->second == view) views.erase(it);
}

// Resizes the view's widget with its superview's, as the autoresizing mask
// asks (2: width, 16: height).
class ResizeFollower : public QObject {
 public:
  ResizeFollower(NSView* view, QWidget* superWidget) : view_(view), superWidget_(superWidget) {
    // The filter sees the superview widget's events before that widget does; this is how a resize
    // is noticed without subclassing it.
    superWidget->installEventFilter(this);
  }
  ~ResizeFollower() override {
    // The pointer clears itself when Qt destroys the superview's widget first, in which case there
    // is no filter left to remove.
    if (superWidget_) superWidget_->removeEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == superWidget_ && event->type() == QEvent::Resize) {
      auto* resize = static_cast<QResizeEvent*>(event);
      // The first resize of a widget carries an invalid old size, from which no difference can be
      // taken.
      if (resize->oldSize().isValid()) follow(resize->size() - resize->oldSize());
    }
    // False lets the event go on to the superview's widget, which still has to handle its own
    // resize.
    return false;
  }

 private:
  // A superview going from 200x100 to 220x90 gives a delta of (20, -10): a 100x50 view becomes
  // 120x50 with mask 2 and 120x40 with mask 18. The origin stays. A width may drop below zero in
  // the exact frame while the widget stops at 0, so 10 shrunk by 30 and grown by 30 is 10 again.
  void follow(QSize delta) {
    const int32_t mask = view_->autoresizingMask();
    NSRect32 frame = view_->frame();
    if (mask & 2) frame.width += float(delta.width());
    if (mask & 16) frame.height += float(delta.height());
    if (mask & (2 | 16)) view_->setFrame(frame);
  }

  // A plain pointer is enough, because the view owns its follower and drops it in its destructor.
  NSView* view_;
  QPointer<QWidget> superWidget_;
};

// Fractions are cut off, not rounded, so 10.7 becomes 10, and negative sizes become 0. setFrame
// and frame must both use this same conversion, or frame could not recognise its own geometry.
QRect wholeRect(NSRect32 r) {
  return QRect(framework::truncateToInt32(r.x), framework::truncateToInt32(r.y),
               std::max(0, framework::truncateToInt32(r.width)), std::max(0, framework::truncateToInt32(r.height)));
}

NSRect32 rectOf(const QRect& r) { return NSRect32{float(r.x()), float(r.y()), float(r.width()), float(r.height())}; }

// Nil is a valid answer and comes back as null; an object that is not a view raises.
NSView* viewArgument(const Value& value, SEL cmd) {
  if (value.isNil()) return nullptr;
  auto* view = value.objectAs<NSView>();
  if (!view) raiseNativeException(kNSInvalidArgumentException, "-[NSView " + selectorName(cmd) + "]: no view given");
  return view;
}

// A y-up point of one view in another's (nil: the window base).
NSPoint32 convertPoint(const NSView* from, NSPoint32 point, const NSView* to) {
  // Both views should be in the same window, since each conversion works against its own view's
  // window.
  NSPoint32 base = from ? from->pointToWindowBase(point) : point;
  return to ? to->pointFromWindowBase(base) : base;
}

// Two opposite corners are converted and the result is built from their minimum and distance, so
// the size stays positive whichever way the corners fall.
NSRect32 convertRect(const NSView* from, NSRect32 r, const NSView* to) {
  NSPoint32 a = convertPoint(from, NSPoint32{r.x, r.y}, to);
  NSPoint32 b = convertPoint(from, NSPoint32{r.x + r.width, r.y + r.height}, to);
  return NSRect32{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

// ------------------------------------------------------------------- NSView

NSView::NSView(ClassRecord* cls, QWidget* widget, bool ownsWidget)
    : Object(cls), widget_(widget), ownsWidget_(ownsWidget) {
  // A view that owns its widget is the widget's view for as long as it lives.
  if (ownsWidget && widget) attachedViews()[widget] = this;
}

// Subviews lose their back pointer before the release, since one held elsewhere lives on and must
// not point to a dead superview. The follower goes while the view is still whole. An owned widget
// is deleted here when it has no parent; otherwise its Qt parent deletes it.
NSView::~NSView() {
  releaseAnimator();
  for (NSView* subview : subviews_) {
    subview->superview_ = nullptr;
    subview->release();
  }
  follower_.reset();
  forgetAttached(widget_.data(), this);
  if (ownsWidget_ && widget_ && !widget_->parentWidget()) delete widget_.data();
}

ClassRecord& NSView::classRecord() {
  static ClassRecord record{"NSView"};
  return record;
}

// Just looks up and gives null for a widget without a view, whereas of() creates one.
NSView* NSView::attachedTo(const QWidget* widget) {
  auto& views = attachedViews();
  auto it = views.find(widget);
  return it == views.end() ? nullptr : it->second;
}

// Hands the caller's reference to the widget: when Qt destroys the widget, the table entry goes
// and the view is released. Attach a view of a foreign widget once, as each call connects another
// release.
NSView* NSView::attach(NSView* view) {
  QWidget* widget = view->widget();
  if (!widget) return view;
  attachedViews()[widget] = view;
  if (!view->ownsWidget_) {
    QObject::connect(widget, &QObject::destroyed, [view, widget] {
      // The table entry goes first, because the release may destroy the view. The widget is
      // already being destroyed at this point and serves as a lookup key, nothing more.
      forgetAttached(widget, view);
      view->release();
    });
  }
  return view;
}

// The new view does not own the widget, and its first reference passes to attach, so callers get a
// borrowed pointer.
NSView* NSView::of(QWidget* widget) {
  if (!widget) return nullptr;
  if (NSView* view = attachedTo(widget)) return view;
  return attach(new NSView(&classRecord(), widget, false));
}

// Widgets have whole coordinates, so the exact frame is kept beside them and trusted while the
// widget still matches it. After setFrame with x 10.5 and width 99.9 the widget has 10 and 99, and
// this answers 10.5 and 99.9; if a layout then moves the widget to 30, it answers 30 and 99.
NSRect32 NSView::frame() const {
  if (!widget_) return NSRect32{};
  const QRect geometry = widget_->geometry();
  if (hasExactFrame_ && geometry == wholeRect(exactFrame_)) return exactFrame_;
  return rectOf(geometry);
}

void NSView::setFrame(NSRect32 frame) {
  if (!widget_) return;
  // The exact frame is stored first, because setGeometry can deliver move and resize events at
  // once, and their handlers may ask for frame().
  exactFrame_ = frame;
  hasExactFrame_ = true;
  widget_->setGeometry(wholeRect(frame));
}

void NSView::setFrameOrigin(NSPoint32 origin) {
  // Starting from frame() instead of the widget's geometry keeps the fractions of the size that is
  // not being changed.
  NSRect32 f = frame();
  setFrame(NSRect32{origin.x, origin.y, f.width, f.height});
}

void NSView::setFrameSize(NSSize32 size) {
  NSRect32 f = frame();
  setFrame(NSRect32{f.x, f.y, size.width, size.height});
}

// The origin is zero at all times, and a view without a widget has empty bounds.
NSRect32 NSView::bounds() const {
  NSRect32 f = frame();
  return NSRect32{0, 0, f.width, f.height};
}

// A superview set by addSubview wins. Otherwise the widget's Qt parent is used, which may create a
// view for that parent on the spot.
NSView* NSView::superview() const {
  if (superview_) return superview_;
  return widget_ ? of(widget_->parentWidget()) : nullptr;
}

// Moves the view out of its old place and into this one. A negative position puts it below
// relative, or at the bottom; other positions put it above relative, or on top. A relative view
// whose widget is not a direct child of this view's widget is treated as none.
void NSView::addSubview(NSView* view, int32_t position, NSView* relative) {
  // A null view, the view itself, or a view without a widget on either side is ignored without an
  // error.
  if (!view || view == this || !widget_ || !view->widget()) return;
  // Taken before the removal, which drops the old superview's reference and could otherwise
  // destroy the view.
  view->retain();
  view->removeFromSuperview();
  QWidget* child = view->widget();
  // Changing a widget's parent can move it, so the frame is read before and set again after.
  const NSRect32 keep = view->frame();
  child->setParent(widget_);
  view->setFrame(keep);
  if (position < 0) {
    if (relative && relative->widget() && relative->widget()->parentWidget() == widget_)
      child->stackUnder(relative->widget());
    else
      child->lower();
  } else if (relative && relative->widget() && relative->widget()->parentWidget() == widget_) {
    // stackUnder can only place a widget below another. Putting the child right under relative and
    // then relative right under the child leaves the child directly above it, with the other
    // siblings in order.
    child->stackUnder(relative->widget());
    relative->widget()->stackUnder(child);
  } else {
    child->raise();
  }
  // Qt hides a widget when its parent changes, so it has to be shown again.
  child->show();
  view->superview_ = this;
  subviews_.push_back(view);  // the retain above
  // The earlier follower went with the removal; a new one watches the widget that is now the
  // parent.
  if (view->autoresizingMask_) view->follow(widget_);
}

// Also detaches a widget that has a Qt parent but was not added through addSubview; in that case
// there is no superview reference to give back, and it returns early.
void NSView::removeFromSuperview() {
  NSView* parent = superview_;
  if (widget_ && widget_->parentWidget()) {
    const NSRect32 keep = frame();
    widget_->setParent(nullptr);
    exactFrame_ = keep;
  }
  // The follower listens to the former parent and would go on resizing the detached view.
  follower_.reset();
  if (!parent) return;
  // Cleared before the release below, which may destroy this view; nothing may touch its members
  // after that.
  superview_ = nullptr;
  auto it = std::find(parent->subviews_.begin(), parent->subviews_.end(), this);
  if (it != parent->subviews_.end()) {
    parent->subviews_.erase(it);
    release();
  }
}

// Drops the previous follower first, so a view follows one widget at most. A mask with neither 2
// nor 16 leaves it without one, as there is nothing to resize.
void NSView::follow(QWidget* superWidget) {
  follower_.reset();
  if (superWidget && (autoresizingMask_ & (2 | 16))) follower_ = std::make_unique<ResizeFollower>(this, superWidget);
}

void NSView::setAutoresizingMask(int32_t mask) {
  autoresizingMask_ = mask;
  // Uses the Qt parent instead of superview_, so views placed by Qt code follow their parent too.
  follow(widget_ ? widget_->parentWidget() : nullptr);
}

// In a window 600 high, y 100 from the bottom is 500 from the top. A view 200 high whose top is at
// 350 sees that as 150 from its own top, which is 50 from its bottom. Without a widget the point
// is returned unchanged.
NSPoint32 NSView::pointFromWindowBase(NSPoint32 point) const {
  if (!widget_) return point;
  const QWidget* top = widget_->window();
  const QPointF inTop(point.x, double(top->height()) - point.y);
  const QPointF local = widget_->mapFrom(top, inTop);
  return NSPoint32{float(local.x()), float(double(widget_->height()) - local.y())};
}

// The reverse of pointFromWindowBase: with the same window and view, y 50 becomes 150 from the
// view's top, 500 from the window's top and 100 from its bottom.
NSPoint32 NSView::pointToWindowBase(NSPoint32 point) const {
  if (!widget_) return point;
  const QWidget* top = widget_->window();
  const QPointF local(point.x, double(widget_->height()) - point.y);
  const QPointF inTop = widget_->mapTo(top, local);
  return NSPoint32{float(inTop.x()), float(double(top->height()) - inTop.y())};
}

// Turns an upward rectangle into Qt's downward one by finding its top edge: in a view 200 high, y
// 20 with height 30 has its top at 200 - 50 = 150.
QRectF NSView::widgetRect(NSRect32 r) const {
  const double h = widget_ ? widget_->height() : 0;
  return QRectF(r.x, h - (double(r.y) + r.height), r.width, r.height);
}

// Climbs the parents to the nearest scroll view or Qt scroll area that holds this view and scrolls
// just that one; enclosing ones further out stay put. False means that nothing was found or that,
// for a Qt area, the bars did not move.
bool NSView::scrollRectToVisible(NSRect32 rect) {
  if (!widget_) return false;
  for (QWidget* w = widget_->parentWidget(); w; w = w->parentWidget()) {
    // A document of a scroll view: its origin widget holds the document.
    auto* clip = dynamic_cast<NSClipView*>(attachedTo(w));
    if (clip && clip->scrollView() && clip->originWidget() && clip->originWidget()->isAncestorOf(widget_)) {
      const QRectF own = widgetRect(rect);
      const QRectF inDocument(widget_->mapTo(clip->originWidget(), own.topLeft()), own.size());
      return clip->scrollView()->scrollDocumentRectToVisible(inDocument);
    }
    auto* area = qobject_cast<QScrollArea*>(w);
    // The view must be the scrolled content or lie inside it; other children of a scroll area,
    // such as its scroll bars, do not move with the content, so the climb goes on.
    if (!area || !area->widget() || !(area->widget() == widget_ || area->widget()->isAncestorOf(widget_))) continue;
    const QRectF inContent(widget_->mapTo(area->widget(), widgetRect(rect).topLeft()), widgetRect(rect).size());
    // The bar positions are noted because ensureVisible does not report whether it scrolled.
    const int h = area->horizontalScrollBar()->value();
    const int v = area->verticalScrollBar()->value();
    const QPointF centre = inContent.center();
    // ensureVisible takes a point and margins around it, so the centre with half the size as
    // margins covers the whole rectangle: x from 100 to 160 is passed as 130 with margin 30.
    area->ensureVisible(int(centre.x()), int(centre.y()), int(inContent.width() / 2), int(inContent.height() / 2));
    return h != area->horizontalScrollBar()->value() || v != area->verticalScrollBar()->value();
  }
  return false;
}

// Without a paint region the answer is false. The rectangle is widened to whole pixels, so one
// from 0.5 to 1.5 counts as 0 to 2 and a partly covered pixel is not left out.
bool NSView::needsToDrawRect(NSRect32 rect) const {
  if (!paintRegion_ || !widget_) return false;
  return paintRegion_->intersects(widgetRect(rect).toAlignedRect());
}

// ------------------------------------------------------------------- NSCell

NSCell::NSCell(NSView* controlView) : NSCell(&classRecord(), controlView) {}

// The control view is not retained here: a control holds its cell, and a reference back would keep
// both alive for good.
NSCell::NSCell(ClassRecord* cls, NSView* controlView) : Object(cls), controlView_(controlView) {}

ClassRecord& NSCell::classRecord() {
  static ClassRecord record{"NSCell"};
  return record;
}

// ---------------------------------------------------------------- NSControl

NSControl::NSControl(ClassRecord* cls, QWidget* widget, bool ownsWidget)
    : NSView(cls, widget, ownsWidget), cell_(new NSCell(this)) {}

NSControl::~NSControl() { cell_->release(); }

// The control takes over the caller's reference, so there is no retain here. The new cell must be
// non-null and different from the current one, which is released first.
void NSControl::replaceCell(NSCell* cell) {
  cell_->release();
  cell_ = cell;
}

ClassRecord& NSControl::classRecord() {
  static ClassRecord record{"NSControl"};
  return record;
}

void NSControl::attributesChanged() {
  // update() queues a repaint for the event loop, so several attribute changes in a row are drawn
  // together.
  if (widget()) widget()->update();
}

void NSControl::sendAction() {
  // A control without a target or without an action sends nothing.
  if (!target_ || !action_) return;
  retain();  // the receiver may close the control's holder
  // The control passes itself as the argument, so the receiver can tell who sent the action.
  framework::UnhandledException::guard([this] { sendMessage(target_, action_, {this}); });
  release();
}

// The number is read from the control's text: "12 pt" gives 12, and text without a leading number
// gives 0. setDoubleValue goes the other way through the same text.
double NSControl::doubleValue() const { return std::strtod(stringValue().c_str(), nullptr); }

void NSControl::setDoubleValue(double value) { setStringValue(shortestNumberText(value)); }

std::string shortestNumberText(double value) {
  // The longest result, such as -1.7976931348623157e+308, takes 24 characters and the final zero.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

// ------------------------------------------------------------- registration

namespace {

// The type strings must agree with the lambdas: the result comes first, then self, the selector
// and the arguments, with structures spelled out by name and float fields.
void registerGeometryMethods(ClassRecord* cls) {
  // The widget was already made when the object was allocated, so initialising comes down to
  // setting the frame.
  addInstanceMethod(cls, "initWithFrame:", "@@:{NSRect=ffff}", [](NSView* self, const Value& frame) {
    self->setFrame(geometryArgument<NSRect32>(frame, kNSRectType));
    return self;
  });
  addInstanceMethod(cls, "frame",
                    "{NSRect=ffff}@:", [](NSView* self) { return Structure::of(kNSRectType, self->frame()); });
  addInstanceMethod(cls, "bounds",
                    "{NSRect=ffff}@:", [](NSView* self) { return Structure::of(kNSRectType, self->bounds()); });
  addInstanceMethod(cls, "setFrame:", "v@:{NSRect=ffff}", [](NSView* self, const Value& frame) {
    self->setFrame(geometryArgument<NSRect32>(frame, kNSRectType));
  });
  addInstanceMethod(cls, "setFrameOrigin:", "v@:{NSPoint=ff}", [](NSView* self, const Value& origin) {
    self->setFrameOrigin(geometryArgument<NSPoint32>(origin, kNSPointType));
  });
  addInstanceMethod(cls, "setFrameSize:", "v@:{NSSize=ff}", [](NSView* self, const Value& size) {
    self->setFrameSize(geometryArgument<NSSize32>(size, kNSSizeType));
  });
  // The conversion messages use the general handler form because they need the selector for the
  // error text and accept nil as a view, which stands for the window base.
  addInstanceMethod(cls, "convertRect:toView:", "{NSRect=ffff}@:{NSRect=ffff}@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      auto* view = self.objectAs<NSView>();
                      NSRect32 r = geometryArgument<NSRect32>(args.size() > 0 ? args[0] : Value(), kNSRectType);
                      NSView* to = viewArgument(args.size() > 1 ? args[1] : Value(), cmd);
                      return Structure::of(kNSRectType, convertRect(view, r, to));
                    });
  addInstanceMethod(cls, "convertPoint:toView:", "{NSPoint=ff}@:{NSPoint=ff}@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      auto* view = self.objectAs<NSView>();
                      NSPoint32 p = geometryArgument<NSPoint32>(args.size() > 0 ? args[0] : Value(), kNSPointType);
                      NSView* to = viewArgument(args.size() > 1 ? args[1] : Value(), cmd);
                      return Structure::of(kNSPointType, convertPoint(view, p, to));
                    });
  addInstanceMethod(cls, "convertPoint:fromView:", "{NSPoint=ff}@:{NSPoint=ff}@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      auto* view = self.objectAs<NSView>();
                      NSPoint32 p = geometryArgument<NSPoint32>(args.size() > 0 ? args[0] : Value(), kNSPointType);
                      NSView* from = viewArgument(args.size() > 1 ? args[1] : Value(), cmd);
                      // The views swap roles compared with toView: the point belongs to the
                      // argument and the result to the receiver.
                      return Structure::of(kNSPointType, convertPoint(from, p, view));
                    });
  addInstanceMethod(cls, "scrollRectToVisible:", "c@:{NSRect=ffff}", [](NSView* self, const Value& rect) {
    return self->scrollRectToVisible(geometryArgument<NSRect32>(rect, kNSRectType));
  });
  addInstanceMethod(cls, "needsToDrawRect:", "c@:{NSRect=ffff}", [](NSView* self, const Value& rect) {
    return self->needsToDrawRect(geometryArgument<NSRect32>(rect, kNSRectType));
  });
  addInstanceMethod(cls, "drawRect:", "v@:{NSRect=ffff}", [](NSView* self, const Value& rect) {
    self->drawRect(geometryArgument<NSRect32>(rect, kNSRectType));
  });
}

// Views given out by these messages are borrowed, while addSubview and removeFromSuperview change
// the references held by the superview.
void registerHierarchyMethods(ClassRecord* cls) {
  addInstanceMethod(cls, "superview", "@@:", [](NSView* self) { return self->superview(); });
  addInstanceMethod(cls, "window", "@@:", [](NSView* self) -> Object* {
    return self->widget() ? NSWindow::of(self->widget()->window()) : nullptr;
  });
  addInstanceMethod(cls, "addSubview:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    // Nil is ignored, while an object that is not a view raises in viewArgument.
    if (NSView* view = viewArgument(args.empty() ? Value() : args[0], cmd)) self.objectAs<NSView>()->addSubview(view);
    return Value();
  });
  addInstanceMethod(cls, "addSubview:positioned:relativeTo:", "v@:@i@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      NSView* view = viewArgument(args.size() > 0 ? args[0] : Value(), cmd);
                      // A position left out counts as 1, which means above, the same side as any
                      // value that is not negative.
                      int32_t position = args.size() > 1 ? args[1].int32Value() : 1;
                      NSView* relative = viewArgument(args.size() > 2 ? args[2] : Value(), cmd);
                      if (view) self.objectAs<NSView>()->addSubview(view, position, relative);
                      return Value();
                    });
  addInstanceMethod(cls, "removeFromSuperview", "v@:", [](NSView* self) { self->removeFromSuperview(); });
  addInstanceMethod(cls, "removeFromSuperviewWithoutNeedingDisplay",
                    "v@:", [](NSView* self) { self->removeFromSuperview(); });
  addInstanceMethod(cls, "setAutoresizingMask:", "v@:i",
                    [](NSView* self, int32_t mask) { self->setAutoresizingMask(mask); });
  addInstanceMethod(cls, "autoresizingMask", "i@:", [](NSView* self) { return self->autoresizingMask(); });
  addInstanceMethod(cls, "setWantsLayer:", "v@:c", [](NSView* self, bool wants) { self->setWantsLayer(wants); });
  addInstanceMethod(cls, "wantsLayer", "c@:", [](NSView* self) { return self->wantsLayer(); });
  addInstanceMethod(cls, "setNeedsDisplay:", "v@:c", [](NSView* self, bool needs) {
    // Asking for NO does nothing; a repaint that is already queued is not taken back.
    if (needs && self->widget()) self->widget()->update();
  });
  // This is the widget's own hidden state: a view inside a hidden superview is not hidden by that
  // alone. A view without a widget answers NO.
  addInstanceMethod(cls, "isHidden", "c@:", [](NSView* self) { return self->widget() && self->widget()->isHidden(); });
  addInstanceMethod(cls, "setHidden:", "v@:c", [](NSView* self, bool hidden) {
    if (self->widget()) self->widget()->setVisible(!hidden);
  });
}

// Shows a cell's changed attribute on its control.
void cellChanged(NSCell* cell) {
  // The cast also covers a cell whose view is null or no control; there is then nothing to
  // refresh.
  if (auto* control = dynamic_cast<NSControl*>(cell->controlView())) control->attributesChanged();
}

// Each setter stores the value before calling cellChanged, so that a control reacting to the
// change already finds the new value in its cell.
void registerCellClass() {
  ClassRecord* cls = registerClass(NSCell::classRecord(), "NSObject");
  addInstanceMethod(cls, "setImageScaling:", "v@:i", [](NSCell* self, int32_t scaling) {
    self->imageScaling = scaling;
    cellChanged(self);
  });
  addInstanceMethod(cls, "imageScaling", "i@:", [](NSCell* self) { return self->imageScaling; });
  addInstanceMethod(cls, "setAlignment:", "v@:i", [](NSCell* self, int32_t alignment) {
    self->alignment = alignment;
    cellChanged(self);
  });
  addInstanceMethod(cls, "alignment", "i@:", [](NSCell* self) { return self->alignment; });
  addInstanceMethod(cls, "setBackgroundStyle:", "v@:i", [](NSCell* self, int32_t style) {
    self->backgroundStyle = style;
    cellChanged(self);
  });
  addInstanceMethod(cls, "backgroundStyle", "i@:", [](NSCell* self) { return self->backgroundStyle; });
  addInstanceMethod(cls, "setWraps:", "v@:c", [](NSCell* self, bool wraps) {
    self->wraps = wraps;
    cellChanged(self);
  });
  addInstanceMethod(cls, "wraps", "c@:", [](NSCell* self) { return self->wraps; });
  addInstanceMethod(cls, "setControlSize:", "v@:i", [](NSCell* self, int32_t size) {
    self->controlSize = size;
    cellChanged(self);
  });
  addInstanceMethod(cls, "controlSize", "i@:", [](NSCell* self) { return self->controlSize; });
  addInstanceMethod(cls, "controlView", "@@:", [](NSCell* self) { return self->controlView(); });
}

}  // namespace

// NSView is registered before NSControl, which names it as its superclass and so inherits the
// geometry and hierarchy messages. The factories given here make a fresh widget that the new view
// owns.
void registerViewClasses() {
  ClassRecord* view = registerClass(NSView::classRecord(), "NSObject",
                                    [] { return new NSView(&NSView::classRecord(), new QWidget(), true); });
  registerGeometryMethods(view);
  registerHierarchyMethods(view);
  registerViewAnimation(view);
  registerCellClass();
  ClassRecord* control = registerClass(NSControl::classRecord(), "NSView",
                                       [] { return new NSControl(&NSControl::classRecord(), new QWidget(), true); });
  addInstanceMethod(control, "cell", "@@:", [](NSControl* self) { return self->cell(); });
  // Qt also counts the parents, so a control inside a disabled widget answers NO even if it was
  // not disabled itself.
  addInstanceMethod(control, "isEnabled",
                    "c@:", [](NSControl* self) { return self->widget() && self->widget()->isEnabled(); });
  addInstanceMethod(control, "setEnabled:", "v@:c", [](NSControl* self, bool enabled) {
    if (self->widget()) self->widget()->setEnabled(enabled);
  });
  // The general handler form lets any object, or nil to clear the target, through without a type
  // check.
  addInstanceMethod(control, "setTarget:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    self.objectAs<NSControl>()->setTarget(args.empty() ? nullptr : args[0].object());
    return Value();
  });
  addInstanceMethod(control, "target", "@@:", [](NSControl* self) { return self->target(); });
  addInstanceMethod(control, "setAction:", "v@::", [](NSControl* self, SEL action) { self->setAction(action); });
  addInstanceMethod(control, "action", ":@:", [](NSControl* self) { return self->action(); });
  addInstanceMethod(control, "stringValue", "@@:", [](NSControl* self) { return makeString(self->stringValue()); });
  addInstanceMethod(control, "setStringValue:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    // The text is taken from the argument before the control is changed, so an argument that
    // stringArgument refuses leaves the old text in place.
    self.objectAs<NSControl>()->setStringValue(stringArgument(args.empty() ? Value() : args[0], cmd));
    return Value();
  });
  addInstanceMethod(control, "doubleValue", "d@:", [](NSControl* self) { return self->doubleValue(); });
  addInstanceMethod(control, "setDoubleValue:", "v@:d",
                    [](NSControl* self, double value) { self->setDoubleValue(value); });
  // A fixed answer that agrees with the conversions above, which measure y upwards from the bottom
  // edge.
  addInstanceMethod(control, "isFlipped", "c@:", [](NSControl*) { return false; });
  addInstanceMethod(control, "autoresizesSubviews", "c@:", [](NSControl*) { return true; });
}

}  // namespace native
