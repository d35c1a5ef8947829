#pragma once
// AppKit's view controller: the view it manages (retained) and its title
// (nil until set). Classes made at run time under "NSViewController" get
// instances of this class with their own record.
// Messages: -init, -view, -setView:, -title, -setTitle:.
#include "platform/runtime/Object.h"

namespace native {

class NSView;

class NSViewController : public Object {
 public:
  NSViewController();
  ~NSViewController() override;
  static ClassRecord& classRecord();

  NSView* view() const { return view_; }
  void setView(NSView* view);
  // Nil until a title is set; a copy of the string, retained.
  Object* title() const { return title_; }
  void setTitle(Object* title);

 private:
  NSView* view_ = nullptr;   // retained
  Object* title_ = nullptr;  // retained
};

// Registers "NSViewController"; later calls change nothing.
void registerViewControllerClass();

}  // namespace native
