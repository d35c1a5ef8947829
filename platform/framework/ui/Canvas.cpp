/*
 * Turns Qt's widget events into the virtual events a subclass overrides. Several of them depend on
 * state left by an earlier one: a press decides whether moves and the release are passed on, an
 * accepted drag enter leaves the item that later drag events need, and invalidations gather an
 * erase flag that the next paint uses up. Painting arrives by two routes, Qt's paint event and the
 * native view's draw handler, and both end in Paint().
 */
#include "platform/framework/ui/Canvas.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/PaintEvent.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NSView.h"

namespace framework::ui {

namespace {

// Answers 0 for a key outside the table, which keyText() takes as "use the event's own text".
// Shift+Tab reaches Qt as Key_Backtab, so it is mapped to the same character as Tab.
char controlCharacterOf(int key) {
  switch (key) {
    case Qt::Key_Home: return Canvas::kKeyHome;
    case Qt::Key_Enter: return Canvas::kKeyEnter;
    case Qt::Key_End: return Canvas::kKeyEnd;
    case Qt::Key_Backspace: return Canvas::kKeyBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Canvas::kKeyTab;
    case Qt::Key_PageUp: return Canvas::kKeyPageUp;
    case Qt::Key_PageDown: return Canvas::kKeyPageDown;
    case Qt::Key_Return: return Canvas::kKeyReturn;
    case Qt::Key_Escape: return Canvas::kKeyEscape;
    case Qt::Key_Left: return Canvas::kKeyLeft;
    case Qt::Key_Right: return Canvas::kKeyRight;
    case Qt::Key_Up: return Canvas::kKeyUp;
    case Qt::Key_Down: return Canvas::kKeyDown;
    case Qt::Key_Delete: return Canvas::kKeyDelete;
    default: return 0;
  }
}

// The whole-point position of a pointer event: truncated, not rounded.
QPoint wholePointsOf(const QMouseEvent& event) {
  const QPointF at = event.position();
  return QPoint(framework::truncateToInt32(at.x()), framework::truncateToInt32(at.y()));
}

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent), RectControl(this) {
  nativeView()->setDrawHandler([this](native::NSRect32 r) { drawIntoCurrentContext(r.x, r.y, r.width, r.height); });
}

// Serves the native view's draw handler. Paint() runs without a guard here, so what it throws
// reaches the caller.
void Canvas::drawIntoCurrentContext(float x, float y, float width, float height) {
  native::NSGraphicsContext* current = native::NSGraphicsContext::current();
  const auto g = std::make_shared<Graphics>(current ? current->cgContext() : nullptr, int32_t(width), int32_t(height));
  // Ends the drawing on every way out, also when Paint() throws.
  struct EndDrawing {
    Graphics& g;
    ~EndDrawing() { g.endDrawing(); }
  } end{*g};
  // The area in the canvas's top-left coordinates.
  const QRect area(int(x), int(QWidget::height() - (y + height)), int(width), int(height));
  Paint(g, {area});
}

void Canvas::setTransparent(bool transparent) {
  transparent_ = transparent;
  // An opaque canvas paints its own background, so Qt draws nothing under it.
  setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
  update();
}

// Asks for no repaint; the value is read when the next paint event comes.
void Canvas::setEraseBackground(bool erase) { eraseBackground_ = erase; }

void Canvas::invalidate(bool eraseBackground) {
  // Invalidations before one paint add up: one that erases makes it erase.
  eraseNextPaint_ = invalidationPending_ ? eraseNextPaint_ || eraseBackground : eraseBackground;
  invalidationPending_ = true;
  update();
}

void Canvas::invalidate(int32_t x, int32_t y, int32_t width, int32_t height, bool eraseBackground) {
  // The flag covers the whole pending paint, not this rectangle alone: one erasing request makes
  // every area waiting with it erase too.
  eraseNextPaint_ = invalidationPending_ ? eraseNextPaint_ || eraseBackground : eraseBackground;
  invalidationPending_ = true;
  update(x, y, width, height);
}

void Canvas::refresh(bool eraseBackground) {
  // Must come before repaint(), which paints at once and reads the erase flag recorded here.
  invalidate(eraseBackground);
  repaint();
}

bool Canvas::acceptFocus() const { return focusPolicy() != Qt::NoFocus; }

void Canvas::setAcceptFocus(bool accept) { setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus); }

