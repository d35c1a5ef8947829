#pragma once
// File helpers of the bridge module: the Trash, deleting a folder tree,
// symbolic links, a document object for a file, keyed archives and
// property-list files addressed by URL. A nil file item raises
// NilObjectException before anything is done; a native exception of a
// message reaches the caller as ObjCException.
#include <memory>

#include "bridge/cocoa/CocoaObject.h"
#include "platform/framework/FolderItem.h"
#include "platform/runtime/Object.h"

namespace Mervane2015 {

// trashItemAtURL:resultingItemURL:error: of the default file manager: the
// item goes to the freedesktop Trash; false when no trash takes it (it is
// never deleted instead).
bool moveToTrash(const framework::FolderItemPtr& item);

// Deletes a file, or a folder with everything in it, never following a
// symbolic link (a link to a folder goes, its target stays). A child that
// vanished is logged as "Mervane2015.deleteFolder can't delete item <n>";
// an item still there at the end as "Mervane2015.deleteFolder failed to
// delete: <path>". Nothing is raised for a failed deletion.
void deleteFolder(const framework::FolderItemPtr& item);

// Replaces whatever is at `link`'s place (a file, an empty folder, an older
// link) by a symbolic link recording the full path of `target`. False when
// the link cannot be made (a folder with contents stays in the way).
bool createSymbolicLinkAtFolderItem(const framework::FolderItemPtr& target, const framework::FolderItemPtr& link);

// A holder of a new NSDocument (its only reference) whose file URL is the
// item's.
std::shared_ptr<CocoaObject> NSDocumentRef(const framework::FolderItemPtr& item);

// archivedDataWithRootObject: of NSKeyedArchiver: autoreleased NSData. Only
// property-list classes and geometry values are archived.
native::Object* NSArchiveDataWithRootObject(native::Object* object);
// unarchiveObjectWithData: of NSKeyedUnarchiver: the autoreleased root, nil
// for a root of a class outside the allow-list; malformed data raises.
native::Object* NSUnarchiveObjectWithData(native::Object* data);

// writeToURL:atomically:: always XML through a temporary file and a rename
// (whatever `atomically` says). False, keeping the old file, for a root
// that is no dictionary or array, a value with no property-list form or a
// URL that is no file URL.
bool NSObjectWriteToURL(native::Object* object, native::Object* url, bool atomically);
// dictionaryWithContentsOfURL: of NSDictionary: XML or binary; nil for a
// missing, unreadable or non-property-list file or a root that is no
// dictionary.
native::Object* NSDictionaryWithContentsOfURL(native::Object* url);

}  // namespace Mervane2015
