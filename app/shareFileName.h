#pragma once
// The name of the image file a card is shared as.
#include <string>

namespace mainWindow {

// The window title without its last extension (everything from its last
// "." on), every "/" and NUL made "-", "Card" in place of "", "." and "..",
// followed by ".jpg": always a plain name within one folder.
std::string shareFileName(const std::string& title);

}  // namespace mainWindow