bool Canvas::focused() const { return hasFocus(); }

void Canvas::SetFocus() { QWidget::setFocus(Qt::OtherFocusReason); }

void Canvas::acceptFileDrop(const std::string& typeNames) {
  for (const FileTypePtr& type : FileTypes::typesNamed(typeNames))
    if (std::find(acceptedFileTypes_.begin(), acceptedFileTypes_.end(), type) == acceptedFileTypes_.end())
      acceptedFileTypes_.push_back(type);
  setAcceptDrops(true);
}

void Canvas::acceptRawDataDrop(const std::string& type) {
  acceptedRawDataTypes_.push_back(type);
  setAcceptDrops(true);
}

Canvas::~Canvas() = default;

void Canvas::Paint(const GraphicsPtr&, const std::vector<QRect>&) {}

bool Canvas::MouseDown(int32_t, int32_t) { return false; }

void Canvas::MouseDrag(int32_t, int32_t) {}

void Canvas::MouseUp(int32_t, int32_t) {}

void Canvas::DoubleClick(int32_t, int32_t) {}

bool Canvas::ConstructContextualMenu(MenuItem*, int32_t, int32_t) { return false; }

bool Canvas::ContextualMenuAction(MenuItem*) { return false; }

bool Canvas::KeyDown(const std::string&) { return false; }

void Canvas::KeyUp(const std::string&) {}

void Canvas::Open() {}

bool Canvas::DragEnter(const DragItem&, int32_t) { return false; }

bool Canvas::DragOver(int32_t, int32_t, const DragItem&, int32_t) { return false; }

void Canvas::DragExit(const DragItem&, int32_t) {}

void Canvas::DropObject(const DragItem&, int32_t) {}

void Canvas::dragEnterEvent(QDragEnterEvent* event) {
  // Forgets an item left by an earlier drag, so that a refused enter leaves nothing for later
  // moves or a drop to act on.
  dragItem_.reset();
  auto item = std::make_unique<DragItem>(*event->mimeData(), acceptedFileTypes_, acceptedRawDataTypes_);
  if (!item->acceptable()) {
    event->ignore();
    return;
  }
  bool refused = false;
  UnhandledException::guard([&] { refused = DragEnter(*item, kDragActionCopy); });
  if (refused) {
    event->ignore();
    return;
  }
  // Kept only once the drag is accepted; the other drag handlers take a null item to mean there is
  // no drag to report.
  dragItem_ = std::move(item);
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void Canvas::dragMoveEvent(QDragMoveEvent* event) {
  if (!dragItem_) {
    event->ignore();
    return;
  }
  const QPointF at = event->position();
  bool refused = false;
  UnhandledException::guard([&] {
    refused =
        DragOver(framework::truncateToInt32(at.x()), framework::truncateToInt32(at.y()), *dragItem_, kDragActionCopy);
  });
  // A refusal holds for this point only: the item stays, so the next move can be accepted.
  if (refused) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent* event) {
  event->accept();
  if (!dragItem_) return;
  // Taken out of the member first, so the canvas is done with this drag even if the handler throws
  // or runs events of its own.
  const std::unique_ptr<DragItem> item = std::move(dragItem_);
  UnhandledException::guard([&] { DragExit(*item, kDragActionCopy); });
}

void Canvas::dropEvent(QDropEvent* event) {
  if (!dragItem_) {
    event->ignore();
    return;
  }
  const std::unique_ptr<DragItem> item = std::move(dragItem_);
  event->setDropAction(Qt::CopyAction);
  event->accept();
  UnhandledException::guard([&] { DropObject(*item, kDragActionCopy); });
}

void Canvas::Close() {}

void Canvas::raiseClose() {
  if (closed_) return;
  // Set before the call, so a Close() that leads back here does not raise it again.
  closed_ = true;
  UnhandledException::guard([this] { Close(); });
}

void Canvas::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // QWidget's handler has had its say by now; a close that was ignored raises nothing and can be
  // tried again.
  if (event->isAccepted()) raiseClose();
}

