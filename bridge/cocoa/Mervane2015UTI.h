#pragma once
// Uniform type identifiers of files and their descriptions.
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace Mervane2015 {

// The type the shared workspace gives the file (typeOfFile:error:); a
// dynamic or empty answer falls back to UTIForExtension of the name. When
// the workspace answers an error, the log gets "Mervane2015.UTI error:"
// followed by its description, and the result is "". A nil item raises
// NilObjectException.
framework::String UTI(const framework::FolderItemPtr& item);
// The description of UTI(item) in the user's language; "" when none.
framework::String UTIDescription(const framework::FolderItemPtr& item);
// The preferred identifier of the text's extension (after the last "."; a
// text without "." is the extension itself); unknown ones give "dyn.".
framework::String UTIForExtension(const framework::String& text);

}  // namespace Mervane2015
