/*
 * Gives framework controls their geometry, edge locking, native view access and Open and Paint
 * events on top of a plain QWidget. Position and size are read from and written to the widget
 * directly, so there is no second copy to keep in step. Locking to the right or bottom edge
 * installs an event filter on the parent, which moves or stretches the control at each parent
 * resize. Open hangs on the first show event, which openControlsWithin() can also supply.
 */
#include "platform/framework/ui/RectControl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/PaintEvent.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSView.h"

namespace framework::ui {

namespace {

// Keeps a control's right and bottom distances to its parent's edges. It
// measures against the parent size it saw last, so that a resize before
// the parent shows (delivered at the show, without an old size) counts too.
class EdgeAnchor : public QObject {
 public:
  // As a child of the control's widget, the anchor is destroyed along with it. Distances count
  // from the parent's size at this moment.
  EdgeAnchor(RectControl* control, QWidget* parent)
      : QObject(control->widget()), control_(control), parent_(parent), lastSize_(parent->size()) {
    parent->installEventFilter(this);
  }
  ~EdgeAnchor() override {
    // The QPointer is null if the parent was destroyed first.
    if (parent_) parent_->removeEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent_ || event->type() != QEvent::Resize) return false;
    const QSize size = static_cast<QResizeEvent*>(event)->size();
    // If the parent grows from 400 to 460, the difference is 60. A control at left 10 with width
    // 100 becomes 160 wide when locked on both sides, or moves to left 70 when locked on the right
    // alone.
    const QSize delta = size - lastSize_;
    lastSize_ = size;
    if (control_->lockRight() && control_->lockLeft()) control_->setWidth(control_->width() + delta.width());
    if (control_->lockRight() && !control_->lockLeft()) control_->setLeft(control_->left() + delta.width());
    if (control_->lockBottom() && control_->lockTop()) control_->setHeight(control_->height() + delta.height());
    if (control_->lockBottom() && !control_->lockTop()) control_->setTop(control_->top() + delta.height());
    // Returning false lets the parent handle its own resize as usual.
    return false;
  }

 private:
  RectControl* control_;
  QPointer<QWidget> parent_;
  QSize lastSize_;
};

}  // namespace

RectControl::RectControl(QWidget* widget) : widget_(widget) {}

RectControl::~RectControl() = default;

int32_t RectControl::left() const { return widget_->x(); }
void RectControl::setLeft(int32_t left) { widget_->move(left, widget_->y()); }
int32_t RectControl::top() const { return widget_->y(); }
void RectControl::setTop(int32_t top) { widget_->move(widget_->x(), top); }
int32_t RectControl::width() const { return widget_->width(); }
void RectControl::setWidth(int32_t width) { widget_->resize(width, widget_->height()); }
int32_t RectControl::height() const { return widget_->height(); }
void RectControl::setHeight(int32_t height) { widget_->resize(widget_->width(), height); }

void RectControl::setLockRight(bool lock) {
  lockRight_ = lock;
  anchor();
}

void RectControl::setLockBottom(bool lock) {
  lockBottom_ = lock;
  anchor();
}

void RectControl::anchor() {
  // Replacing the anchor also starts the measuring afresh from the parent's present size. With
  // neither edge locked, or without a parent, there is none.
  delete anchor_;
  anchor_ = nullptr;
  if ((lockRight_ || lockBottom_) && widget_->parentWidget()) anchor_ = new EdgeAnchor(this, widget_->parentWidget());
}

std::string RectControl::helpTag() const { return widget_->toolTip().toStdString(); }

void RectControl::setHelpTag(const std::string& tag) { widget_->setToolTip(QString::fromStdString(tag)); }

// Null when the top-level widget is not a framework Window.
Window* RectControl::ownerWindow() const { return dynamic_cast<Window*>(widget_->window()); }

native::Object* RectControl::handle() const { return nativeView(); }

native::NSView* RectControl::nativeView() const { return native::NSView::of(widget_); }

void RectControl::adoptNativeView(native::NSView* view) { native::NSView::attach(view); }

void openControlsWithin(QWidget* container) {
  // Parents come before their children, so a container's Open runs before
  // those of the controls it holds. A control on screen has had its show.
  for (QWidget* child : container->findChildren<QWidget*>()) {
    if (child->isVisible()) continue;
    // The event is delivered at once, not queued. A control such as ContainerControl takes it for
    // its first show and raises Open; its opened_ flag then keeps the real show from raising Open
    // again.
    QShowEvent show;
    QCoreApplication::sendEvent(child, &show);
  }
}

ContainerControl::ContainerControl(QWidget* parent) : QWidget(parent), RectControl(this) {}

bool ContainerControl::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    // Set first, so that a show event during Open() does not raise it a second time. Open() runs
    // before QWidget handles the event.
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  return QWidget::event(event);
}

void ContainerControl::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Paint receives a graphics object on this painter, which has to stay active until raisePaint()
  // returns.
  raisePaint(*this, painter, event->region(), [this](const GraphicsPtr& g) { Paint(g); });
}

}  // namespace framework::ui
