/*
 * Presents a QToolBar and its actions as native objects, and lets an item show a view's widget in
 * place of its action. Such a view gets a second, host action inserted before the item's own,
 * which stays in the toolbar but hidden. The host carries a marker property so that -items can
 * leave it out, and an event filter keeps its visibility in step with the widget. Toolbar, action
 * and host are held by QPointer, since Qt may delete them first.
 */
#include "platform/native/NSToolbar.h"

#include <QAction>
#include <QEvent>
#include <QWidget>
#include <map>

#include "platform/corefoundation/CFArray.h"
#include "platform/framework/Variant.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSView.h"
#include "platform/native/QtObjectNatives.h"

namespace native {

namespace {

// Set on the host actions made in setView() and read by -items.
constexpr const char* kHostProperty = "merrowickToolbarHost";

QSize wholeSize(NSSize32 s) { return QSize(framework::truncateToInt32(s.width), framework::truncateToInt32(s.height)); }

// Keeps an item's view hidden or shown as its owner sets it: the action
// that hosts the view follows the view's own visibility, so that the
// toolbar neither shows a hidden view nor leaves room for it.
class visibilityFollower : public QObject {
 public:
  // Being a child of the host, the filter is deleted with it, so host_ cannot dangle.
  visibilityFollower(QWidget* view, QAction* host) : QObject(host), host_(host) { view->installEventFilter(this); }

 protected:
  // The ToParent events tell of the widget's own show and hide even while the window is not
  // visible. The event is passed on, not consumed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent) host_->setVisible(true);
    if (event->type() == QEvent::HideToParent) host_->setVisible(false);
    return QObject::eventFilter(watched, event);
  }

 private:
  QAction* host_;
};

}  // namespace

// ------------------------------------------------------------ NSToolbarItem

NSToolbarItem::NSToolbarItem(QAction* action, QToolBar* toolbar)
    : Object(&classRecord()), action_(action), toolbar_(toolbar) {}

NSToolbarItem::~NSToolbarItem() = default;

ClassRecord& NSToolbarItem::classRecord() {
  static ClassRecord record{"NSToolbarItem"};
  return record;
}

NSToolbarItem* NSToolbarItem::of(QAction* action, QToolBar* toolbar) {
  // The table is never deleted, so it stays usable during static destruction at exit.
  static auto* items = new QtObjectNatives<NSToolbarItem>;
  return items->of(action, [action, toolbar] { return new NSToolbarItem(action, toolbar); });
}

void NSToolbarItem::setView(NSView* view) {
  // The view it shows already: only its size may have changed.
  if (view && view == view_.get() && host_) {
    applySizes();
    return;
  }
  // Retaining comes before the reset releases the old view: the same view may be set again after
  // its host has gone.
  if (view) view->retain();
  view_.reset(view);
  if (host_ && toolbar_) {
    toolbar_->removeAction(host_);
    // This also deletes the visibilityFollower parented to the host, and host_ then reads null.
    delete host_.data();
  }
  // Without a toolbar or action nothing can be shown, yet -view still answers the view just
  // stored.
  if (!toolbar_ || !action_) return;
  QWidget* widget = view ? view->widget() : nullptr;
  if (!widget) {
    // With no widget to show, the item's own action comes back.
    action_->setVisible(true);
    return;
  }
  // Read before the insertion, which reparents the widget and so changes its hidden state.
  // isHidden() tells the widget's own setting; isVisible() would also be false under a window not
  // yet shown.
  const bool hidden = widget->isHidden();
  host_ = toolbar_->insertWidget(action_, widget);
  host_->setProperty(kHostProperty, true);
  host_->setVisible(!hidden);
  // Installed last, so that the show and hide events of the insertion itself do not reach it.
  new visibilityFollower(widget, host_);
  action_->setVisible(false);
  applySizes();
}

void NSToolbarItem::applySizes() {
  QWidget* widget = view_ ? view_->widget() : nullptr;
  if (!widget) return;
  const QSize smallest = wholeSize(minSize);
  const QSize largest = wholeSize(maxSize);
  // With a minimum of 120 by 24 and then a maximum of 120 by 24, the first call sets only the
  // minimum and the second fixes the size.
  if (smallest.isValid() && smallest == largest) {
    widget->setFixedSize(smallest);
    return;
  }
  // A negative side is raised to 0, so -5 by 20 becomes 0 by 20. The maximum needs both sides
  // above 0; a size that is not applied leaves the widget's earlier limit in place.
  if (smallest.width() > 0 || smallest.height() > 0) widget->setMinimumSize(smallest.expandedTo(QSize(0, 0)));
  if (largest.width() > 0 && largest.height() > 0) widget->setMaximumSize(largest);
}

