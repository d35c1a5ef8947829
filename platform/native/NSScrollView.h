#pragma once
// AppKit's scroll view, clip view, text view and cursor over a Qt scroll
// area (the framework text area's QTextEdit).
//
// NSScrollView is the area's view. Its first document is the text view (an
// NSTextView over the area's own viewport), whose text the area scrolls
// itself. Any other document view's widget moves into the viewport, inside
// the content view (an NSClipView): the clip view fills the viewport and
// holds the document at minus its bounds origin. After every resize,
// scroll or change of the document's frame the scroll view sends
// "constrainBoundsRect:" (the scroll position and the visible size, y
// down) to its content view through the registry, so that a run-time
// subclass's method answers, and places the document by the answer. The
// scroll ranges follow the document's frame. A replaced document's widget
// goes back to the area's window, hidden, to be set again later.
//
// Messages: -documentView, -setDocumentView:, -contentView,
// -setContentView:, -setDocumentCursor:, -drawsBackground,
// -setDrawsBackground: (the palette's Base behind the document),
// -contentSize (the viewport's size), -allowsMagnification (NO),
// -magnification (1.0), -setMagnification: (any other value is logged and
// refused), -minMagnification, -setMinMagnification:, -maxMagnification,
// -setMaxMagnification: (stored only), -animator (the view itself). There
// is no magnification: the view does not answer -setAllowsMagnification:.
//
// NSClipView: -initWithFrame:, -documentView, -frame, -isFlipped (NO) and
// -constrainBoundsRect:, which keeps the origin within 0 to the
// document's size less the visible size (a smaller document sits at the
// top left).
//
// NSTextView (the first document): -usesFontPanel (YES at first) and
// -setUsesFontPanel:, a switch that is kept and changes nothing, as there
// is no font panel.
//
// NSCursor: +arrowCursor, the shared arrow.
#include <QAbstractScrollArea>
#include <QPointer>
#include <QRectF>
#include <memory>

#include "platform/native/NSView.h"

namespace native {

class NSScrollView;

class NSClipView : public NSView {
 public:
  // A clip view owning a widget of its own.
  explicit NSClipView(ClassRecord* cls);
  ~NSClipView() override;
  static ClassRecord& classRecord();

  NSView* documentView() const { return document_; }
  // The widget the document's widget lives in; it moves by the bounds
  // origin.
  QWidget* originWidget() const { return origin_; }
  NSScrollView* scrollView() const { return scrollView_; }

  // The clip view's own constraint (y down from the top).
  NSRect32 constrainBoundsRect(NSRect32 proposed) const;

 private:
  friend class NSScrollView;
  // Retains the view, releases the one before.
  void setDocument(NSView* view);

  NSView* document_ = nullptr;  // retained
  QPointer<QWidget> origin_;
  NSScrollView* scrollView_ = nullptr;  // while it is that view's content view
};

class NSCursor : public Object {
 public:
  NSCursor(ClassRecord* cls, Qt::CursorShape shape) : Object(cls), shape_(shape) {}
  static ClassRecord& classRecord();
  Qt::CursorShape shape() const { return shape_; }

 private:
  Qt::CursorShape shape_;
};

class NSScrollView : public NSView {
 public:
  explicit NSScrollView(QAbstractScrollArea* area);
  ~NSScrollView() override;
  static ClassRecord& classRecord();

  // The text view over the area's viewport: the first document view.
  NSView* textView() const { return textView_; }
  NSView* documentView() const;
  // The document is a view of its own, not the area's text.
  bool showsForeignDocument() const;
  void setDocumentView(NSView* view);
  NSClipView* contentView() const { return contentView_; }
  void setContentView(NSClipView* clip);
  void setDocumentCursor(const NSCursor* cursor);
  bool drawsBackground() const;
  void setDrawsBackground(bool draws);
  NSSize32 contentSize() const;

  float minMagnification = 0.25f;
  float maxMagnification = 4.0f;

  // Places the content view and the document again (see above).
  void tile();
  // Scrolls as little as makes the rectangle (in the document's origin
  // widget, top-left coordinates) visible; true when it scrolled.
  bool scrollDocumentRectToVisible(const QRectF& rect);

 private:
  class Watcher;
  QAbstractScrollArea* area() const;
  void placeDocument();
  void sendBack(NSView* document);

  QPointer<QAbstractScrollArea> area_;
  NSView* textView_ = nullptr;         // lives as long as the viewport
  NSClipView* contentView_ = nullptr;  // retained
  std::unique_ptr<Watcher> watcher_;
  bool tiling_ = false;
};

void registerScrollViewClasses();

}  // namespace native
