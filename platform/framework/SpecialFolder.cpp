#include "platform/framework/SpecialFolder.h"

#include <cstdlib>
#include <string>

namespace framework::SpecialFolder {

namespace {

// The variable's value when it is an absolute path; empty otherwise.
std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return value;
}

// The XDG variable's folder when it is absolute, else the folder under
// an absolute $HOME; nil when neither is.
FolderItemPtr xdgFolder(const char* variable, const char* underHome) {
  const std::string folder = absoluteVariable(variable);
  if (!folder.empty()) return FolderItem::create(folder);
  const std::string home = absoluteVariable("HOME");
  if (!home.empty()) return FolderItem::create(home + underHome);
  return nullptr;
}

}  // namespace

FolderItemPtr applicationData() { return xdgFolder("XDG_DATA_HOME", "/.local/share"); }

FolderItemPtr caches() { return xdgFolder("XDG_CACHE_HOME", "/.cache"); }

FolderItemPtr home() {
  std::string path = absoluteVariable("HOME");
  return path.empty() ? nullptr : FolderItem::create(path);
}

}  // namespace framework::SpecialFolder
