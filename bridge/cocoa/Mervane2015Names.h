#pragma once
// Base names and extensions of file names. The extension is the text after
// the last "."; lengths count characters, not bytes.
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace Mervane2015 {

// The last extension of the item's name, without the dot; "" when the name
// has no ".". A nil item raises NilObjectException.
framework::String nameExtension(const framework::FolderItemPtr& item);
// The name without its last extension and the dot; the whole name when it
// has no ".". A nil item raises NilObjectException.
framework::String nameWithoutExtension(const framework::FolderItemPtr& item);
// The same for a text (returned as UTF-8).
framework::String nameWithoutExtension(const framework::String& name);

}  // namespace Mervane2015
