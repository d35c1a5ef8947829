#pragma once
// Workspace helpers of the bridge module: opening a file with a named
// application, revealing it in the file manager, its icon and its
// thumbnail. A nil file item raises NilObjectException before anything is
// done; a native exception of a message reaches the caller as
// ObjCException.
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"
#include "platform/runtime/Object.h"

namespace Mervane2015 {

// openFile:withApplication: of the shared workspace with the native path:
// "Mail" (any case) runs `xdg-email --attach <path>` and answers whether it
// started. Other names have no application on this system: false, and the
// log gets "Mervane2015.launchWithApp no application named <name>".
bool launchWithApp(const framework::FolderItemPtr& item, const framework::String& applicationName);

// activateFileViewerSelectingURLs: of the shared workspace with a new
// mutable array holding the item's file URL: the file manager shows it
// selected (org.freedesktop.FileManager1), else its folder opens.
void showInFinder(const framework::FolderItemPtr& item);

// iconForFile: of the shared workspace: the autoreleased NSImage of the
// theme icon for the item's MIME type (or the folder icon), 32 × 32 points.
native::Object* iconForFile(const framework::FolderItemPtr& item);

// URLForApplicationToOpenURL: of the shared workspace: the default
// application for the address's scheme (its desktop entry), nil when
// there is none.
framework::FolderItemPtr URLForApplicationToOpenURL(const framework::String& address);

// A thumbnail in place of the desktop system's preview: its longer side at
// most maximumSize × scale pixels (the scale counts only when it is not
// exactly 1.0), aspect kept, EXIF orientation applied, never enlarged.
// The caller owns the image; nil when none can be made.
coregraphics::CGImageRef previewImage(const framework::FolderItemPtr& item, double maximumSize, double scale);

}  // namespace Mervane2015
