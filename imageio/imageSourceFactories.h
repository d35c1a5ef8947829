#pragma once
// The image-source factories the rest of the program opens image files
// with.
#include <functional>

#include "imageio/imageSource.h"
#include "platform/framework/FolderItem.h"

namespace CoreGraphics {

// Nil for a nil URL or when Image I/O gives no source; the source is
// opened with kCGImageSourceShouldCache false as its only option.
imageSourcePtr createImageSourceWithURL(corefoundation::CFTypeRef url);
// Nil for a nil, missing, folder or unreadable item, and for an alias that
// still is one after its parent's resolving look-up; else the source of
// the item's file URL.
imageSourcePtr createImageSourceWithFile(const framework::FolderItemPtr& file);

// What createImageSourceWithFile opens an item with once the item passed
// its checks (the item to open is given). Tests install one to hand out
// sources of their own; an empty function restores the file reader.
using imageSourceOpener = std::function<imageSourcePtr(const framework::FolderItemPtr& item)>;
void setImageSourceOpener(imageSourceOpener opener);

}  // namespace CoreGraphics
