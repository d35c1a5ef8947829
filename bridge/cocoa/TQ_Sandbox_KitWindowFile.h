#pragma once
// The binding of a framework window to a file (module TQ_Sandbox_Kit): a
// new native document with the file's URL gets the window's controller
// (made on the first binding, then reused); the native window becomes
// restorable, takes an identifier made from the path and the window the
// file's display name as its title.
//
// The documents and the controllers made here are never released: they
// stay for the whole run, kept in one list of this module.
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Window.h"

namespace TQ_Sandbox_Kit {

// A nil item raises NilObjectException after the document exists; a nil
// window raises NilObjectException after the document has its URL. A
// native exception comes back as framework::ObjCException; the steps
// before it stay done.
void folderitem(framework::ui::Window* window, const framework::FolderItemPtr& item);

// The window identifier of a path: two lower-case hexadecimal digits for
// every byte of its UTF-8 form, no separators.
std::string windowIdentifier(const std::string& posixPath);

}  // namespace TQ_Sandbox_Kit
