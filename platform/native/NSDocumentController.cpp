/*
 * Answers the recent-documents messages from one shared controller, which passes them on to its
 * RecentlyUsedList. URLs are turned into paths on the way in and back into file URLs on the way
 * out, so the list itself deals only in paths. Registration brings in the document class first,
 * since a noted document is read as an NSDocument.
 */
#include "platform/native/NSDocumentController.h"

#include "BuildConfig.h"
#include "platform/native/FileURLSupport.h"
#include "platform/native/NSDocument.h"
#include "platform/runtime/Registry.h"

namespace native {

NSDocumentController::NSDocumentController() : Object(&classRecord()), list_(MERROWICK_DISPLAY_NAME, "merrowick %u") {
  // The shared pointer below is never renewed, so the object must not go away through a release by
  // native code.
  makePermanent();
}

ClassRecord& NSDocumentController::classRecord() {
  static ClassRecord record{"NSDocumentController"};
  return record;
}

NSDocumentController* NSDocumentController::shared() {
  static NSDocumentController* controller = new NSDocumentController;
  return controller;
}

namespace {

void noteURL(const Value& url, SEL cmd) {
  const std::string path = filePathOfURL(url);
  if (path.empty()) {
    // An empty path has two meanings: without an object there is nothing to note and the call does
    // nothing, while an object that gives no file path raises.
    if (url.object())
      raiseNativeException(kNSInvalidArgumentException,
                           std::string("-[NSDocumentController ") + selectorName(cmd) + "]: no file URL");
    return;
  }
  NSDocumentController::shared()->recentList().note(path, recentMimeTypeOf(path));
}

Value recentDocumentURLs() {
  Value array = guardedSendToClass(
      "NSMutableArray", "arrayWithCapacity:", {Value::int64(NSDocumentController::kMaximumRecentDocumentCount)});
  // A path for which no URL can be made is skipped, so the array may hold fewer entries than the
  // list returned.
  for (const std::string& path :
       NSDocumentController::shared()->recentList().recentPaths(NSDocumentController::kMaximumRecentDocumentCount))
    if (Object* url = fileURLOfPath(path)) guardedSend(array, "addObject:", {url});
  return array;
}

}  // namespace

void registerDocumentControllerClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerDocumentClass();
  // The factory hands out the shared controller instead of a new one, so allocating the class
  // leads to the same list as sharedDocumentController.
  ClassRecord* cls = registerClass(NSDocumentController::classRecord(), "NSObject",
                                   [] { return static_cast<Object*>(NSDocumentController::shared()); });
  addClassMethod(cls, "sharedDocumentController",
                 "@#:", [](ClassRecord*) { return static_cast<Object*>(NSDocumentController::shared()); });
  addInstanceMethod(cls, "recentDocumentURLs",
                    "@@:", [](const Value&, SEL, const Arguments&) -> Value { return recentDocumentURLs(); });
  addInstanceMethod(cls, "maximumRecentDocumentCount", "Q@:", [](const Value&, SEL, const Arguments&) -> Value {
    return Value::int64(NSDocumentController::kMaximumRecentDocumentCount);
  });
  addInstanceMethod(cls, "noteNewRecentDocument:", "v@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    auto* document = args.empty() ? nullptr : args[0].objectAs<NSDocument>();
    // A document with no file URL passes nil on, which noteURL ignores.
    if (document) noteURL(Value(document->fileURL()), cmd);
    return Value();
  });
  addInstanceMethod(cls, "noteNewRecentDocumentURL:", "v@:@",
                    [](const Value&, SEL cmd, const Arguments& args) -> Value {
                      noteURL(args.empty() ? Value() : args[0], cmd);
                      return Value();
                    });
  addInstanceMethod(cls, "clearRecentDocuments:", "v@:@", [](const Value&, SEL, const Arguments&) -> Value {
    NSDocumentController::shared()->recentList().clear();
    return Value();
  });
}

}  // namespace native
