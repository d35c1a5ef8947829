/*
 * Lets native document views scroll inside a Qt scroll area. While the text view is the document,
 * the area scrolls its own text and the clip widget stays hidden. With another document, tile()
 * covers the viewport with the clip widget, sets the scroll ranges from the document's frame, and
 * placeDocument() asks the content view where the document may sit and moves the origin widget
 * there. The watcher starts this again on resizes, moves and scroll bar changes, and the tiling_
 * flag keeps the changes tile() itself makes from starting another round.
 */
#include "platform/native/NSScrollView.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/Variant.h"

namespace native {

namespace {

int32_t whole(float value) { return framework::truncateToInt32(double(value)); }

Value rectValue(NSRect32 r) { return Value(Structure::of(kNSRectType, r)); }

ClassRecord& textViewRecord() {
  static ClassRecord record{"NSTextView"};
  return record;
}

// The scroll view's first document: the text area's own viewport. It keeps
// the font-panel switch (-setUsesFontPanel:, -usesFontPanel), which changes
// nothing here: this system has no font panel to restyle the text.
class TextView : public NSView {
 public:
  explicit TextView(QWidget* viewport) : NSView(&textViewRecord(), viewport, false) {}
  bool usesFontPanel = true;
};

// The document's frame in its origin widget, top-left coordinates.
QRect documentFrame(const NSView* document) {
  return document && document->widget() ? document->widget()->geometry() : QRect();
}

}  // namespace

// Re-tiles the scroll view when its viewport or document changes size or
// place, when it scrolls, and when the area resets the scroll ranges.
class NSScrollView::Watcher : public QObject {
 public:
  explicit Watcher(NSScrollView* view) : view_(view) {}

  void watch(QWidget* widget) {
    if (widget) widget->installEventFilter(this);
  }
  void unwatch(QWidget* widget) {
    if (widget) widget->removeEventFilter(this);
  }
  // Returning false lets the event go on to the widget, so watching never alters how it handles a
  // resize or move.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) retile();
    return false;
  }
  // Tiling sends a message that may run a subclass's method and raise. The guard wraps it here
  // because Qt's event and signal delivery isn't built to carry exceptions.
  void retile() {
    framework::UnhandledException::guard([this] { view_->tile(); });
  }

 private:
  NSScrollView* view_;
};

// ---------------------------------------------------------------- NSClipView

NSClipView::NSClipView(ClassRecord* cls) : NSView(cls, new QWidget(), true) {
  // The origin widget is a child of the clip widget, which therefore cuts off what lies outside
  // the viewport. Moving the origin scrolls the document without changing the document's own
  // frame.
  origin_ = new QWidget(widget());
  widget()->hide();
}

NSClipView::~NSClipView() {
  if (document_) document_->release();
}

ClassRecord& NSClipView::classRecord() {
  static ClassRecord record{"NSClipView"};
  return record;
}

void NSClipView::setDocument(NSView* view) {
  // Retaining before releasing keeps the view alive when the same one is set again and this was
  // its last reference.
  if (view) view->retain();
  if (document_) document_->release();
  document_ = view;
}

NSRect32 NSClipView::constrainBoundsRect(NSRect32 proposed) const {
  const QRect doc = documentFrame(document_);
  // The furthest origin is the document's far edge less the visible size. With an edge at 500 and
  // a width of 200 it is 300, so a proposed x of 350 becomes 300 and -20 becomes 0. The floor of
  // zero also keeps the limits in order for a document smaller than the view, as std::clamp
  // requires.
  const float spareWidth = std::max(0.0f, float(doc.x() + doc.width()) - proposed.width);
  const float spareHeight = std::max(0.0f, float(doc.y() + doc.height()) - proposed.height);
  proposed.x = std::clamp(proposed.x, 0.0f, spareWidth);
  proposed.y = std::clamp(proposed.y, 0.0f, spareHeight);
  return proposed;
}

// ------------------------------------------------------------------ NSCursor

ClassRecord& NSCursor::classRecord() {
  static ClassRecord record{"NSCursor"};
  return record;
}

// -------------------------------------------------------------- NSScrollView

