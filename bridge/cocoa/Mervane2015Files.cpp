#include "bridge/cocoa/Mervane2015Files.h"

#include <sys/stat.h>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/NSDocument.h"
#include "platform/native/NSFileManagerServices.h"
#include "platform/native/NSKeyedArchiverClasses.h"
#include "platform/native/PropertyListFileMethods.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

void requireItem(const framework::FolderItemPtr& item, const char* operation) {
  if (!item) throw framework::NilObjectException(std::string(operation) + " the file item is nil");
}

// lstat: a link is there even when it dangles, and is never taken for
// what it points to.
bool isThere(const std::string& path, bool* isFolder = nullptr) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  if (isFolder) *isFolder = S_ISDIR(info.st_mode);
  return true;
}

void removeQuietly(const framework::FolderItemPtr& item) {
  try {
    item->remove();
  } catch (const framework::IOException&) {
    // Reported by the caller when the item is still there.
  }
}

native::Value defaultManager() {
  native::registerFileManagerServices();
  return native::guardedSendToClass("NSFileManager", "defaultManager");
}

}  // namespace

bool moveToTrash(const framework::FolderItemPtr& item) {
  requireItem(item, "Mervane2015.moveToTrash");
  native::Value manager = defaultManager();
  return native::guardedSend(manager, "trashItemAtURL:resultingItemURL:error:", {NSURLRef(item), nullptr, nullptr})
      .boolValue();
}

void deleteFolder(const framework::FolderItemPtr& item) {
  requireItem(item, "Mervane2015.deleteFolder");
  bool isFolder = false;
  if (isThere(item->nativePath(), &isFolder) && isFolder) {
    std::vector<framework::FolderItemPtr> children;
    std::vector<framework::FolderItemPtr> listed = item->children();
    for (size_t i = 0; i < listed.size(); ++i) {
      if (isThere(listed[i]->nativePath()))
        children.push_back(listed[i]);
      else
        framework::SystemLog::log("Mervane2015.deleteFolder can't delete item " + std::to_string(i + 1));
    }
    for (const framework::FolderItemPtr& child : children) {
      bool childIsFolder = false;
      if (isThere(child->nativePath(), &childIsFolder) && childIsFolder)
        deleteFolder(child);
      else
        removeQuietly(child);
    }
  }
  removeQuietly(item);
  if (isThere(item->nativePath()))
    framework::SystemLog::log("Mervane2015.deleteFolder failed to delete: " + item->nativePath());
}

bool createSymbolicLinkAtFolderItem(const framework::FolderItemPtr& target, const framework::FolderItemPtr& link) {
  requireItem(target, "Mervane2015.createSymbolicLinkAtFolderItem");
  requireItem(link, "Mervane2015.createSymbolicLinkAtFolderItem");
  native::Object* linkURL = NSURLRef(link);
  native::Object* targetURL = NSURLRef(target);
  framework::FolderItemPtr parent = link->parent();
  framework::FolderItemPtr place = parent ? parent->child(link->name()) : link;
  if (isThere(place->nativePath())) removeQuietly(place);
  native::Value manager = defaultManager();
  return native::guardedSend(manager,
                             "createSymbolicLinkAtURL:withDestinationURL:error:", {linkURL, targetURL, nullptr})
      .boolValue();
}

std::shared_ptr<CocoaObject> NSDocumentRef(const framework::FolderItemPtr& item) {
  requireItem(item, "Mervane2015.NSDocumentRef");
  native::registerDocumentClass();
  native::Object* document = init(alloc(native::classNamed("NSDocument")));
  if (!document) return nullptr;
  auto holder = std::make_shared<CocoaObject>(document, false);
  native::guardedSend(document, "setFileURL:", {NSURLRef(item)});
  return holder;
}

native::Object* NSArchiveDataWithRootObject(native::Object* object) {
  native::registerKeyedArchiveClasses();
  return objectOf(native::guardedSendToClass("NSKeyedArchiver", "archivedDataWithRootObject:", {object}));
}

native::Object* NSUnarchiveObjectWithData(native::Object* data) {
  native::registerKeyedArchiveClasses();
  return objectOf(native::guardedSendToClass("NSKeyedUnarchiver", "unarchiveObjectWithData:", {data}));
}

bool NSObjectWriteToURL(native::Object* object, native::Object* url, bool atomically) {
  native::registerPropertyListFileMethods();
  if (!object || !native::respondsToSelector(object, native::selectorNamed("writeToURL:atomically:"))) return false;
  return native::guardedSend(object, "writeToURL:atomically:", {url, atomically}).boolValue();
}

native::Object* NSDictionaryWithContentsOfURL(native::Object* url) {
  native::registerPropertyListFileMethods();
  return objectOf(native::guardedSendToClass("NSDictionary", "dictionaryWithContentsOfURL:", {url}));
}

}  // namespace Mervane2015
