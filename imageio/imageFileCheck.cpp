/*
 * Narrows a file item down to one that can be opened, or to nil.
 */
#include "imageio/imageFileCheck.h"

namespace CoreGraphics {

framework::FolderItemPtr imageFileToOpen(const framework::FolderItemPtr& file) {
  if (!file || !file->exists() || file->isFolder() || !file->isReadable()) return nullptr;
  framework::FolderItemPtr item = file;
  if (item->isAlias()) {
    framework::FolderItemPtr parent = item->parent();
    if (parent) item = parent->childResolvingAliases(item->name());
  }
  // An alias without a parent was never looked up, so it is refused here too.
  return item->isAlias() ? nullptr : item;
}

}  // namespace CoreGraphics
