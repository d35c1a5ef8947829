#include "app/shareFileName.h"

#include <algorithm>

#include "platform/framework/PathNames.h"

namespace mainWindow {

std::string shareFileName(const std::string& title) {
  // The title is no path: its "/" are plain characters, made "-" before
  // the extension is found.
  std::string name = title;
  std::replace(name.begin(), name.end(), '/', '-');
  std::replace(name.begin(), name.end(), '\0', '-');
  name = framework::pathWithoutExtension(name);
  if (!framework::isSingleName(name)) name = "Card";
  return name + ".jpg";
}

}  // namespace mainWindow