NSScrollView::NSScrollView(QAbstractScrollArea* area)
    : NSView(&classRecord(), area, false), area_(area), watcher_(std::make_unique<Watcher>(this)) {
  textView_ = NSView::attach(new TextView(area->viewport()));
  auto* clip = new NSClipView(&NSClipView::classRecord());
  setContentView(clip);
  // setContentView has retained the clip view, so the reference from its creation is given up
  // here.
  clip->release();
  // The document is set directly, with no reparenting: the text view's widget is the viewport
  // itself, which is the parent of the clip widget.
  contentView_->setDocument(textView_);
  watcher_->watch(area->viewport());
  for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
    // The watcher is the context object of both connections, so they end when it is destroyed and
    // can't reach a scroll view that is gone. The range signal matters because the area sets
    // ranges for its own text, and tile() must then put back those of the document.
    QObject::connect(bar, &QScrollBar::valueChanged, watcher_.get(), [this] { watcher_->retile(); });
    QObject::connect(bar, &QScrollBar::rangeChanged, watcher_.get(), [this] { watcher_->retile(); });
  }
}

NSScrollView::~NSScrollView() {
  if (contentView_) {
    // Others may still hold the clip view, so its pointer back to this scroll view is cleared
    // before the reference is dropped.
    contentView_->scrollView_ = nullptr;
    contentView_->release();
  }
}

ClassRecord& NSScrollView::classRecord() {
  static ClassRecord record{"NSScrollView"};
  return record;
}

QAbstractScrollArea* NSScrollView::area() const { return area_.data(); }

NSView* NSScrollView::documentView() const { return contentView_ ? contentView_->documentView() : nullptr; }

bool NSScrollView::showsForeignDocument() const {
  NSView* document = documentView();
  return document && document != textView_ && document->widget();
}

// Parks a document's widget in the area's window, hidden. It leaves the clip view's widgets
// because Qt deletes children with their parent, and the view may be set again later. The filter
// comes off first, so that the widget's later moves no longer start a tiling. The text view is
// skipped, as its widget has to remain the viewport.
void NSScrollView::sendBack(NSView* document) {
  if (!document || document == textView_ || !document->widget()) return;
  QWidget* widget = document->widget();
  watcher_->unwatch(widget);
  widget->hide();
  widget->setParent(area() ? area()->window() : nullptr);
}

void NSScrollView::setDocumentView(NSView* view) {
  if (!contentView_) return;
  NSView* old = documentView();
  if (old == view) return;
  // The extra reference keeps the old document alive while setDocument drops the clip view's own,
  // until the swap is complete.
  if (old) old->retain();
  sendBack(old);
  contentView_->setDocument(view);
  if (old) old->release();
  if (view && view != textView_ && view->widget() && contentView_->originWidget()) {
    QWidget* widget = view->widget();
    widget->setParent(contentView_->originWidget());
    // Qt hides a widget when its parent changes, so it has to be shown explicitly.
    widget->show();
    watcher_->watch(widget);
  }
  tile();
}

// Swaps the clip view, retaining the new one before the old is let go. The old document is not
// carried over: its widget is sent back and the reference dropped, and the view then shows
// whatever document the new clip already holds. Null leaves the scroll view with no content view,
// in which state setDocumentView does nothing.
void NSScrollView::setContentView(NSClipView* clip) {
  if (clip == contentView_ || !area()) return;
  if (clip) clip->retain();
  if (contentView_) {
    sendBack(contentView_->documentView());
    contentView_->setDocument(nullptr);
    contentView_->scrollView_ = nullptr;
    if (QWidget* old = contentView_->widget()) {
      old->hide();
      // Without a parent the old clip widget no longer belongs to the viewport and won't be
      // deleted along with it.
      old->setParent(nullptr);
    }
    contentView_->release();
  }
  contentView_ = clip;
  if (clip) {
    clip->scrollView_ = this;
    if (QWidget* widget = clip->widget()) widget->setParent(area()->viewport());
  }
  tile();
}

void NSScrollView::setDocumentCursor(const NSCursor* cursor) {
  if (area()) area()->viewport()->setCursor(cursor ? cursor->shape() : Qt::ArrowCursor);
}

bool NSScrollView::drawsBackground() const { return area() && area()->viewport()->autoFillBackground(); }

void NSScrollView::setDrawsBackground(bool draws) {
  if (!area()) return;
  // The role only chooses the colour. Whether anything is filled depends on the flag set next,
  // which is also what drawsBackground reads.
  area()->viewport()->setBackgroundRole(QPalette::Base);
  area()->viewport()->setAutoFillBackground(draws);
  area()->viewport()->update();
}

NSSize32 NSScrollView::contentSize() const {
  // area_ is a guarded pointer that turns null once Qt destroys the area, so this view may outlive
  // its widget and then answers a zero size.
  if (!area()) return NSSize32{};
  const QSize size = area()->viewport()->size();
  return NSSize32{float(size.width()), float(size.height())};
}

