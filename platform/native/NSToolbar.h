#pragma once
// AppKit's toolbar over a QToolBar; its items over the toolbar's actions
// (the actions that host an item's view are not items themselves).
//
// NSToolbar: -items (an array of NSToolbarItem, in the toolbar's order),
// -setDisplayMode: (0 the style's, 1 icon and label, 2 icon, 3 label),
// -displayMode.
// NSToolbarItem: -setView: (the view's widget takes the item's place and
// keeps its own visibility: a hidden view takes no room until shown),
// -view, -setMinSize:, -minSize, -setMaxSize:, -maxSize (equal sizes fix
// the view's size), -itemIdentifier, -label.
#include <QPointer>
#include <QToolBar>

#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

class QAction;

namespace native {

class NSView;

class NSToolbarItem : public Object {
 public:
  static ClassRecord& classRecord();
  // The item of an action in a toolbar (made once; lives as long as the
  // action).
  static NSToolbarItem* of(QAction* action, QToolBar* toolbar);

  QAction* action() const { return action_; }
  NSView* view() const { return view_.get(); }
  void setView(NSView* view);
  NSSize32 minSize{};
  NSSize32 maxSize{};
  void applySizes();

 private:
  NSToolbarItem(QAction* action, QToolBar* toolbar);
  ~NSToolbarItem() override;

  QPointer<QAction> action_;
  QPointer<QToolBar> toolbar_;
  QPointer<QAction> host_;  // the action showing the view
  Owned<NSView> view_;
};

class NSToolbar : public Object {
 public:
  static ClassRecord& classRecord();
  // The toolbar of a QToolBar (made once; lives as long as it). Nil for nil.
  static NSToolbar* of(QToolBar* toolbar);

  QToolBar* toolbar() const { return toolbar_; }
  int32_t displayMode() const { return displayMode_; }
  void setDisplayMode(int32_t mode);

 private:
  explicit NSToolbar(QToolBar* toolbar);

  QPointer<QToolBar> toolbar_;
  int32_t displayMode_ = 0;
};

void registerToolbarClasses();

}  // namespace native
