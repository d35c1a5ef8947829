#pragma once
// The picker an icon button shows in its popover: a popover window that
// knows the button that opened it, without owning it.
#include "bridge/cocoa/NSPopover.h"
#include "platform/framework/ui/RectControl.h"

class iconButton;

class iconWindow : public NSPopover {
 public:
  explicit iconWindow(QWidget* parent = nullptr);

  // The button that opened the picker; nil once it has gone.
  iconButton* myButton() const;
  void setMyButton(iconButton* button);

 private:
  framework::ui::WeakControlRef mmyButton{nullptr};
};
