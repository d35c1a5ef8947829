#pragma once
// Menus: the menu of a pop-up button's rows, and the menu of a QMenu (the
// submenu of a menu item: -submenu of an NSMenuItem over an action with a
// menu, nil without one). A pop-up button's cell answers -menu with an
// NSMenu of its rows. Both kinds answer -itemAtIndex: (nil outside the
// items) and -numberOfItems.
// A menu item takes -setAttributedTitle: (an NSAttributedString): its text
// becomes the item's title and the font under "NSFont" at its start the
// item's font (a row of a pop-up list is drawn in it). A pop-up button
// takes -setPullsDown: and answers -pullsDown: a pull-down button always
// shows its first row as its title and leaves that row out of its list.
// It keeps a bezel style (-setBezelStyle:, -bezelStyle) and draws as before.
#include <QMenu>
#include <QPointer>

#include "platform/native/NSControls.h"

namespace native {

class NSMenu : public Object {
 public:
  // A new menu over the rows of the button, autoreleased.
  static NSMenu* forButton(NSPopUpButton* button);
  // The menu of a QMenu (made once; lives as long as the QMenu). Nil for nil.
  static NSMenu* of(QMenu* menu);
  ~NSMenu() override;
  static ClassRecord& classRecord();

  // The button of a row menu (nil otherwise), the QMenu of the other kind
  // (nil otherwise, and once it has gone).
  NSPopUpButton* button() const { return button_; }
  QMenu* menu() const { return menu_; }

 private:
  explicit NSMenu(NSPopUpButton* button);
  explicit NSMenu(QMenu* menu);
  NSPopUpButton* button_ = nullptr;  // retained
  QPointer<QMenu> menu_;
};

// Whether the button pulls down, and the switch.
bool pullsDown(const NSPopUpButton* button);
void setPullsDown(NSPopUpButton* button, bool pullsDown);

// Registers "NSMenu" and the methods above; after the control classes.
void registerPopUpMenuClasses();

}  // namespace native
