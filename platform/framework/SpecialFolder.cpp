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

}  // namespace

FolderItemPtr applicationData() {
  std::string dataHome = absoluteVariable("XDG_DATA_HOME");
  if (!dataHome.empty()) return FolderItem::create(dataHome);
  std::string home = absoluteVariable("HOME");
  if (!home.empty()) return FolderItem::create(home + "/.local/share");
  return nullptr;
}

FolderItemPtr caches() {
  std::string cacheHome = absoluteVariable("XDG_CACHE_HOME");
  if (!cacheHome.empty()) return FolderItem::create(cacheHome);
  std::string home = absoluteVariable("HOME");
  if (!home.empty()) return FolderItem::create(home + "/.cache");
  return nullptr;
}

FolderItemPtr home() {
  std::string path = absoluteVariable("HOME");
  return path.empty() ? nullptr : FolderItem::create(path);
}

}  // namespace framework::SpecialFolder
