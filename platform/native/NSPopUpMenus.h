#pragma once
// The menus of pop-up buttons. A pop-up button's cell answers -menu with an
// NSMenu of its rows (-itemAtIndex:, nil outside the rows; -numberOfItems).
// A menu item takes -setAttributedTitle: (an NSAttributedString): its text
// becomes the item's title and the font under "NSFont" at its start the
// item's font (a row of a pop-up list is drawn in it). A pop-up button
// takes -setPullsDown: and answers -pullsDown: a pull-down button always
// shows its first row as its title and leaves that row out of its list.
#include "platform/native/NSControls.h"

namespace native {

class NSMenu : public Object {
 public:
  // A new menu over the rows of the button, autoreleased.
  static NSMenu* forButton(NSPopUpButton* button);
  ~NSMenu() override;
  static ClassRecord& classRecord();

  NSPopUpButton* button() const { return button_; }

 private:
  explicit NSMenu(NSPopUpButton* button);
  NSPopUpButton* button_;  // retained
};

// Whether the button pulls down, and the switch.
bool pullsDown(const NSPopUpButton* button);
void setPullsDown(NSPopUpButton* button, bool pullsDown);

// Registers "NSMenu" and the methods above; after the control classes.
void registerPopUpMenuClasses();

}  // namespace native
