#pragma once
// The checks every image-file factory runs on a file item before it opens
// the file.
#include "platform/framework/FolderItem.h"

namespace CoreGraphics {

// The item to open, or nil: nil for a nil or missing item, a folder or an
// unreadable item (tested in that order); an alias with a parent folder is
// replaced by the parent's child of the same name with its links
// followed, and an item that is still an alias then gives nil.
framework::FolderItemPtr imageFileToOpen(const framework::FolderItemPtr& file);

}  // namespace CoreGraphics