void NSScrollView::tile() {
  // Setting a range below can emit the very signals that call back here, and the flag turns those
  // nested calls away.
  if (tiling_ || !area() || !contentView_ || !contentView_->widget()) return;
  tiling_ = true;
  // Clearing the flag in a destructor covers the early return and an exception from the constraint
  // message. If it stayed set, the view would never tile again.
  struct EndTiling {
    bool& flag;
    ~EndTiling() { flag = false; }
  } end{tiling_};
  QWidget* clipWidget = contentView_->widget();
  if (!showsForeignDocument()) {
    // The clip widget lies over the viewport, so it must be hidden for the area's own text to be
    // seen. The scroll ranges are then left to the area.
    clipWidget->hide();
    return;
  }
  QWidget* viewport = area()->viewport();
  clipWidget->setGeometry(viewport->rect());
  clipWidget->show();
  clipWidget->raise();
  const QRect doc = documentFrame(documentView());
  const QSize visible = viewport->size();
  QScrollBar* h = area()->horizontalScrollBar();
  QScrollBar* v = area()->verticalScrollBar();
  // The range ends where the document's far edge meets the viewport's. A document at x 10, 800
  // wide, in a viewport of 300 gives 0 to 510, and one that fits gives 0 to 0.
  h->setRange(0, std::max(0, doc.x() + doc.width() - visible.width()));
  h->setPageStep(std::max(1, visible.width()));
  v->setRange(0, std::max(0, doc.y() + doc.height() - visible.height()));
  v->setPageStep(std::max(1, visible.height()));
  // This comes last because a new range can pull the scroll value back into bounds, and the signal
  // for that is ignored while tiling.
  placeDocument();
}

void NSScrollView::placeDocument() {
  QWidget* viewport = area()->viewport();
  const NSRect32 proposed{float(area()->horizontalScrollBar()->value()), float(area()->verticalScrollBar()->value()),
                          float(viewport->width()), float(viewport->height())};
  // The constraint goes out as a message, not a direct C++ call, so that a method added by a
  // run-time subclass is the one that answers.
  const NSRect32 answered =
      geometryArgument<NSRect32>(sendMessage(contentView_, "constrainBoundsRect:", {rectValue(proposed)}), kNSRectType);
  const QRect doc = documentFrame(documentView());
  QWidget* origin = contentView_->originWidget();
  // A scroll position of 120 puts the origin widget at -120. Its size reaches to the document's
  // far edges, since a smaller parent would cut the document off. The scroll bars keep their
  // values even when the answer differs from the proposal.
  origin->setGeometry(-whole(answered.x), -whole(answered.y), std::max(1, doc.x() + doc.width()),
                      std::max(1, doc.y() + doc.height()));
  origin->show();
}

bool NSScrollView::scrollDocumentRectToVisible(const QRectF& rect) {
  if (!area() || !showsForeignDocument()) return false;
  QScrollBar* h = area()->horizontalScrollBar();
  QScrollBar* v = area()->verticalScrollBar();
  const QSize visible = area()->viewport()->size();
  // Moves one bar just far enough. At value 100 with 50 visible, a span of 130 to 170 scrolls to
  // 120 and one starting at 80 scrolls to 80. A span longer than the visible part is aligned to
  // its start. The value is read back after setting because the bar limits it to its range, so a
  // request it can't follow counts as no movement.
  const auto fit = [](QScrollBar* bar, double low, double high, int extent) {
    int value = bar->value();
    if (high - low > extent || low < value)
      value = int(std::floor(low));
    else if (high > value + extent)
      value = int(std::ceil(high - extent));
    const int before = bar->value();
    bar->setValue(value);
    return bar->value() != before;
  };
  const bool movedH = fit(h, rect.left(), rect.right(), visible.width());
  const bool movedV = fit(v, rect.top(), rect.bottom(), visible.height());
  return movedH || movedV;
}

// -------------------------------------------------------------- registration