std::string Canvas::keyText(const QKeyEvent& event) {
  // The table goes first because keys such as the arrows have no text: Left gives the single
  // character 28, while an A key gives "a".
  if (const char control = controlCharacterOf(event.key())) return std::string(1, control);
  return event.text().toStdString();
}

void Canvas::paintEvent(QPaintEvent* event) {
  const std::vector<QRect> areas(event->region().begin(), event->region().end());
  QPainter painter(this);
  // A paint nobody asked for through invalidate(), such as one after the window is uncovered,
  // follows eraseBackground_ alone. After invalidate(false) the pending flag is true and the erase
  // flag false, so the old picture stays.
  const bool erase = eraseBackground_ && (!invalidationPending_ || eraseNextPaint_);
  // Cleared before Paint() so that an invalidate() made while painting counts towards the next
  // paint.
  invalidationPending_ = false;
  if (!transparent_ && erase) painter.fillRect(rect(), palette().window());
  raisePaint(*this, painter, event->region(), [&](const GraphicsPtr& g) { Paint(g, areas); });
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  const QPoint at = wholePointsOf(*event);
  bool kept = false;
  contextualClick_ = event->button() == Qt::RightButton;
  UnhandledException::guard([&] { kept = MouseDown(at.x(), at.y()); });
  contextualClick_ = false;
  pointerKept_ = kept;
  // A press that is not kept is ignored, which lets Qt offer it to the parent widget.
  event->setAccepted(kept);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  // With mouse tracking on, moves also come with no button held; those are no drag.
  if (!pointerKept_ || event->buttons() == Qt::NoButton) {
    event->ignore();
    return;
  }
  const QPoint at = wholePointsOf(*event);
  UnhandledException::guard([&] { MouseDrag(at.x(), at.y()); });
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!pointerKept_) {
    event->ignore();
    return;
  }
  // The first button released ends the hold, even if another is still down.
  pointerKept_ = false;
  const QPoint at = wholePointsOf(*event);
  UnhandledException::guard([&] { MouseUp(at.x(), at.y()); });
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this event in place of the second press, so the press is handled here too. If both
  // presses are kept, the order is MouseDown, MouseUp, MouseDown, DoubleClick, MouseUp.
  mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = wholePointsOf(*event);
  UnhandledException::guard([&] { DoubleClick(at.x(), at.y()); });
}

void Canvas::contextMenuEvent(QContextMenuEvent* event) {
  MenuItem base;
  bool show = false;
  const QPoint at = event->pos();
  UnhandledException::guard([&] { show = ConstructContextualMenu(&base, at.x(), at.y()); });
  // Accepted even when no menu is shown, so the request does not pass to the parent.
  event->accept();
  if (!show || base.count() == 0) return;
  MenuItem* chosen = base.PopUp();
  if (chosen) UnhandledException::guard([&] { ContextualMenuAction(chosen); });
}

bool Canvas::keyHandled(QKeyEvent* event) {
  const std::string key = keyText(*event);
  if (key.empty()) return false;
  // Stays false if KeyDown() throws, and the key then goes on to Qt.
  bool handled = false;
  UnhandledException::guard([&] { handled = KeyDown(key); });
  return handled;
}

void Canvas::keyReleaseEvent(QKeyEvent* event) {
  const std::string key = keyText(*event);
  // A held key sends repeated releases; only the real one raises KeyUp(), though each repeated
  // press reaches KeyDown().
  if (key.empty() || event->isAutoRepeat()) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  UnhandledException::guard([&] { KeyUp(key); });
}

// Keys are offered here, before QWidget takes Tab for the focus chain.
bool Canvas::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  if (event->type() == QEvent::KeyPress && keyHandled(static_cast<QKeyEvent*>(event))) {
    event->accept();
    // Returning here skips QWidget::event(), so a Tab that KeyDown() handled does not move the
    // focus.
    return true;
  }
  return QWidget::event(event);
}

}  // namespace framework::ui
