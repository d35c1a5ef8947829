#pragma once
// AppKit's document as far as the program uses it: an object with a file
// URL, which the recent-documents list takes.
#include "platform/runtime/Object.h"

namespace native {

class NSDocument : public Object {
 public:
  NSDocument();
  ~NSDocument() override;
  static ClassRecord& classRecord();

  // Borrowed; nil until one is set.
  Object* fileURL() const { return fileURL_; }
  // Retains the new URL (nil clears it).
  void setFileURL(Object* url);

 private:
  Object* fileURL_ = nullptr;
};

// Registers "NSDocument" (alloc, init, setFileURL:, fileURL) once.
void registerDocumentClass();

}  // namespace native