namespace {

NSView* viewArgumentOf(const Arguments& args) { return args.empty() ? nullptr : args[0].objectAs<NSView>(); }

void registerClipView() {
  // Of the classes here only the clip view is registered with a function that makes instances, as
  // it creates its own widget. Text and scroll views need an existing one.
  ClassRecord* clip =
      registerClass(NSClipView::classRecord(), "NSView", [] { return new NSClipView(&NSClipView::classRecord()); });
  addInstanceMethod(clip, "documentView", "@@:", [](NSClipView* self) { return self->documentView(); });
  addInstanceMethod(clip, "isFlipped", "c@:", [](NSClipView*) { return false; });
  addInstanceMethod(clip, "constrainBoundsRect:", "{NSRect=ffff}@:{NSRect=ffff}",
                    [](NSClipView* self, const Value& proposed) {
                      return rectValue(self->constrainBoundsRect(geometryArgument<NSRect32>(proposed, kNSRectType)));
                    });
}

void registerCursor() {
  ClassRecord* cursor = registerClass(NSCursor::classRecord(), "NSObject");
  addClassMethod(cursor, "arrowCursor", "@#:", [](ClassRecord*) {
    // The static initializer runs once, so every call answers the same permanent cursor.
    static NSCursor* arrow = [] {
      auto* made = new NSCursor(&NSCursor::classRecord(), Qt::ArrowCursor);
      made->makePermanent();
      return made;
    }();
    return arrow;
  });
}

void registerMagnification(ClassRecord* scroll) {
  addInstanceMethod(scroll, "allowsMagnification", "c@:", [](NSScrollView*) { return false; });
  addInstanceMethod(scroll, "magnification", "f@:", [](NSScrollView*) { return 1.0f; });
  addInstanceMethod(scroll, "setMagnification:", "v@:f", [](NSScrollView*, float value) {
    if (value != 1.0f)
      framework::SystemLog::log("NSScrollView.setMagnification: refused " + framework::formatSingle(value) +
                                ": there is no magnification");
  });
  addInstanceMethod(scroll, "minMagnification", "f@:", [](NSScrollView* self) { return self->minMagnification; });
  addInstanceMethod(scroll, "setMinMagnification:", "v@:f",
                    [](NSScrollView* self, float value) { self->minMagnification = value; });
  addInstanceMethod(scroll, "maxMagnification", "f@:", [](NSScrollView* self) { return self->maxMagnification; });
  addInstanceMethod(scroll, "setMaxMagnification:", "v@:f",
                    [](NSScrollView* self, float value) { self->maxMagnification = value; });
  // Answering the view itself means that messages sent to the animator act at once, without
  // animation.
  addInstanceMethod(scroll, "animator", "@@:", [](NSScrollView* self) { return self; });
}

void registerScrollView() {
  ClassRecord* scroll = registerClass(NSScrollView::classRecord(), "NSView");
  addInstanceMethod(scroll, "documentView", "@@:", [](NSScrollView* self) { return self->documentView(); });
  addInstanceMethod(scroll, "setDocumentView:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    self.objectAs<NSScrollView>()->setDocumentView(viewArgumentOf(args));
    return Value();
  });
  addInstanceMethod(scroll, "contentView", "@@:", [](NSScrollView* self) { return self->contentView(); });
  addInstanceMethod(scroll, "setContentView:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    NSView* view = viewArgumentOf(args);
    auto* clip = dynamic_cast<NSClipView*>(view);
    // Nil is allowed and removes the content view. Any other object that isn't a clip view raises,
    // with the selector's name in the message.
    if (view && !clip)
      raiseNativeException(kNSInvalidArgumentException,
                           "-[NSScrollView " + selectorName(cmd) + "]: no clip view given");
    self.objectAs<NSScrollView>()->setContentView(clip);
    return Value();
  });
  addInstanceMethod(scroll, "setDocumentCursor:", "v@:@", [](const Value& self, SEL, const Arguments& args) {
    self.objectAs<NSScrollView>()->setDocumentCursor(args.empty() ? nullptr : args[0].objectAs<NSCursor>());
    return Value();
  });
  addInstanceMethod(scroll, "drawsBackground", "c@:", [](NSScrollView* self) { return self->drawsBackground(); });
  addInstanceMethod(scroll, "setDrawsBackground:", "v@:c",
                    [](NSScrollView* self, bool draws) { self->setDrawsBackground(draws); });
  addInstanceMethod(scroll, "contentSize", "{NSSize=ff}@:", [](NSScrollView* self) {
    return Value(Structure::of(kNSSizeType, self->contentSize()));
  });
  registerMagnification(scroll);
}

}  // namespace

void registerScrollViewClasses() {
  ClassRecord* text = registerClass(textViewRecord(), "NSView");
  addInstanceMethod(text, "usesFontPanel", "c@:", [](TextView* self) { return self->usesFontPanel; });
  addInstanceMethod(text, "setUsesFontPanel:", "v@:c", [](TextView* self, bool uses) { self->usesFontPanel = uses; });
  registerClipView();
  registerCursor();
  registerScrollView();
}

}  // namespace native
