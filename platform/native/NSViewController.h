#pragma once
// AppKit's view controller as far as popovers use it: the view it
// manages (retained). Messages: -init, -view, -setView:.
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

 private:
  NSView* view_ = nullptr;  // retained
};

void registerViewControllerClass();

}  // namespace native
