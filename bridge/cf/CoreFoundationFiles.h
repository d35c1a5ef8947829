#pragma once
// The CoreFoundation module's property-list files and the display kind of
// a file.
#include <cstdint>

#include "bridge/cf/CFType.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

namespace CoreFoundation {

// Writes the value as a property list (100 XML, 200 binary) into the file.
// The empty text on success, otherwise the reason:
// - "Unable to create the CFWriteStream": no URL or stream for the file;
// - the value's problem (a type no property list holds ...), found before
//   the disk is touched;
// - "Unable to open the CFWriteStream": a missing folder, a folder or a
//   read-only file at the target, a folder that takes no new file;
// - "Unable to write the CFWriteStream": the data could not be made
//   durable or put in place.
// The content goes into a temporary file beside the target that replaces
// it only after a complete write, so a failure leaves the old file as it
// was and no temporary file behind. A nil value raises NilObjectException.
framework::String CFTypeWriteToDisk(const CFTypePtr& value, const framework::FolderItemPtr& file, int32_t format);

// The file's property list (the format is detected) as a wrapper of the
// matching class (a CFDictionary, a CFArray ...), or nil when the file
// cannot be read or holds no property list.
framework::Variant CFTypeReadFromDisk(const framework::FolderItemPtr& file, int32_t format);

FRAMEWORK_K(kKindUnknown, "CoreFoundation.kKindUnknown", "Unknown")

// The description of the file's type ("JPEG image"), or kKindUnknown.
framework::String Kind(const framework::FolderItemPtr& item);

}  // namespace CoreFoundation