// ---------------------------------------------------------------- NSToolbar

NSToolbar::NSToolbar(QToolBar* toolbar) : Object(&classRecord()), toolbar_(toolbar) {}

ClassRecord& NSToolbar::classRecord() {
  static ClassRecord record{"NSToolbar"};
  return record;
}

NSToolbar* NSToolbar::of(QToolBar* toolbar) {
  static auto* toolbars = new QtObjectNatives<NSToolbar>;
  return toolbars->of(toolbar, [toolbar] { return new NSToolbar(toolbar); });
}

void NSToolbar::setDisplayMode(int32_t mode) {
  // Stored as given, even without a toolbar: an unlisted mode such as 7 follows the style but is
  // still answered by displayMode().
  displayMode_ = mode;
  if (!toolbar_) return;
  switch (mode) {
    case 1: toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon); break;
    case 2: toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly); break;
    case 3: toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly); break;
    default: toolbar_->setToolButtonStyle(Qt::ToolButtonFollowStyle); break;
  }
}

// ------------------------------------------------------------- registration

void registerToolbarClasses() {
  ClassRecord* toolbar = registerClass(NSToolbar::classRecord(), "NSObject");
  addInstanceMethod(toolbar, "items", "@@:", [](NSToolbar* self) -> Object* {
    // The array retains its items, and the reference from its creation goes to the pool below.
    // When the QToolBar has gone, the answer is an empty array, not nil.
    corefoundation::CFMutableArrayRef array =
        corefoundation::CFArrayCreateMutable(nullptr, 0, &corefoundation::kCFTypeArrayCallBacks);
    if (QToolBar* bar = self->toolbar())
      for (QAction* action : bar->actions())
        if (!action->property(kHostProperty).toBool())
          corefoundation::CFArrayAppendValue(array, NSToolbarItem::of(action, bar));
    return autorelease(array);
  });
  addInstanceMethod(toolbar, "setDisplayMode:", "v@:i",
                    [](NSToolbar* self, int32_t mode) { self->setDisplayMode(mode); });
  addInstanceMethod(toolbar, "displayMode", "i@:", [](NSToolbar* self) { return self->displayMode(); });

  ClassRecord* item = registerClass(NSToolbarItem::classRecord(), "NSObject");
  addInstanceMethod(item, "setView:", "v@:@", [](NSToolbarItem* self, const Value& view) {
    // Nil passes and takes the view away; an object of another class raises before the item
    // changes.
    if (!view.isNil() && !view.objectAs<NSView>())
      raiseNativeException(kNSInvalidArgumentException, "-[NSToolbarItem setView:]: no view given");
    self->setView(view.objectAs<NSView>());
  });
  addInstanceMethod(item, "view", "@@:", [](NSToolbarItem* self) { return self->view(); });
  addInstanceMethod(item, "setMinSize:", "v@:{NSSize=ff}", [](NSToolbarItem* self, const Value& size) {
    self->minSize = geometryArgument<NSSize32>(size, kNSSizeType);
    self->applySizes();
  });
  // Answers the size as it was set, fractions included, not the whole points given to the widget.
  addInstanceMethod(item, "minSize",
                    "{NSSize=ff}@:", [](NSToolbarItem* self) { return Structure::of(kNSSizeType, self->minSize); });
  addInstanceMethod(item, "setMaxSize:", "v@:{NSSize=ff}", [](NSToolbarItem* self, const Value& size) {
    self->maxSize = geometryArgument<NSSize32>(size, kNSSizeType);
    self->applySizes();
  });
  addInstanceMethod(item, "maxSize",
                    "{NSSize=ff}@:", [](NSToolbarItem* self) { return Structure::of(kNSSizeType, self->maxSize); });
  addInstanceMethod(item, "itemIdentifier", "@@:", [](NSToolbarItem* self) -> Object* {
    // The item can be asked after its action has gone, and then answers an empty string.
    return makeString(self->action() ? self->action()->objectName().toStdString() : std::string());
  });
  addInstanceMethod(item, "label", "@@:", [](NSToolbarItem* self) -> Object* {
    return makeString(self->action() ? self->action()->text().toStdString() : std::string());
  });
}

}  // namespace native
