#pragma once
// The display form of paths in messages to the user.
#include "platform/framework/String.h"

namespace Mervane2015 {

// The path with the user's home folder written as "~": only where the path
// starts with the home folder (compared ignoring case) and the folder's
// name ends there ("/" or the end of the text).
framework::String shortpath(const framework::String& path);
// shortpath of the path with its folders separated by " ‣ " and no leading
// separator. A text without "/" is read as a classic colon path
// ("Disk:Folder:" shows as "Disk ‣ Folder"); in a POSIX path a colon stays
// part of its name.
framework::String prettyPath(const framework::String& path);

}  // namespace Mervane2015
