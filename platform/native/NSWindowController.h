#pragma once
// AppKit's window controller as far as the program uses it: the window it
// was made for (retained) and the document it was last added to (not
// owned: the document owns its controllers).
//
// Messages: -initWithWindow:, -window, -document.
#include "platform/runtime/Object.h"

namespace native {

class NSDocument;

class NSWindowController : public Object {
 public:
  NSWindowController();
  ~NSWindowController() override;
  static ClassRecord& classRecord();

  Object* window() const { return window_; }
  void setWindow(Object* window);
  NSDocument* document() const { return document_; }
  void setDocument(NSDocument* document) { document_ = document; }
  // The document goes: it is no longer this controller's.
  void forget(const NSDocument* document) {
    if (document_ == document) document_ = nullptr;
  }

 private:
  Object* window_ = nullptr;        // retained
  NSDocument* document_ = nullptr;  // unretained
};

void registerWindowControllerClass();

}  // namespace native
