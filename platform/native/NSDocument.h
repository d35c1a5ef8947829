#pragma once
// AppKit's document as far as the program uses it: an object with a file
// URL, which the recent-documents list takes, and its window controllers.
#include <vector>

#include "platform/runtime/Object.h"

namespace native {

class NSDocument : public Object {
 public:
  NSDocument();
  ~NSDocument() override;
  static ClassRecord& classRecord();

  // Borrowed; nil until one is set.
  Object* fileURL() const { return fileURL_.get(); }
  // Retains the new URL (nil clears it).
  void setFileURL(Object* url);

  // Retains the controller and becomes its document; a controller already
  // added is not added twice.
  void addWindowController(Object* controller);
  const std::vector<Object*>& windowControllers() const { return windowControllers_; }

 private:
  Owned<Object> fileURL_;
  std::vector<Object*> windowControllers_;  // retained
};

// Registers "NSDocument" (alloc, init, setFileURL:, fileURL,
// addWindowController:) and "NSWindowController" once.
void registerDocumentClass();

}  // namespace native
