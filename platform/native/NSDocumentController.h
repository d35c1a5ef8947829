#pragma once
// AppKit's shared document controller as far as the program uses it: the
// system's list of recently opened documents, which is the desktop's
// recently-used list (RecentlyUsedList); the program keeps none of its own.
//
// "sharedDocumentController" (class), "recentDocumentURLs" (file URLs,
// newest first, at most "maximumRecentDocumentCount", 10),
// "noteNewRecentDocument:" (an NSDocument with a file URL),
// "noteNewRecentDocumentURL:", "clearRecentDocuments:".
#include "platform/native/RecentlyUsedList.h"
#include "platform/runtime/Object.h"

namespace native {

class NSDocumentController : public Object {
 public:
  static ClassRecord& classRecord();
  static NSDocumentController* shared();

  static constexpr int32_t kMaximumRecentDocumentCount = 10;

  RecentlyUsedList& recentList() { return list_; }

 private:
  NSDocumentController();
  RecentlyUsedList list_;
};

// Registers "NSDocumentController" once (after "NSDocument").
void registerDocumentControllerClass();

}  // namespace native
